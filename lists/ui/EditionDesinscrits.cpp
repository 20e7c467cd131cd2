/*
 * Manages the unsubscribed addresses: a button on the list page opens an overlay where they are
 * loaded from the store in the given directory, one per line, extended from a file, counted and
 * saved back. It also listens to the list page's add-address controls and its import button, and
 * after an addition or an import warns in the status line about addresses that are unsubscribed,
 * without removing them. Each action builds a fresh Desinscrits over the directory, so the panel's
 * text is only what was last loaded or edited until it is saved.
 */
#include "lists/ui/EditionDesinscrits.h"

#include "commun/FichierTexte.h"
#include "commun/ui/Couleur.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/Fabrique.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/LigneStatut.h"
#include "commun/ui/Recouvrement.h"
#include "lists/Desinscrits.h"
#include "lists/ListeAdresses.h"
#include "lists/ui/ControlesListes.h"
#include "lists/ui/ListeChargee.h"
#include "mail/LectureAdresses.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Fabrique;

EditionDesinscrits::EditionDesinscrits(QWidget& page, ControlesListes& listes, ListeChargee& liste,
                                       Gestionnaires& gestionnaires, LigneStatut& statut,
                                       Dialogues& dialogues, QString repertoire)
    : listes_(listes), liste_(liste), statut_(statut), dialogues_(dialogues),
      repertoire_(std::move(repertoire)) {
    QWidget* p = &page;
    c_.SpeedButDesinscrits =
        Bouton(p, "SpeedButDesinscrits", QStringLiteral("Dé&sinscrits..."), 548, 2, 129, 20);
    c_.SpeedButDesinscrits->setToolTip(
        QStringLiteral("Les adresses auxquelles aucune campagne n'écrira plus"));
    // The panel covers the whole page, the open button included, until it is closed.
    c_.PanelDesinscrits = Panneau(p, "PanelDesinscrits", 0, 0, 690, 410);
    QWidget* d = c_.PanelDesinscrits;
    Police(Etiquette(d, "",
                     QStringLiteral("Désinscrits : aucune campagne n'écrit à ces adresses "
                                    "(une par ligne)."),
                     8, 8),
           QStringLiteral("Tahoma"), 8, true);
    c_.MemoDesinscrits = Creer<QPlainTextEdit>(d, "MemoDesinscrits", 8, 30, 520, 340);
    Nommer(c_.MemoDesinscrits, QStringLiteral("Adresses désinscrites, une par ligne"));
    c_.LabTotalDesinscrits = Etiquette(d, "LabTotalDesinscrits", QString(), 8, 378, 300);
    c_.SpeedButImporterDesinscrits =
        Bouton(d, "SpeedButImporterDesinscrits", QStringLiteral("Importer Depuis Un Ficher"), 538,
               30, 144, 22);
    c_.SpeedButEnrDesinscrits =
        Bouton(d, "SpeedButEnrDesinscrits", QStringLiteral("Enregistrer"), 538, 320, 144, 22);
    c_.SpeedButFermerDesinscrits =
        Bouton(d, "SpeedButFermerDesinscrits", QStringLiteral("Fermer"), 538, 348, 144, 22);
    // Tab moves to the buttons instead of inserting a tab character into the address text.
    c_.MemoDesinscrits->setTabChangesFocus(true);
    Recouvrement::Installer(d, nullptr, c_.SpeedButFermerDesinscrits);
    d->hide();

    gestionnaires.Relier(c_.SpeedButDesinscrits, &QPushButton::clicked,
                         [this] { SpeedButDesinscritsClick(); });
    gestionnaires.Relier(c_.SpeedButImporterDesinscrits, &QPushButton::clicked,
                         [this] { SpeedButImporterDesinscritsClick(); });
    gestionnaires.Relier(c_.SpeedButEnrDesinscrits, &QPushButton::clicked,
                         [this] { SpeedButEnrDesinscritsClick(); });
    gestionnaires.Relier(c_.SpeedButFermerDesinscrits, &QPushButton::clicked,
                         [this] { SpeedButFermerDesinscritsClick(); });
    gestionnaires.Relier(c_.MemoDesinscrits, &QPlainTextEdit::textChanged, [this] { Compter(); });
    // Noted when pressed, told once the list's own handler has added it.
    gestionnaires.Relier(listes.SpeedButAjouterAdresse, &QPushButton::pressed,
                         [this] { ajoutee_ = listes_.EditAjoutAdresse->text(); });
    // The clicked signal comes after pressed, so ajoutee_ still holds the text typed before the
    // list's own handler cleared the field on adding.
    gestionnaires.Relier(listes.SpeedButAjouterAdresse, &QPushButton::clicked,
                         [this] { SignalerAdresse(ajoutee_); });
    // This filter runs before the list's own, which adds the address on Enter.
    gestionnaires.RelierTouche(listes.EditAjoutAdresse, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // The text is captured now, before the list's handler clears the field; the zero-delay
            // call runs it after the current key event is done, tied to the panel's lifetime.
            QTimer::singleShot(
                0, c_.PanelDesinscrits,
                [this, texte = listes_.EditAjoutAdresse->text()] { SignalerAdresse(texte); });
        }
        // Returning false lets Enter reach the list's own filter, which does the adding.
        return false;
    });
    gestionnaires.Relier(listes.SpeedButImporterListeMail, &QPushButton::clicked,
                         [this] { SignalerListe(); });
}

void EditionDesinscrits::SpeedButDesinscritsClick() {
    // Opening reloads from the store every time, so edits never saved are dropped.
    c_.MemoDesinscrits->setPlainText(Desinscrits(repertoire_).Adresses().join(u'\n'));
    c_.PanelDesinscrits->show();
    c_.PanelDesinscrits->raise();
    c_.MemoDesinscrits->setFocus();
}

void EditionDesinscrits::SpeedButImporterDesinscritsClick() {
    // An empty path means the dialog was cancelled.
    const QString chemin = dialogues_.OuvrirFichier(repertoire_);
    if (chemin.isEmpty())
        return;
    QStringList adresses;
    // Each line is parsed on its own and only entries containing '@' are kept; a line holding two
    // addresses yields two, a line with none yields nothing.
    for (const QString& ligne : FichierTexte::Lire(chemin)) {
        AdressesCourriel lues;
        LireListeAdresses(ligne, lues);
        for (const AdresseCourriel& a : lues)
            if (a.Adresse.contains(u'@'))
                adresses << a.Adresse;
    }
    // Read addresses are only appended to the text, not stored; the status below tells the user to
    // save.
    if (!adresses.isEmpty())
        c_.MemoDesinscrits->appendPlainText(adresses.join(u'\n'));
    statut_.AfficheStatut(QStringLiteral("%1 adresse(s) lue(s) dans le fichier : enregistrez pour "
                                         "les garder.")
                              .arg(adresses.size()),
                          Couleur::Noir);
}

void EditionDesinscrits::SpeedButEnrDesinscritsClick() {
    Desinscrits desinscrits(repertoire_);
    // Empty lines are dropped; the text is then reloaded from what the store holds, so it shows
    // the list as stored, and the count comes from the store too.
    desinscrits.Remplacer(c_.MemoDesinscrits->toPlainText().split(u'\n', Qt::SkipEmptyParts));
    c_.MemoDesinscrits->setPlainText(desinscrits.Adresses().join(u'\n'));
    statut_.AfficheStatut(QStringLiteral("Désinscrits enregistrés : %1 adresse(s).")
                              .arg(desinscrits.Adresses().size()),
                          Couleur::Vert);
}

void EditionDesinscrits::SpeedButFermerDesinscritsClick() {
    c_.PanelDesinscrits->hide();
}

void EditionDesinscrits::SignalerAdresse(const QString& texte) {
    // Blank text is skipped before the store is opened; the message names the address in its
    // Desinscrits::Cle form.
    if (!texte.trimmed().isEmpty() && Desinscrits(repertoire_).Contient(texte))
        statut_.AfficheStatut(QStringLiteral("%1 est dans les Désinscrits : gardée dans la "
                                             "liste, aucune campagne ne lui écrira.")
                                  .arg(Desinscrits::Cle(texte)),
                              Couleur::Orange);
}

void EditionDesinscrits::SignalerListe() {
    // Counts the loaded list's entries found in the store; with none found, nothing is shown.
    const Desinscrits desinscrits(repertoire_);
    const ListeAdresses& liste = liste_.Liste();
    int nombre = 0;
    for (int i = 0; i < liste.Nombre(); ++i)
        nombre += desinscrits.Contient(liste.Texte(i).toString()) ? 1 : 0;
    if (nombre > 0)
        statut_.AfficheStatut(QStringLiteral("%1 adresse(s) de la liste sont dans les "
                                             "Désinscrits : aucune campagne ne leur écrira.")
                                  .arg(nombre),
                              Couleur::Orange);
}

void EditionDesinscrits::Compter() {
    // Counts every non-empty line, duplicates and non-addresses included: "a@x\n\nb@y" gives 2
    // lines.
    const QStringList lignes = c_.MemoDesinscrits->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    c_.LabTotalDesinscrits->setText(QStringLiteral("%1 ligne(s)").arg(lignes.size()));
}
