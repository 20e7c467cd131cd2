// How a campaign starts once "Oui" is pressed: the overlay, the client and the message, the
// resume of an unfinished journal, the engine launched; and the journal opened when the first
// message is about to leave.
#include "sending/ui/Campagne.h"

#include "commun/Erreur.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageAnimee.h"
#include "commun/ui/LigneStatut.h"
#include "commun/ui/ListeEnvoi.h"
#include "commun/ui/SuiviErreurs.h"
#include "lists/Desinscrits.h"
#include "lists/ListeAdresses.h"
#include "mail/ClientSMTP.h"
#include "mail/MessageCourriel.h"
#include "mail/PersonnalisationMessage.h"
#include "reglages/Reglages.h"
#include "sending/LectureJournal.h"
#include "sending/PiecesJournal.h"
#include "sending/RepriseCampagne.h"
#include "sending/ui/ControlesEnvois.h"
#include "sending/ui/MessageCampagne.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

QStringList Campagne::Elements() const {
    // The items as they are now: the list may be edited while the campaign runs.
    const ListeAdresses& liste = liste_.Liste();
    QStringList adresses;
    adresses.reserve(liste.Nombre());
    for (int i = 0; i < liste.Nombre(); ++i)
        adresses << liste.Texte(i).toString();
    return adresses;
}

void Campagne::Demarrer() {
    std::unique_ptr<MessageCourriel> message;
    if (!Preparer(message)) {
        Terminer();
        return;
    }
    QStringList adresses = Desinscrits(s_.repertoire).Filtrer(Elements());
    try {
        ProposerReprise(*message, adresses);
    } catch (const Erreur& e) {
        // A copy of a file joined is gone: the campaign does not start.
        c_.Envoi->setText(TitreInterrompue());
        s_.gestionnaires.AfficherErreur(e);
        Terminer();
        return;
    }
    try {
        // Kept now: a program killed during the campaign still finds it at its next start.
        s_.Fichier().EcrireSujet(message->Objet);
    } catch (const Erreur& e) {
        s_.gestionnaires.AfficherErreur(e);
    }
    connecte_ = false;
    // The messages of the last day, this campaign's earlier ones included, count in the
    // hourly and daily quotas.
    historique_.envois.clear();
    for (const qint64 date : LectureJournal::EnvoisDepuis(
             s_.repertoire,
             horloge_->Date() - std::chrono::milliseconds(std::chrono::hours(24)).count()))
        historique_.envois.push_back(date);
    moteur_.DefinirHistorique(historique_);
    moteur_.Lancer(*message, adresses, *this, &registre_);
    // The window began to close while the question waited: the campaign ends at once.
    if (s_.fermeture)
        moteur_.Abandonner();
}

bool Campagne::Preparer(std::unique_ptr<MessageCourriel>& message) {
    erreurs_.Reinitialiser();
    s_.minuteurPret.stop();
    c_.SpeedButFermerVisuEnvoisMail->setEnabled(false);
    c_.SpeedButStopperEnvois->setEnabled(true);
    c_.ProgressBarEnvoisMail->setMaximum(100);
    c_.ProgressBarEnvoisMail->setValue(0);
    c_.LabNbEnvois->clear();
    c_.Envoi->setText(TitreEnCours());
    c_.ImageProcessEnvois->show();
    c_.PanelVisuEnvoisMail->show();
    c_.PanelVisuEnvoisMail->raise();
    const Reglages& r = s_.reglages;
    MoteurCampagne::Limites& limites = moteur_.LimitesEnVigueur();
    limites.reprises.assign(r.ValDelaisReprise.begin(), r.ValDelaisReprise.end());
    limites.messagesParMinute = r.ValMessagesParMinute;
    limites.messagesParHeure = r.ValMessagesParHeure;
    limites.messagesParJour = r.ValMessagesParJour;
    limites.messagesParConnexion = r.ValMessagesParConnexion;
    limites.connexions = r.ValConnexionsSimultanees;
    // Painted now, without taking any event: making the message of a large page takes a moment.
    c_.PanelVisuEnvoisMail->repaint();
    try {
        const QStringList page = MessageCampagne::Page(s_);
        MessageCampagne::ConfigurerClient(client_, s_);
        message = MessageCampagne::Construire(s_, c_.EditSujetMessage->text(), page);
        entete_ = {message->Objet, JournalCampagne::Empreinte(page),
                   c_.ComboBoxListe1->currentText(), QDateTime::currentDateTime(),
                   message->PiecesJointes};
        repris_.reset();
        historique_ = {};
        return true;
    } catch (const std::exception& e) {
        // A saved port that is no number: the campaign ends before connecting.
        c_.Envoi->setText(TitreInterrompue());
        s_.gestionnaires.AfficherErreur(e);
        return false;
    }
}

void Campagne::ProposerReprise(MessageCourriel& message, QStringList& adresses) {
    const RepriseCampagne reprise =
        RepriseCampagne::Lire(s_.repertoire, entete_.page, entete_.liste, adresses, message.Objet);
    if (!reprise.Interrompue())
        return;
    const bool reprendre = s_.dialogues.Question(reprise.QuestionReprendre(horloge_->Date()));
    const bool renvoyer =
        reprendre && reprise.Incertaines() > 0 &&
        s_.dialogues.Question(RepriseCampagne::QuestionIncertaines(reprise.Incertaines()));
    const RepriseCampagne::Decision d = reprise.Decider(reprendre, renvoyer);
    // The files the first messages carried, from their copies beside the journal: read before
    // anything changes, so that a copy gone leaves every journal as it was.
    QList<PieceJointe> pieces =
        d.repris ? PiecesJournal::Relire(d.repris->chemin, d.repris->pieces) : QList<PieceJointe>{};
    for (const LectureJournal::Etat& abandonne : d.abandonnes)
        Journaliser(
            [&] { JournalCampagne::Abandonner(abandonne.chemin, abandonne.longueurValide); });
    adresses = d.adresses;
    if (!d.nonRenvoyees.isEmpty())
        erreurs_.Reporter(d.nonRenvoyees);
    if (!d.repris)
        return;
    message.PiecesJointes = std::move(pieces);
    repris_.emplace(d.repris->chemin, d.repris->longueurValide);
    historique_.allure = d.repris->allure;
    historique_.pause = d.repris->pause;
    historique_.differees = d.repris->differees;
    historique_.absence = d.repris->absence;
    if (d.sujet != message.Objet) {
        message.Objet = d.sujet;
        // The fields are those of the subject the campaign goes on with.
        PreparerChamps(message, s_.reglages.ValDesinscription);
        c_.EditSujetMessage->setText(d.sujet);
        s_.statut.AfficheStatutFixe(RepriseCampagne::SujetRepris(d.sujet), Couleur::Noir);
    }
}

void Campagne::Registre::Ouvrir() {
    if (c.repris_)
        c.journal_.Continuer(c.repris_->first, c.repris_->second, QDateTime::currentDateTime());
    else
        c.journal_.Creer(c.s_.repertoire, c.entete_);
}
