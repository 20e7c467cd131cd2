/*
 * Recomputes, at each tick of the shared ready timer, whether sending and test sending may start.
 * The page must pass its checks, the subject must be non-empty with fillable fields, a list must
 * be chosen, and the settings must be typed. Two shapes draw a dotted outline for whichever of
 * these is missing. The preview button follows whether the editor holds any text.
 */
#include "sending/ui/IndicateurEnvoi.h"

#include "commun/ui/Forme.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/LigneStatut.h"
#include "commun/ui/PageChargee.h"
#include "commun/ui/ParametresSaisis.h"
#include "mail/ModeleChamps.h"
#include "reglages/Reglages.h"
#include "sending/ui/ControlesEnvois.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

IndicateurEnvoi::IndicateurEnvoi(ControlesEnvois& c, const ParametresSaisis& parametres,
                                 const PageChargee& page, const ServicesEnvoi& services)
    : c_(c), parametres_(parametres), pageChargee_(page), s_(services) {
    s_.gestionnaires.Relier(&s_.minuteurPret, &QTimer::timeout,
                            [this] { TimerAcitveEnvoyerTimer(); });
}

void IndicateurEnvoi::TimerAcitveEnvoyerTimer() {
    const bool parametres = parametres_.ParametresRemplis();
    const QString sujet = c_.EditSujetMessage->text();
    // A subject whose fields cannot be filled is said once, in red, and keeps sending off.
    const QString fauteSujet =
        VerifierChamps({sujet}, LieuChamps::Sujet, s_.reglages.ValDesinscription);
    // exchange stores the new fault and returns the old one. The red message appears only when the
    // fault changes to a new non-empty text, so a bad subject is not repeated each tick. Fixing
    // the subject and breaking it again reports it anew.
    if (std::exchange(fauteSujet_, fauteSujet) != fauteSujet && !fauteSujet.isEmpty())
        s_.statut.AfficheStatut(fauteSujet, Couleur::Rouge);
    const bool envoi = pageChargee_.PageCorrecte() && !sujet.isEmpty() && fauteSujet.isEmpty() &&
                       !c_.ComboBoxListe1->currentText().isEmpty();
    c_.ShapeEnvoiValide->DefinirPointille(!envoi);
    c_.ShapeParametresOK->DefinirPointille(!parametres);
    c_.SpeedButEnvoyer->setEnabled(envoi && parametres);
    c_.SpeedButEnvoyerTest->setEnabled(envoi && parametres);
    // Asked of the document directly: copying a page of megabytes every second would cost.
    c_.SpeedButApercuMAil->setEnabled(!s_.page.document()->isEmpty());
}
