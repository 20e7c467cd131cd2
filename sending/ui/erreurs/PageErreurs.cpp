/*
 * Runs a campaign's errors page. Reinitialiser clears it and picks a dated error file name before
 * a run. Reporter adds each failure to the report text, the hidden editor and both parallel lists.
 * Reveler shows the tab once there is at least one failure. Selecting an address shows its
 * description, and a double click or Return opens it in the address page. The buttons save the
 * report or turn the failed addresses into a new sending list.
 */
#include "sending/ui/erreurs/PageErreurs.h"

#include "commun/EcritureAtomique.h"
#include "commun/Erreur.h"
#include "commun/ui/ChercheAdresse.h"
#include "commun/ui/ChoixListeEnvoi.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/FiltreEvenements.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/LigneStatut.h"
#include "commun/ui/ListeEnvoi.h"
#include "commun/ui/Onglets.h"
#include "lists/FichierListe.h"
#include "lists/ListeAdresses.h"
#include "lists/NomListe.h"
#include "sending/FichierErreurs.h"
#include "sending/ui/erreurs/ControlesErreurs.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

PageErreurs::PageErreurs(ControlesErreurs& c, const QLineEdit& sujet, Gestionnaires& gestionnaires,
                         LigneStatut& statut, Dialogues& dialogues, const ListeEnvoi& liste,
                         ChercheAdresse& recherche, ChoixListeEnvoi& choixListe, Onglets& onglets,
                         PagesErreurs pages, QString repertoire)
    : c_(c), sujet_(sujet), statut_(statut), dialogues_(dialogues), liste_(liste),
      recherche_(recherche), choixListe_(choixListe), onglets_(onglets), pages_(pages),
      repertoire_(std::move(repertoire)) {
    Gestionnaires& g = gestionnaires;
    // Three signals lead to the same handler, so one change may run it more than once; each run
    // only sets the same description again.
    g.Relier(c.ListBoxErrAdresse, &QListWidget::itemClicked, [this] { ListBoxErrAdresseClick(); });
    // The arrow keys move the selection too: the description follows it as for a click.
    g.Relier(c.ListBoxErrAdresse, &QListWidget::currentRowChanged,
             [this] { ListBoxErrAdresseClick(); });
    // A selection by the keyboard (Space on the only address) shows it as well.
    g.Relier(c.ListBoxErrAdresse, &QListWidget::itemSelectionChanged,
             [this] { ListBoxErrAdresseClick(); });
    g.Relier(c.ListBoxErrAdresse, &QListWidget::itemDoubleClicked,
             [this] { ListBoxErrAdresseDblClick(); });
    // Return does what the double click does, on the address the keyboard stands on.
    g.RelierTouche(c.ListBoxErrAdresse, [this](QKeyEvent* e) {
        QListWidgetItem* actuel = c_.ListBoxErrAdresse->currentItem();
        // Returning false leaves the key unhandled here: any other key, or Return with no current
        // item, goes on to the list as usual.
        if (!EstToucheEntree(e) || !actuel)
            return false;
        // The double-click handler acts only on a selected item, so the current one is selected
        // first.
        actuel->setSelected(true);
        ListBoxErrAdresseDblClick();
        return true;
    });
    g.Relier(c.SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    g.Relier(c.SpeedButRenvoyerErreurs, &QPushButton::clicked,
             [this] { SpeedButRenvoyerErreursClick(); });
}

void PageErreurs::Reinitialiser() {
    // The name is built from the folder, the subject and the present time, taken when the run
    // starts, so editing the subject later does not rename the file.
    fichierErreurs_ = FichierErreurs::Nom(repertoire_, sujet_.text(), QDateTime::currentDateTime());
    QDir().mkpath(repertoire_);
    rapport_.clear();
    c_.MemoErreurEnvois->clear();
    c_.ListBoxErrAdresse->clear();
    c_.ListBoxErrDescription->clear();
    // The errors tab stays hidden until Reveler finds a failure.
    onglets_.Montrer(pages_.erreurs, false);
    c_.LabFichierErrEnvois->setText(fichierErreurs_);
}

void PageErreurs::Reporter(const QList<ResultatEnvoi>& echecs) {
    for (const ResultatEnvoi& e : echecs) {
        // rapport_ keeps the text that SpeedButton1Click saves; the hidden editor gets the same
        // entries.
        rapport_ += e.EntreeRapport();
        // Appended at the end: a campaign whose every address fails stays linear.
        QTextCursor fin(c_.MemoErreurEnvois->document());
        fin.movePosition(QTextCursor::End);
        fin.insertText(e.EntreeRapport());
        c_.ListBoxErrAdresse->addItem(e.adresse);
        c_.ListBoxErrDescription->addItem(e.Description());
    }
}

void PageErreurs::Reveler() {
    if (c_.ListBoxErrAdresse->count() == 0)
        return;
    c_.LabTotalErr->setText(QString::number(c_.ListBoxErrAdresse->count()));
    onglets_.Montrer(pages_.erreurs, true);
}

void PageErreurs::ListBoxErrAdresseClick() {
    const int k = c_.ListBoxErrAdresse->currentRow();
    // With no current row, or a current item that is not selected, nothing changes and the
    // previous description stays.
    if (k < 0 || !c_.ListBoxErrAdresse->currentItem()->isSelected())
        return;
    c_.ListBoxErrDescription->setCurrentRow(k);
    c_.LabErrDiscription->setText(c_.ListBoxErrDescription->item(k)->text());
}

void PageErreurs::ListBoxErrAdresseDblClick() {
    QListWidgetItem* choisi = c_.ListBoxErrAdresse->currentItem();
    if (!choisi || !choisi->isSelected())
        return;
    onglets_.Selectionner(pages_.adresses);
    recherche_.ChercherAdresse(choisi->text());
    pages_.adresses->setFocus();
}

void PageErreurs::SpeedButton1Click() {
    // The mark follows whether the file is present on disk after the call.
    FichierErreurs::Enregistrer(fichierErreurs_, repertoire_, rapport_);
    c_.LMDLImageEnregistrementErrOk->setVisible(QFileInfo::exists(fichierErreurs_));
}

void PageErreurs::SpeedButRenvoyerErreursClick() {
    // The list commands are ignored while one of them walks the loaded list.
    if (liste_.Occupee())
        return;
    ListeAdresses liste;
    QSet<QString> vues;
    // Duplicates are dropped and the first occurrence is kept: failures a, b, a give a list of a
    // and b.
    for (int i = 0; i < c_.ListBoxErrAdresse->count(); ++i) {
        const QString adresse = c_.ListBoxErrAdresse->item(i)->text();
        if (!vues.contains(adresse)) {
            vues.insert(adresse);
            liste.Ajouter(adresse, 0, 0);
        }
    }
    if (liste.EstVide())
        return;
    // The proposed name is the error file's name without its last extension, plus ".list":
    // "envoi.err" becomes "envoi.list".
    const std::optional<QString> saisie =
        dialogues_.Saisir(QStringLiteral("Nom de la nouvelle liste des adresses en erreur :"),
                          QFileInfo(fichierErreurs_).completeBaseName() + QStringLiteral(".list"));
    if (!saisie)
        return;
    // The typed name goes through NomListe::Completer and is then checked by NomListe::Refus. A
    // refusal is shown in a dialog and on the status line, and nothing is written.
    const QString nom = NomListe::Completer(*saisie);
    if (const QString refus = NomListe::Refus(nom); !refus.isEmpty()) {
        dialogues_.Message(refus);
        statut_.AfficheStatut(QStringLiteral("Liste Non Créée"), Couleur::Rouge);
        return;
    }
    const QString chemin = QDir(repertoire_).filePath(nom);
    const QFileInfo existant(chemin);
    // A folder with that name raises an error to the caller; an existing file is replaced only
    // after the user confirms.
    if (existant.exists() && !existant.isFile())
        throw Erreur(QStringLiteral("Impossible de créer la liste \"%1\" : un dossier porte ce "
                                    "nom.")
                         .arg(nom));
    if (existant.exists() &&
        !dialogues_.QuestionPrudente(QStringLiteral("La liste \"%1\" existe déjà. La remplacer par "
                                                    "les adresses en erreur ?")
                                         .arg(nom))) {
        statut_.AfficheStatut(QStringLiteral("Liste Non Créée"), Couleur::Rouge);
        return;
    }
    QDir().mkpath(repertoire_);
    // EcrireFichierAtomique returns an empty text on success, or a reason that is raised together
    // with the list's name.
    if (const QString echec = EcrireFichierAtomique(chemin, FichierListe::Ecrire(liste));
        !echec.isEmpty())
        throw Erreur(QStringLiteral("Impossible de créer la liste \"%1\". %2").arg(nom, echec));

    // The list is chosen for sending, and the sending tab shown, only once its file is written.
    choixListe_.ChoisirPourEnvoi(nom);
    onglets_.Selectionner(pages_.envois);
    // n counts the addresses after duplicates are removed, and an "s" is added for more than one:
    // 1 adresse, 3 adresses.
    const int n = liste.Nombre();
    statut_.AfficheStatut(QStringLiteral("Liste \"%1\" créée avec %2 adresse%3 en erreur, prête à "
                                         "l'envoi.")
                              .arg(nom)
                              .arg(n)
                              .arg(n > 1 ? QStringLiteral("s") : QString()),
                          Couleur::Vert);
}
