/*
 * Turns the user's clicks into requests to the engine, and the engine's events into the overlay,
 * the status line and the error tab. "Envoyer" counts the unsubscribed addresses and shows the
 * question. Repondre then either starts the campaign through Demarrer or releases it. From there
 * the engine calls the listener methods, from Connexion through Fin, and each one draws its event.
 * enCours_ blocks a second campaign until Liberer, question_ lets a question be answered once, and
 * connecte_ picks how Fin tells the end.
 */
#include "sending/ui/Campagne.h"

#include "commun/Erreur.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageAnimee.h"
#include "commun/ui/LigneStatut.h"
#include "commun/ui/ListeEnvoi.h"
#include "commun/ui/SuiviErreurs.h"
#include "lists/Desinscrits.h"
#include "mail/ClientSMTP.h"
#include "sending/ui/ControlesEnvois.h"
#include "sending/ui/DispositionQuestion.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <QTimer>

namespace {
// Shown twice: once when the stop is asked, in ArretEnCours, and again when Fin reports
// FinCampagne::Stoppee.
const QString texteStoppe = QStringLiteral("Envois Stoppé Par L'Utilisateur.");
// The progress panel's title, while the campaign runs and once it has ended.
const QString titreTerminee = QStringLiteral("Procedure d'envois terminée.");

} // namespace

// A function of the class, not a constant of this file, because DisposerEnvois gives it to the
// progress label as its first text.
QString Campagne::TitreEnCours() {
    return QStringLiteral("Procedure d'envois en cours...");
}

QString Campagne::TitreInterrompue() {
    return QStringLiteral("Procedure d'envois interrompue.");
}

// Each button is wired to its handler through the Gestionnaires, and the progress timer is
// prepared. Nothing is shown until "Envoyer" is pressed.
Campagne::Campagne(ControlesEnvois& c, SuiviErreurs& erreurs, const ListeEnvoi& liste,
                   ClientSMTP& client, const ServicesEnvoi& services)
    : c_(c), erreurs_(erreurs), liste_(liste), s_(services), client_(client), moteur_(client, {}),
      pauses_(c, services.statut, TitreEnCours()) {
    Gestionnaires& g = s_.gestionnaires;
    g.Relier(c.SpeedButEnvoyer, &QPushButton::clicked, [this] { SpeedButEnvoyerClick(); });
    g.Relier(c.SpeedButOui, &QPushButton::clicked, [this] { SpeedButOuiClick(); });
    g.Relier(c.SpeedButNon, &QPushButton::clicked, [this] { SpeedButNonClick(); });
    g.Relier(c.SpeedButFermerVisuEnvoisMail, &QPushButton::clicked,
             [this] { SpeedButFermerVisuEnvoisMailClick(); });
    g.Relier(c.SpeedButStopperEnvois, &QPushButton::clicked,
             [this] { SpeedButStopperEnvoisClick(); });
    g.Relier(c.SpeedButReprendreMaintenant, &QPushButton::clicked,
             [this] { SpeedButReprendreMaintenantClick(); });
    // Single-shot, and restarted only while a count waits. Progression(1,10) draws at once and
    // starts it. Then (2,10) and (3,10) arrive within 40 ms and overwrite each other. The tick
    // draws 3/10 and restarts the timer, and the next tick finds nothing and lets it stop.
    minuteurProgression_.setSingleShot(true);
    minuteurProgression_.setInterval(40);
    QObject::connect(&minuteurProgression_, &QTimer::timeout, [this] {
        if (progression_) {
            MontrerProgression();
            minuteurProgression_.start();
        }
    });
}

void Campagne::SpeedButEnvoyerClick() {
    // One campaign at a time: the button stays pressable while the question waits.
    if (enCours_)
        return;
    // Set before the question, so further presses return and Fermer reports a campaign still to
    // end.
    enCours_ = true;
    // Never written to again, by a new campaign or a resume; told with the question, and on
    // the status line, which keeps it once the panel has gone.
    const Desinscrits desinscrits(s_.repertoire);
    QString ecarteesTexte;
    if (const int ecartees = desinscrits.Compter(Elements()); ecartees > 0) {
        ecarteesTexte =
            ecartees == 1 ? QStringLiteral("1 adresse désinscrite ne recevra pas ce message.")
                          : QStringLiteral("%1 adresses désinscrites ne recevront pas ce message.")
                                .arg(ecartees);
        s_.statut.AfficheStatutFixe(ecarteesTexte, Couleur::Noir);
    }
    // Cleared so that Reponse() shows no answer until this question's own.
    reponse_.reset();
    question_ = true;
    DisposerQuestion(c_, ecarteesTexte);
    c_.PanelConfirmeEnvois->show();
    c_.PanelConfirmeEnvois->raise();
    c_.LabQuestion->setText(QStringLiteral("Envoyez Le Mail ?"));
}

// Close becomes pressable and Stop does not, so the overlay can only be dismissed. The errors are
// revealed before Liberer runs ApresFin.
void Campagne::Terminer() {
    c_.SpeedButFermerVisuEnvoisMail->setEnabled(true);
    c_.SpeedButStopperEnvois->setEnabled(false);
    erreurs_.Reveler();
    Liberer();
}

void Campagne::Liberer() {
    // Cleared before ApresFin, so the callback already sees EnCours() false.
    enCours_ = false;
    if (ApresFin)
        ApresFin();
}

bool Campagne::Fermer() {
    // The abandon is asked even when nothing runs. The flag tells the caller whether an end, and
    // with it ApresFin, is still to come.
    moteur_.Abandonner();
    return enCours_;
}

void Campagne::Connexion() {
    s_.statut.AfficheStatutFixe(QStringLiteral("Connection au serveur SMTP..."), Couleur::Noir);
    c_.ImageProcessEnvois->DefinirAnimation(true);
}

void Campagne::Connecte() {
    // Reset by Demarrer before each launch; Fin reads it to choose between a failed connection and
    // an ended sending.
    connecte_ = true;
    c_.ImageProcessEnvois->DefinirAnimation(false);
}

void Campagne::EmpreinteAEpingler(const QString& hote, quint16 port, const QString& empreinte) {
    try {
        // A write that fails is shown but not raised to the engine.
        s_.Fichier().EcrireEmpreinte(hote, port, empreinte);
    } catch (const Erreur& e) {
        // Not kept: the next campaign pins again. The sending goes on.
        s_.gestionnaires.AfficherErreur(e);
    }
}

void Campagne::DebutEnvois(int nombre) {
    s_.statut.AfficheStatutFixe(QStringLiteral("Envois en cours..."), Couleur::Noir);
    c_.LabNbEnvois->setText(QStringLiteral("0"));
    // The bar's scale becomes the number of messages, the same scale as the counts Progression
    // gives later.
    c_.ProgressBarEnvoisMail->setMaximum(nombre);
    c_.ImageProcessEnvois->DefinirAnimation(true);
}

void Campagne::ArretEnCours(int numero, int nombre) {
    // A count still waiting is drawn first so the bar is current. The label then shows the
    // position of the message under way.
    MontrerProgression();
    // Shown at once; only the reply of the message under way is still waited for.
    MontrerArret(texteStoppe);
    c_.LabNbEnvois->setText(QStringLiteral("%1 / %2").arg(numero).arg(nombre));
}

void Campagne::Resultat(const ResultatEnvoi& resultat) {
    // Only refusals reach the error tab; accepted messages leave no trace here.
    if (!resultat.accepte)
        erreurs_.Reporter({resultat});
}

// The waits, pace changes, pauses and absences are handed to pauses_ as they come.
void Campagne::AttenteReprise(int enAttente, std::chrono::milliseconds prochainEssai) {
    pauses_.AttenteReprise(enAttente, prochainEssai);
}

void Campagne::Ralentissement(double allure) {
    pauses_.Ralentissement(allure);
}

void Campagne::Repli(const QString& note) {
    s_.statut.AfficheStatutFixe(note, Couleur::Noir);
}

void Campagne::Pause(qint64 jusqua) {
    pauses_.Pause(jusqua);
}

void Campagne::FinPause() {
    pauses_.FinPause();
}

void Campagne::Absence(qint64 depuis, qint64 prochainEssai) {
    pauses_.Absence(depuis, prochainEssai);
}

void Campagne::FinAbsence() {
    pauses_.FinAbsence();
}

void Campagne::DefinirHorloge(const Horloge& horloge) {
    // Only the address is kept, so the clock must outlive the campaign. Demarrer reads it for its
    // 24-hour window, and the pauses, the engine and the journal get the same clock so their dates
    // agree.
    horloge_ = &horloge;
    pauses_.DefinirHorloge(horloge);
    moteur_.DefinirHorloge(horloge);
    journal_.DefinirHorloge(horloge);
}

void Campagne::Progression(int envoyes, int nombre) {
    // The latest count replaces one not yet drawn. It is drawn at once only when the timer is
    // idle; otherwise the next tick draws it.
    progression_.emplace(envoyes, nombre);
    if (!minuteurProgression_.isActive()) {
        MontrerProgression();
        minuteurProgression_.start();
    }
}

void Campagne::MontrerProgression() {
    if (!progression_)
        return;
    // Emptying progression_ makes a second call draw nothing, and it lets the next tick find no
    // count and stop the timer.
    const auto [envoyes, nombre] = *std::exchange(progression_, std::nullopt);
    c_.LabNbEnvois->setText(QStringLiteral("%1 / %2").arg(envoyes).arg(nombre));
    c_.ProgressBarEnvoisMail->setValue(envoyes);
}

void Campagne::ErreurEnvoi(const QString& message, const QString& adresse) {
    s_.dialogues.Message(QStringLiteral("Erreur: \n%1\nsur adresse: %2").arg(message, adresse));
}

void Campagne::ErreurRegistre(const std::exception& e) {
    // The sending matters more than its record: it goes on without a journal.
    try {
        // A close that fails as well is dropped, so the error shown is the first one.
        journal_.Fermer();
    } catch (const Erreur&) {
    }
    s_.gestionnaires.AfficherErreur(e);
}

void Campagne::ErreurDeconnexion(const std::exception& e) {
    // The campaign still reaches its end: the overlay can be closed.
    s_.gestionnaires.AfficherErreur(e);
}

void Campagne::Fin(FinCampagne fin, const QString& motif) {
    // The pauses end and the last count is drawn before the title changes, so no tick overwrites
    // the final figures.
    pauses_.Fin();
    minuteurProgression_.stop();
    MontrerProgression();
    c_.Envoi->setText(fin == FinCampagne::Terminee ? titreTerminee : TitreInterrompue());
    // Only a campaign that tried every address is over; any other end may be resumed.
    Journaliser([&] {
        if (fin == FinCampagne::Terminee)
            journal_.Terminer();
        else
            journal_.Fermer();
    });
    // Terminer runs when the method leaves, on the early return too. So Close is enabled only
    // after the status text is set.
    const auto termine = qScopeGuard([this] { Terminer(); });
    if (!connecte_) {
        // The connection failed: the picture stays, still.
        c_.ImageProcessEnvois->DefinirAnimation(false);
        // Before any connection: a cancel gives its own text, a refused session gives the engine's
        // reason, and every other end counts as an unreachable server.
        s_.statut.AfficheStatutFixe(fin == FinCampagne::ConnexionAnnulee
                                        ? QStringLiteral("Connection Annulée Par L'Utilisateur.")
                                    : fin == FinCampagne::SessionRefusee
                                        ? motif
                                        : MoteurCampagne::TexteInjoignable(),
                                    Couleur::Rouge);
        return;
    }
    if (fin == FinCampagne::Stoppee)
        MontrerArret(texteStoppe);
    else if (fin == FinCampagne::SessionRefusee || fin == FinCampagne::Erreur)
        MontrerArret(motif);
    else if (fin == FinCampagne::ServeurAbsent)
        MontrerArret(QStringLiteral("Serveur injoignable depuis le %1 : envoi arrêté, les "
                                    "adresses restantes seront proposées à la reprise.")
                         .arg(QDateTime::fromMSecsSinceEpoch(pauses_.DebutAbsence())
                                  .toString(QStringLiteral("dd/MM à HH:mm"))));
    else {
        // FinCampagne::Terminee, or any end not named above, is shown green with the picture
        // hidden.
        s_.statut.AfficheStatutFixe(QStringLiteral("Envois Terminé."), Couleur::Vert);
        c_.ImageProcessEnvois->DefinirAnimation(false);
        c_.ImageProcessEnvois->hide();
    }
}

void Campagne::MontrerArret(const QString& motif) {
    s_.statut.AfficheStatutFixe(motif, Couleur::Rouge);
    c_.ImageProcessEnvois->DefinirAnimation(false);
    c_.ImageProcessEnvois->hide();
}

void Campagne::Repondre(bool oui) {
    reponse_ = oui;
    // The exchange lets only the first answer to a question start or cancel it; later clicks only
    // record reponse_.
    if (!std::exchange(question_, false))
        return;
    c_.PanelConfirmeEnvois->hide();
    if (oui) {
        Demarrer();
        return;
    }
    s_.statut.AfficheStatutFixe(QStringLiteral("Envois Annulé Par L'Utilisateur.."),
                                Couleur::Rouge);
    // Liberer rather than Terminer: no overlay was shown, so there is nothing to close.
    Liberer();
}

void Campagne::SpeedButOuiClick() {
    Repondre(true);
}

void Campagne::SpeedButNonClick() {
    Repondre(false);
}

void Campagne::SpeedButReprendreMaintenantClick() {
    moteur_.ReprendreMaintenant();
}

void Campagne::SpeedButFermerVisuEnvoisMailClick() {
    c_.PanelVisuEnvoisMail->hide();
    // Restarts the timer that Preparer stopped when the campaign began.
    s_.minuteurPret.start();
    s_.statut.ViderStatut(true);
}

void Campagne::SpeedButStopperEnvoisClick() {
    // The engine is only asked to stop. The campaign ends later through ArretEnCours, then Fin.
    if (s_.dialogues.QuestionPrudente(QStringLiteral(
            "Voulez-vous réellement Stopper les envois en cours, le travail n'est pas terminé ?")))
        moteur_.DemanderArret();
}
