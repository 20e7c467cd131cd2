/*
 * Drives the choice, loading, creation and deletion of the list files in a directory, and keeps
 * two selectors in step: ComboBoxListe1 on the sending side and ComboBoxListe2 on the list page.
 * Both are filled from CatalogueListes, and a pick in either one loads the named file through
 * Charger. Charger decodes the file into the shared ListeChargee's model, updates both counts and
 * enables the editing controls. The favourite mark toggles between images 3 and 4 and only reaches
 * the settings when EditionListe saves. Handlers return early while the list is being processed,
 * and file errors are thrown as Erreur.
 */
#include "lists/ui/PageListes.h"

#include "commun/Erreur.h"
#include "commun/MessageSysteme.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/FiltreEvenements.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/LigneStatut.h"
#include "lists/CatalogueListes.h"
#include "lists/Corbeille.h"
#include "lists/FichierListe.h"
#include "lists/TexteAscii.h"
#include "lists/ui/ControlesListes.h"
#include "lists/ui/ModeleListe.h"
#include "lists/ui/StyleTexte.h"
#include "reglages/Reglages.h"

#include "commun/DecodageTexte.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <cerrno>

namespace {
const char16_t kGuillemet = u'"';

// Pads the count with a space on each side: 7 gives " 7 ".
QString Compte(int n) {
    return QStringLiteral(" %1 ").arg(n);
}
} // namespace

PageListes::PageListes(ControlesListes& c, SelecteurEnvoi envois, ListeChargee& liste,
                       Gestionnaires& gestionnaires, LigneStatut& statut, Dialogues& dialogues,
                       const Reglages& reglages, const QString& repertoire)
    : c_(c), envois_(envois), liste_(liste), statut_(statut), dialogues_(dialogues),
      reglages_(reglages), repertoire_(repertoire) {
    auto& g = gestionnaires;
    g.Relier(envois.ComboBoxListe1, &QComboBox::activated, [this] { ComboBoxListe1Change(); });
    g.Relier(c.ComboBoxListe2, &QComboBox::activated, [this] { ComboBoxListe2Change(); });
    g.Relier(c.LMDLImageListe2, &ImageMarque::Clic, [this] { LMDLImageListe2Click(); });
    // Space or Enter toggles the mark as a click does, and the key is consumed.
    g.RelierTouche(c.LMDLImageListe2, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Space && !EstToucheEntree(e))
            return false;
        LMDLImageListe2Click();
        return true;
    });
    g.Relier(c.EditNomNouvelleListe, &QLineEdit::textChanged,
             [this] { EditNomNouvelleListeChange(); });
    g.RelierTouche(c.EditNomNouvelleListe,
                   [this](QKeyEvent* e) { return EditNomNouvelleListeKeyPress(e); });
    g.Relier(c.SpeedButCreerFichier, &QPushButton::clicked,
             [this] { SpeedButCreerFichierClick(); });
    g.Relier(c.SpeedButSupprimerListe, &QPushButton::clicked,
             [this] { SpeedButSupprimerListeClick(); });
}

QString PageListes::Chemin(const QString& nom) const {
    return QDir(repertoire_).filePath(nom);
}

void PageListes::ChargeListe() {
    if (liste_.TraitementEnCours)
        return;
    // Both boxes are cleared and refilled with the same items, so an index in one names the same
    // list in the other.
    envois_.ComboBoxListe1->clear();
    c_.ComboBoxListe2->clear();
    QStringList noms = CatalogueListes(repertoire_);
    // These placeholder items name no list file; picking one empties the list in Charger.
    if (noms.isEmpty())
        noms = {QStringLiteral("Aucune"), QStringLiteral("Liste"), QStringLiteral("Détectée")};
    envois_.ComboBoxListe1->addItems(noms);
    c_.ComboBoxListe2->addItems(noms);
    // Index -1 leaves both boxes blank until the user picks a list.
    envois_.ComboBoxListe1->setCurrentIndex(-1);
    c_.ComboBoxListe2->setCurrentIndex(-1);
}

void PageListes::ComboBoxListe1Change() {
    if (liste_.TraitementEnCours)
        return;
    // Copying the index is only valid because ChargeListe fills both boxes identically.
    c_.ComboBoxListe2->setCurrentIndex(envois_.ComboBoxListe1->currentIndex());
    Charger(true);
}

void PageListes::ChoisirPourEnvoi(const QString& nom) {
    ChargeListe();
    // A name that is not found gives -1, which leaves both boxes blank before the load.
    envois_.ComboBoxListe1->setCurrentIndex(
        envois_.ComboBoxListe1->findText(nom, Qt::MatchExactly));
    ComboBoxListe1Change();
}

void PageListes::ComboBoxListe2Change() {
    if (liste_.TraitementEnCours)
        return;
    Charger(true);
}

void PageListes::Charger(bool annoncer) {
    c_.LabTotalAdresse->setText(Compte(0));
    const QString nom = c_.ComboBoxListe2->currentText();
    // Any text that is not a list name, blank or a placeholder included, empties the list and
    // leaves the count at 0.
    if (!TexteAscii::EstNomListe(nom)) {
        liste_.Vider();
        return;
    }
    c_.SpeedButSaveGestionAdresse->setEnabled(false);
    c_.SpeedButSupDoublon->setEnabled(false);
    c_.SpeedButAnnuleModifGestionAdresse->setEnabled(false);
    // Image 4 marks the favourite list stored in the settings, image 3 any other.
    c_.LMDLImageListe2->DefinirIndex(nom == reglages_.valListeFav ? 4 : 3);

    const QString chemin = Chemin(nom);
    // A missing file is reported and loads nothing; the save, duplicate and cancel buttons stay
    // disabled.
    if (!QFile::exists(chemin)) {
        dialogues_.Message(QStringLiteral("Erreur lors du Chargement de la Liste...\n"
                                          "Selectionner une Liste."));
        return;
    }
    QFile fichier(chemin);
    QByteArray octets;
    // errno is reset so a stale value is never reported; EIO stands in when Qt fails without
    // setting it.
    errno = 0;
    if (fichier.open(QIODevice::ReadOnly))
        octets = fichier.readAll();
    // The error is checked even after a successful open, so a failed read is caught too; the list
    // is emptied before the throw.
    if (fichier.error() != QFileDevice::NoError) {
        const int code = errno != 0 ? errno : EIO;
        liste_.Vider();
        throw Erreur(QStringLiteral("Impossible de lire la liste \"%1\". %2")
                         .arg(chemin, MessageSysteme(code)));
    }
    fichier.close();
    const QString texte = DecoderTexteFichier(octets);
    octets.clear();
    liste_.Modele().Remplacer([&](ListeAdresses& l) { FichierListe::Lire(texte, l); });

    const int nombre = liste_.Liste().Nombre();
    if (annoncer)
        statut_.EcritStatut(QString::number(nombre) + (nombre >= 1
                                                           ? QStringLiteral(" adresses chargées")
                                                           : QStringLiteral(" adresse chargée")),
                            Couleur::Noir);
    c_.EditAdresseListeSelected->clear();
    c_.EditAdresseListeSelected->setEnabled(false);
    c_.SpeedButRenommerAdresse->setEnabled(false);
    c_.SpeedButSupprimerAdresse->setEnabled(false);
    statut_.RelancerRepos();
    // A count is shown only on a side whose selector shows a name.
    if (!c_.ComboBoxListe2->currentText().isEmpty())
        c_.LabTotalAdresse->setText(Compte(nombre));
    if (!envois_.ComboBoxListe1->currentText().isEmpty())
        envois_.LabTotalAdresse2->setText(Compte(nombre));

    if (!liste_.Liste().EstVide()) {
        // Trailing empty entries are removed as a model change; the tree is expanded from the
        // first item only when some remain.
        liste_.Modele().DebutChangement();
        liste_.Modele().ListeModifiable().RetirerVidesFinales();
        liste_.Modele().FinChangement();
        if (!liste_.Liste().EstVide())
            c_.TreeViewListingListe->expandRecursively(liste_.Modele().Index(0));
        liste_.Trier();
    }
    c_.EditAjoutAdresse->setEnabled(true);
    c_.SpeedButAjouterAdresse->setEnabled(true);
    c_.SpeedButImporterMail->setEnabled(true);
    c_.EditFindAdresse->setEnabled(true);
    c_.SpeedButFindAdresse->setEnabled(true);
    c_.SpeedButSupDoublon->setEnabled(true);
}

void PageListes::LMDLImageListe2Click() {
    if (liste_.TraitementEnCours || !TexteAscii::EstNomListe(c_.ComboBoxListe2->currentText()))
        return;
    // The toggle changes nothing on disk; it enables save and cancel because the setting is
    // written only on save.
    c_.LMDLImageListe2->DefinirIndex(c_.LMDLImageListe2->Index() == 4 ? 3 : 4);
    c_.SpeedButSaveGestionAdresse->setEnabled(true);
    c_.SpeedButAnnuleModifGestionAdresse->setEnabled(true);
}

void PageListes::EditNomNouvelleListeChange() {
    StyleTexte::Couleur(c_.EditNomNouvelleListe, StyleTexte::Marine());
    // Creation is possible only with a non-empty name.
    c_.SpeedButCreerFichier->setEnabled(!c_.EditNomNouvelleListe->text().isEmpty());
}

bool PageListes::EditNomNouvelleListeKeyPress(QKeyEvent* e) {
    if (!EstToucheEntree(e))
        return false;
    SpeedButCreerFichierClick();
    return true;
}

void PageListes::SpeedButCreerFichierClick() {
    if (liste_.TraitementEnCours)
        return;
    StyleTexte::Couleur(c_.EditNomNouvelleListe, StyleTexte::Marine());
    // The extension is always appended: "clients" becomes "clients.list".
    const QString nom = c_.EditNomNouvelleListe->text() + QStringLiteral(".list");
    // A separator would put the file in another directory than the program's.
    if (nom.contains(u'/') || nom.contains(QChar(0)))
        throw Erreur(QStringLiteral("La syntaxe du nom de fichier, de répertoire ou de volume est "
                                    "incorrecte."));
    const QString chemin = Chemin(nom);
    if (QFileInfo::exists(chemin)) {
        StyleTexte::Couleur(c_.EditNomNouvelleListe, StyleTexte::Rouge());
        statut_.AfficheStatut(QStringLiteral("Le Fichier Existe Déjà !"),
                              statut_.CouleurActuelle());
        return;
    }
    // The directory is created if it does not exist yet.
    QDir().mkpath(repertoire_);
    QFile fichier(chemin);
    // NewOnly makes the open fail if the file appeared after the check above, so an existing list
    // is never truncated.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Erreur(QStringLiteral("Impossible de créer le fichier \"%1\". %2")
                         .arg(chemin, MessageSysteme(errno)));
    fichier.close();
    // The open list is emptied and the selectors refilled with the new name, which is left
    // unselected.
    liste_.Vider();
    ChargeListe();
    statut_.AfficheStatut(QStringLiteral("Le Fichier A Bien Eté Créé"), Couleur::Vert);
}

void PageListes::SpeedButSupprimerListeClick() {
    if (liste_.TraitementEnCours)
        return;
    const QString nom = c_.ComboBoxListe2->currentText();
    // Nothing to throw away: no question about a list without a name.
    if (nom.isEmpty()) {
        statut_.AfficheStatut(QStringLiteral("Choisissez d'abord la liste à supprimer dans "
                                             "« Charger Une Liste: »."),
                              Couleur::Rouge);
        return;
    }
    // The name is quoted in every message below: a.list shows as "a.list".
    const QString cite = kGuillemet + nom + kGuillemet;
    if (!dialogues_.QuestionPrudente(QStringLiteral("Envoyer La Liste ") + cite +
                                     QStringLiteral(" Dans La Corbeille ?")))
        return;
    // The file is checked after the question, so one that vanished meanwhile is reported rather
    // than sent.
    const QFileInfo info(Chemin(nom));
    if (nom.isEmpty() || !info.exists() || info.isDir()) {
        statut_.AfficheStatut(QStringLiteral("Le Fichier ") + cite +
                                  QStringLiteral(" N'A PAS ETE TROUVE."),
                              Couleur::Rouge);
        return;
    }
    // The user is told when the trash refused the file, and the list stays where it was.
    if (!EnvoiCorbeille(info.filePath())) {
        statut_.AfficheStatut(QStringLiteral("Le Fichier ") + cite +
                                  QStringLiteral(" N'A PAS PU ETRE ENVOYE DANS LA CORBEILLE."),
                              Couleur::Rouge);
        return;
    }
    statut_.AfficheStatut(QStringLiteral("Le Fichier ") + cite +
                              QStringLiteral(" A Eté Envoyé Dans La Corbeille."),
                          Couleur::Noir);
    // After the move, the list is emptied and the selectors are refilled, so the deleted name is
    // gone from both.
    liste_.Vider();
    ChargeListe();
}
