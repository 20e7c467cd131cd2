/*
 * Handles edits to the loaded address list: adding, renaming and deleting one address, removing
 * duplicates, cancelling and saving. Each editing handler returns at once while
 * liste_.TraitementEnCours is set. It changes the list through the model's ListeModifiable between
 * DebutChangement and FinChangement, or through ElementsModifies for an in-place rename, so the
 * tree view follows. Each successful change enables the save and cancel buttons; cancelling
 * reloads from disk, while saving checks every address first, writes the file atomically, then
 * reloads it. The duplicate walk processes events as it goes and publishes its partial changes to
 * the view at each pause.
 */
#include "lists/ui/EditionListe.h"

#include "commun/EcritureAtomique.h"
#include "commun/Erreur.h"
#include "commun/ui/FiltreEvenements.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/LigneStatut.h"
#include "lists/DefautAdresse.h"
#include "lists/FichierListe.h"
#include "lists/SuppressionDoublons.h"
#include "lists/TexteAscii.h"
#include "lists/ui/ControlesListes.h"
#include "lists/ui/ListeChargee.h"
#include "lists/ui/ModeleListe.h"
#include "lists/ui/RechargeListe.h"
#include "lists/ui/SelectionAdresse.h"
#include "lists/ui/StyleTexte.h"
#include "reglages/FichierReglages.h"
#include "reglages/Reglages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <optional>

namespace {
// Events are processed during a long walk whenever this much time has passed: the user sees
// no difference with processing them after every item, which would cost more than the work.
constexpr qint64 kPauseMs = 15;
} // namespace

EditionListe::EditionListe(ControlesListes& c, ListeChargee& liste, RechargeListe& rechargement,
                           Gestionnaires& gestionnaires, LigneStatut& statut, Reglages& reglages,
                           const QString& fichierReglages, const QString& repertoire)
    : c_(c), liste_(liste), rechargement_(rechargement), statut_(statut), reglages_(reglages),
      fichierReglages_(fichierReglages), repertoire_(repertoire) {
    auto& g = gestionnaires;
    // A click on an item shows it in the edit box through MontrerSelection, as the keyboard and
    // blank-area paths below also do.
    g.Relier(c.TreeViewListingListe, &QTreeView::clicked, [this] { TreeViewListingListeClick(); });
    // A click beside the items keeps the selection, as in a tree control, and refreshes too.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        FiltreEvenements::Installer(
            c.TreeViewListingListe->viewport(), type, [this, &gestionnaires](QEvent* e) {
                const QPoint ou = static_cast<QMouseEvent*>(e)->position().toPoint();
                // A press or release on an item goes on to the tree as usual.
                if (c_.TreeViewListingListe->indexAt(ou).isValid())
                    return false;
                // The press is swallowed too, so the tree never clears its selection; only the
                // release runs the refresh.
                if (e->type() == QEvent::MouseButtonRelease)
                    gestionnaires.Executer([this] { TreeViewListingListeClick(); });
                return true;
            });
    // Choosing an address with the keys (arrows, Home, Space) does what a click on it does,
    // once the tree has moved; a selection made by the program (a search) leaves the box.
    FiltreEvenements::Installer(
        c.TreeViewListingListe, QEvent::KeyRelease, [this, &gestionnaires](QEvent* e) {
            // Key release is watched so the tree has already moved its current item when the box
            // is refreshed.
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Space:
                gestionnaires.Executer([this] { TreeViewListingListeClick(); });
                break;
            default:
                break;
            }
            // The key always goes on to the tree; this filter only observes it.
            return false;
        });
    g.RelierTouche(c.TreeViewListingListe,
                   [this](QKeyEvent* e) { return TreeViewListingListeKeyDown(e); });
    g.Relier(c.SpeedButSupDoublon, &QPushButton::clicked, [this] { SpeedButSupDoublonClick(); });
    g.RelierTouche(c.EditAjoutAdresse,
                   [this](QKeyEvent* e) { return EditAjoutAdresseKeyPress(e); });
    g.Relier(c.SpeedButAjouterAdresse, &QPushButton::clicked,
             [this] { SpeedButAjouterAdresseClick(); });
    g.Relier(c.SpeedButRenommerAdresse, &QPushButton::clicked,
             [this] { SpeedButRenommerAdresseClick(); });
    g.Relier(c.SpeedButSupprimerAdresse, &QPushButton::clicked,
             [this] { SpeedButSupprimerAdresseClick(); });
    g.Relier(c.SpeedButAnnuleModifGestionAdresse, &QPushButton::clicked,
             [this] { SpeedButAnnuleModifGestionAdresseClick(); });
    g.Relier(c.SpeedButSaveGestionAdresse, &QPushButton::clicked,
             [this] { SpeedButSaveGestionAdresseClick(); });
}

void EditionListe::ActiverEnregistrement(bool actif) {
    c_.SpeedButSaveGestionAdresse->setEnabled(actif);
    c_.SpeedButAnnuleModifGestionAdresse->setEnabled(actif);
}

void EditionListe::TreeViewListingListeClick() {
    MontrerSelection(c_, liste_);
}

bool EditionListe::TreeViewListingListeKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete)
        SpeedButSupprimerAdresseClick();
    // Returning false lets the tree still handle Delete after the removal.
    return false;
}

bool EditionListe::EditAjoutAdresseKeyPress(QKeyEvent* e) {
    if (!EstToucheEntree(e))
        return false;
    SpeedButAjouterAdresseClick();
    // Enter is consumed once the add has run, so the field does nothing more with it.
    return true;
}

void EditionListe::SpeedButAjouterAdresseClick() {
    if (liste_.TraitementEnCours)
        return;
    // The field's colour is reset first, in case a previous refusal turned it red.
    StyleTexte::Couleur(c_.EditAjoutAdresse, StyleTexte::Marine());
    // The address is lower-cased and written back, so the field shows the text that will be stored
    // or refused.
    const QString adresse = TexteAscii::Minuscules(c_.EditAjoutAdresse->text());
    c_.EditAjoutAdresse->setText(adresse);
    if (!TexteAscii::AdresseSembleCorrecte(adresse)) {
        statut_.AfficheStatut(QStringLiteral("L'Adresse Ne Semble Pas Correcte"), Couleur::Rouge);
        StyleTexte::Couleur(c_.EditAjoutAdresse, StyleTexte::Rouge());
        return;
    }
    ModeleListe& modele = liste_.Modele();
    modele.DebutChangement();
    const int position = modele.ListeModifiable().Ajouter(adresse, 0, 1);
    // Every old row keeps its index, so only the added item is new to the view.
    modele.FinChangement([](int ancienne, std::uint32_t) { return ancienne; });
    ActiverEnregistrement(true);
    liste_.Selectionner(position);
    // Sorting can move the new item, so its row is read again from the selection before scrolling.
    liste_.Trier();
    if (const int p = liste_.PositionSelectionnee(); p >= 0)
        c_.TreeViewListingListe->scrollTo(modele.Index(p));
    c_.EditAjoutAdresse->clear();
    // An address with a defect is still added; the user is only warned that it cannot be sent to.
    if (const QString defaut = DefautAdresse(adresse); !defaut.isEmpty())
        statut_.AfficheStatut(QStringLiteral("Adresse ajoutée, mais %1 : le message ne pourra pas "
                                             "lui être envoyé.")
                                  .arg(defaut),
                              Couleur::Orange);
}

void EditionListe::SpeedButRenommerAdresseClick() {
    if (liste_.TraitementEnCours)
        return;
    // The trimmed text is written back even when no item is selected and nothing is renamed.
    const QString texte = TexteAscii::SansBlancsAuxBouts(c_.EditAdresseListeSelected->text());
    c_.EditAdresseListeSelected->setText(texte);
    const int position = liste_.PositionSelectionnee();
    if (position < 0)
        return;
    ModeleListe& modele = liste_.Modele();
    modele.ListeModifiable().Renommer(position, texte, 1);
    // Only that one row changes, so the view is told of a data change, not a structural one.
    modele.ElementsModifies(position, position);
    ActiverEnregistrement(true);
}

void EditionListe::SpeedButSupprimerAdresseClick() {
    if (liste_.TraitementEnCours)
        return;
    const int position = liste_.PositionSelectionnee();
    if (position < 0)
        return;
    ModeleListe& modele = liste_.Modele();
    const QModelIndex index = modele.Index(position);
    // The parent is kept as a persistent index so it still points to the right item once the row
    // is gone; the row number is taken beforehand for the same reason.
    const QPersistentModelIndex parent = index.parent();
    const int ligne = index.row();
    modele.DebutChangement();
    modele.ListeModifiable().Supprimer(position);
    modele.FinChangement();
    // As a tree control does: the next sibling takes the selection, else the previous one,
    // else the parent.
    const int freres = modele.rowCount(parent);
    // With rows 0 to 3 and row 1 deleted, 3 rows remain and row 1, the former row 2, is chosen;
    // with row 3 deleted, row 2 is chosen; with the only child deleted, the parent is.
    const QModelIndex suivant = ligne < freres ? modele.index(ligne, 0, parent)
                                : freres > 0   ? modele.index(freres - 1, 0, parent)
                                               : QModelIndex(parent);
    liste_.Selectionner(suivant);
    if (const int p = liste_.PositionSelectionnee(); p >= 0)
        c_.EditAdresseListeSelected->setText(liste_.Liste().Texte(p).toString());
    ActiverEnregistrement(true);
}

void EditionListe::SpeedButSupDoublonClick() {
    if (liste_.TraitementEnCours || liste_.Liste().EstVide())
        return;
    // The value from Occuper is held until the method returns, covering the whole walk.
    const auto occupe = liste_.Occuper();

    statut_.AfficheStatutFixe(QStringLiteral("Vérification des adresses, Veuillez Patienter..."),
                              Couleur::Orange);
    ModeleListe& modele = liste_.Modele();
    ListeAdresses& liste = modele.ListeModifiable();
    SuppressionDoublons parcours(liste);
    // Between two pauses the view sees no change; at a pause it learns what went (all of it
    // lies between the walk's position at the last pause and its position now) and shows the
    // item reached at the last 51st removal.
    int debutLot = 0;
    int nombreAuDebut = liste.Nombre();
    std::optional<std::uint32_t> aMontrer;
    // Closes the open change with a mapping from old positions to new ones. With debutLot 10, the
    // walk now at 20 and 3 removed since the pause: old 5 stays 5, old 25 (at or past 23) becomes
    // 22, and old 15 is searched by id among rows 10 to 19, or is reported gone with -1.
    const auto publier = [&] {
        const int retirees = nombreAuDebut - liste.Nombre();
        const int position = parcours.Position();
        modele.FinChangement([&](int ancienne, std::uint32_t id) {
            if (ancienne < debutLot)
                return ancienne;
            if (ancienne >= position + retirees)
                return ancienne - retirees;
            for (int i = debutLot; i < position; ++i)
                if (liste.Id(i) == id)
                    return i;
            return -1;
        });
        if (aMontrer) {
            // Gone since (a later double of its run): the walk stands where it was.
            const int montre = liste.Position(*aMontrer);
            // If the item is gone, the walk's position is used instead, kept inside the list.
            liste_.Selectionner(montre >= 0 ? montre : std::min(position, liste.Nombre() - 1));
            aMontrer.reset();
        }
    };
    QElapsedTimer depuisPause;
    // This opening change is closed by the first publier, which then reopens one after each pause;
    // the last publier closes the last one.
    modele.DebutChangement();
    bool premier = true;
    while (!parcours.Fini()) {
        // The first pass publishes at once so the fixed status appears before the walk starts.
        if (premier || depuisPause.elapsed() >= kPauseMs) {
            premier = false;
            publier();
            // The duplicate walk over a large list keeps the window alive through short pauses
            // (the view follows it, a close stops it), the list marked busy meanwhile.
            QCoreApplication::processEvents();
            depuisPause.start();
            // The next batch starts where the walk stands now, with the count it has now.
            debutLot = parcours.Position();
            nombreAuDebut = liste.Nombre();
            modele.DebutChangement();
        }
        parcours.Etape();
        // Identity is remembered by id, not by position, since later removals shift positions.
        if (parcours.SuivreVue() && !parcours.Fini())
            aMontrer = liste.Id(parcours.Position());
    }
    // Cleared so the final publish moves no selection; the last item is selected just after.
    aMontrer.reset();
    publier();

    liste_.Selectionner(liste.Nombre() - 1);
    const int supprimees = parcours.Supprimees();
    if (supprimees > 0) {
        statut_.EcritStatut(QString::number(supprimees) +
                                QStringLiteral(" Adresses En Double Supprimées."),
                            Couleur::Rouge);
        ActiverEnregistrement(true);
    } else {
        statut_.EcritStatut(QStringLiteral("0 Adresse En Double Supprimée."), Couleur::Noir);
    }
    statut_.RelancerRepos();
}

void EditionListe::SpeedButAnnuleModifGestionAdresseClick() {
    if (liste_.TraitementEnCours)
        return;
    ActiverEnregistrement(false);
    // The save buttons go off before the reload, which discards every unsaved change.
    rechargement_.Charger(true);
}

// Selects the refused item, shows the reason in red and refreshes the edit box as a click would,
// so the user can correct it at once.
void EditionListe::Refuser(int position, const QString& message) {
    liste_.Selectionner(position);
    statut_.AfficheStatut(message, Couleur::Rouge);
    c_.TreeViewListingListe->setFocus();
    TreeViewListingListeClick();
}

void EditionListe::SpeedButSaveGestionAdresseClick() {
    if (liste_.TraitementEnCours)
        return;
    const QString nom = c_.ComboBoxListe2->currentText();
    // Image index 4 marks the favourite; the setting is written before the checks, so it is kept
    // even when a check refuses the save.
    reglages_.valListeFav = c_.LMDLImageListe2->Index() == 4 ? nom : QString();
    FichierReglages(fichierReglages_).EcrireListeFav(reglages_.valListeFav);

    statut_.EcritStatut(QStringLiteral("Vérification des adresses..."), Couleur::Noir);
    const ListeAdresses& liste = liste_.Liste();
    // Items are checked in list order and the first failure stops the save; at the same index a
    // syntax error is reported before a duplicate.
    const int doublon = PremierDoublon(liste);
    for (int i = 0, n = liste.Nombre(); i < n; ++i) {
        if (!TexteAscii::AdresseSembleCorrecte(liste.Texte(i))) {
            Refuser(i, QStringLiteral("Vérifier la syntaxe De L'Adresse"));
            return;
        }
        if (i == doublon) {
            Refuser(i, QStringLiteral("Adresse En Double Detectée"));
            return;
        }
    }
    statut_.EcritStatut(QStringLiteral("Enregistrement Des Adresses..."), Couleur::Noir);
    // Only a list file is written: a placeholder of the selectors names none.
    if (TexteAscii::EstNomListe(nom)) {
        // The list reaches the disk whole or not at all: the old file stays until the new
        // one is complete.
        const QString chemin = QDir(repertoire_).filePath(nom);
        // An empty result means the file was written; any other text is the reason for the
        // failure.
        const QString echec = EcrireFichierAtomique(chemin, FichierListe::Ecrire(liste));
        if (!echec.isEmpty())
            throw Erreur(
                QStringLiteral("Impossible d'enregistrer la liste \"%1\". %2").arg(chemin, echec));
        statut_.AfficheStatut(QStringLiteral("Liste Enregistrée Avec Succes"), Couleur::Vert);
        // The list is reloaded from the file just written, without announcing a count.
        rechargement_.Charger(false);
    } else {
        statut_.AfficheStatut(QStringLiteral("Aucune Liste Selectionnée"), Couleur::Rouge);
    }
    // The buttons go off even when no list was selected and nothing was written.
    ActiverEnregistrement(false);
    statut_.RelancerRepos();
}
