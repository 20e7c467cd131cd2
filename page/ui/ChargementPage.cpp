/*
 * Drives loading an HTML page into the raw editor. The browse button picks a file and clears the
 * editor, the remarks and the status mark. The load button reads the file and checks its required
 * tags. It then measures the page on a worker thread while the editor takes the text, and sets the
 * mark and status line from that measure. The status mark's picture index is the shared state:
 * PageCorrecte reads it, so only a load that passed Examiner leaves it at MarqueCorrecte. In this
 * code the load button is turned on by a choice and off by a good load.
 */
#include "page/ui/ChargementPage.h"

#include "commun/ui/Dialogues.h"
#include "commun/ui/Forme.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/LigneStatut.h"
#include "commun/ui/MesureMessage.h"
#include "page/LecturePage.h"
#include "page/RemarquesPage.h"
#include "page/VerificationBalises.h"
#include "page/ui/TexteEditeur.h"
#include "reglages/FichierReglages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <future>

ChargementPage::ChargementPage(ControlesChargement c, QPlainTextEdit& editeur, QComboBox& remarques,
                               Gestionnaires& gestionnaires, LigneStatut& statut,
                               Dialogues& dialogues, const QString& repertoire,
                               const QString& fichierReglages, QString& dossierPage,
                               MesureMessage& mesure)
    : c_(c), editeur_(editeur), remarques_(remarques), statut_(statut), dialogues_(dialogues),
      repertoire_(repertoire), fichierReglages_(fichierReglages), dossierPage_(dossierPage),
      mesure_(mesure) {
    auto& g = gestionnaires;
    g.Relier(c.SpeedButton2, &QPushButton::clicked, [this] { SpeedButton2Click(); });
    g.Relier(c.SpeedButCharger, &QPushButton::clicked, [this] { SpeedButChargerClick(); });
}

void ChargementPage::SpeedButton2Click() {
    const QString chemin = c_.EditFichierACharger->text();
    // The dialog starts in the folder of the current path when it names an existing file, keeping
    // the trailing slash: "/home/a/page.html" gives "/home/a/". Otherwise it starts in
    // repertoire_.
    const QString repertoire = !chemin.isEmpty() && QFileInfo(chemin).isFile()
                                   ? chemin.left(chemin.lastIndexOf(u'/') + 1)
                                   : repertoire_;
    const QString choisi = dialogues_.OuvrirFichier(repertoire);
    // A cancelled dialog leaves the path, editor, remarks and mark as they were.
    if (choisi.isEmpty())
        return;
    c_.EditFichierACharger->setText(choisi);
    c_.LMDLImageStatusChargement->DefinirIndex(MarqueAucune);
    // A new choice drops the previous page, so the editor and mark never describe a different file
    // than the path.
    ReecrireEditeur(editeur_, QString());
    remarques_.clear();
    c_.SpeedButCharger->setEnabled(true);
}

void ChargementPage::SpeedButChargerClick() {
    // Everything a previous load showed is cleared and sending is blocked before reading, so any
    // failure below leaves no earlier page marked as sendable.
    ReecrireEditeur(editeur_, QString());
    remarques_.clear();
    statut_.ViderStatut(false);
    c_.LMDLImageStatusChargement->DefinirIndex(MarqueAucune);
    c_.SpeedButEnvoyer->setEnabled(false);
    c_.ShapeEnvoiValide->DefinirPointille(true);

    const QString chemin = c_.EditFichierACharger->text();
    const QString texte = LireFichierPage(chemin);
    // dossierPage_ is a reference shared with the owner; it takes the new folder even when the
    // checks below fail.
    dossierPage_ = QFileInfo(chemin).absolutePath();
    // The tags hold no line break, so the file's text checks the same as the editor's.
    const QString manquante = BaliseManquante(texte);
    // On a missing tag the text is still shown so it can be corrected, but no measure is made and
    // the mark turns faulty.
    if (!manquante.isEmpty()) {
        ReecrireEditeur(editeur_, texte);
        statut_.AfficheStatut(QStringLiteral("La Balise %1 N'A Pas Eté Trouvée.").arg(manquante),
                              Couleur::Rouge);
        c_.LMDLImageStatusChargement->DefinirIndex(MarqueFautive);
        return;
    }
    // The page is read and measured on another thread while the editor takes its text: for a
    // page of megabytes each takes a good part of the wait.
    std::future<MesureMessage::Mesure> mesure =
        std::async(std::launch::async, [this, texte] { return mesure_.MesurerPage(texte); });
    // The worker holds its own copy of texte; mesure.get() blocks until it ends, so the captured
    // this outlives the task.
    ReecrireEditeur(editeur_, texte);
    if (!Examiner(mesure.get())) {
        c_.LMDLImageStatusChargement->DefinirIndex(MarqueFautive);
        return;
    }
    c_.LMDLImageStatusChargement->DefinirIndex(MarqueCorrecte);
    // Only a load that passed is remembered as the last file in the settings.
    FichierReglages(fichierReglages_).EcrireDernierFichier(chemin);
    c_.SpeedButCharger->setEnabled(false);
}

bool ChargementPage::Examiner(const MesureMessage::Mesure& mesure) {
    // The remarks are listed whether or not the page passes.
    const RemarquesPage r = EvaluerPage(mesure.page, mesure.octets);
    remarques_.addItems(r.details);
    // A page whose fields cannot be filled is not sent.
    if (!mesure.fauteChamps.isEmpty()) {
        statut_.AfficheStatut(mesure.fauteChamps, Couleur::Rouge);
        return false;
    }
    // Status priority: the field failure above, then the evaluation's fault in red, then warnings
    // joined by " ; " in orange, else green. Only a fault fails the load; warnings do not.
    if (!r.faute.isEmpty())
        statut_.AfficheStatut(r.faute, Couleur::Rouge);
    else if (!r.avertissements.isEmpty())
        statut_.AfficheStatut(r.avertissements.join(QStringLiteral(" ; ")), Couleur::Orange);
    else
        statut_.AfficheStatut(QStringLiteral("Le Fichier HTML Chargé Semble Correct."),
                              Couleur::Vert);
    return r.faute.isEmpty();
}

bool ChargementPage::PageCorrecte() const {
    return c_.LMDLImageStatusChargement->Index() == MarqueCorrecte;
}
