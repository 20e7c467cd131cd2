#pragma once
// What the window shows while a campaign waits: addresses waiting for a new try, a pace the
// server imposes, a quota's pause with its countdown, a server gone away; "Reprendre
// maintenant" is shown during a pause or an absence only.
#include "sending/Horloge.h"

#include <QString>
#include <QTimer>
#include <chrono>

class LigneStatut;
struct ControlesEnvois;

class PausesCampagne {
public:
    // `titreEnCours`: the overlay's caption once a pause is over.
    PausesCampagne(ControlesEnvois& c, LigneStatut& statut, QString titreEnCours);

    void AttenteReprise(int enAttente, std::chrono::milliseconds prochainEssai);
    void Ralentissement(double allure);
    void Pause(qint64 jusqua);
    void FinPause();
    void Absence(qint64 depuis, qint64 prochainEssai);
    void FinAbsence();
    // The campaign has ended: a pause under way is over, the button goes.
    void Fin();
    // Since when the server is away (Horloge::Date): the campaign's end says it.
    qint64 DebutAbsence() const { return debutAbsence_; }
    // The countdown's clock; the system's unless a test gives its own.
    void DefinirHorloge(const Horloge& horloge) { horloge_ = &horloge; }

private:
    // The caption of the progress overlay during a pause: its end and the time left.
    void MontrerPause();

    ControlesEnvois& c_;
    LigneStatut& statut_;
    const QString titreEnCours_;
    const Horloge* horloge_ = &Horloge::Systeme();
    qint64 debutAbsence_ = 0;
    // The end of the pause under way (0: none), and the second hand of its countdown.
    qint64 finPause_ = 0;
    QTimer minuteur_;
};
