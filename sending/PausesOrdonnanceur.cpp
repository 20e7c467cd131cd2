// The campaign's pauses as the scheduler keeps them: a quota's (with its probe), a server gone
// away (with its schedule of new tries), and "Reprendre maintenant", which cuts either short.
#include "sending/Ordonnanceur.h"

#include <algorithm>

qint64 Ordonnanceur::FinAttente(bool connectee) const {
    const qint64 fin = std::max(pause_, absence_.prochain);
    return sonde_ != 0 && connectee ? std::min(fin, sonde_) : fin;
}

void Ordonnanceur::FinDAttente() {
    if (pause_ != 0 && horloge_.Date() >= pause_)
        LeverPause();
}

bool Ordonnanceur::SondeDue(bool connectee) const {
    const qint64 maintenant = horloge_.Date();
    return connectee && sonde_ != 0 && maintenant >= sonde_ && pause_ > maintenant &&
           absence_.prochain <= maintenant;
}

bool Ordonnanceur::Absenter(const QString& raison) {
    const qint64 maintenant = horloge_.Date();
    // Another connection has already put the campaign to wait.
    if (absence_.prochain > maintenant)
        return true;
    if (absence_.depuis == 0) {
        absence_.depuis = maintenant;
        absence_.essais = 0;
        sortie_.Consigner([depuis = maintenant](RegistreCampagne& r) { r.Absence(depuis); });
    }
    const qint64 limite = absence_.depuis + reglages_.absenceMax.count();
    if (maintenant >= limite) {
        Arreter(FinCampagne::ServeurAbsent, raison);
        return false;
    }
    const auto& attentes = reglages_.absence;
    const qint64 attente =
        attentes.empty()
            ? 0
            : attentes[std::min<size_t>(size_t(absence_.essais), attentes.size() - 1)].count();
    ++absence_.essais;
    absence_.prochain = std::min(maintenant + attente, limite);
    sortie_.Publier([depuis = absence_.depuis, prochain = absence_.prochain](EcouteurCampagne& e) {
        e.Absence(depuis, prochain);
    });
    return true;
}

void Ordonnanceur::Retrouver() {
    pertes_ = 0;
    if (absence_.depuis == 0)
        return;
    absence_ = {};
    sortie_.Consigner([](RegistreCampagne& r) { r.Absence(0); });
    sortie_.Publier([](EcouteurCampagne& e) { e.FinAbsence(); });
}

void Ordonnanceur::ReprendreMaintenant() {
    const qint64 maintenant = horloge_.Date();
    if (absence_.prochain > maintenant)
        absence_.prochain = maintenant;
    // The quota's pause ends now, whether or not a connection already waits in it.
    if (pause_ > maintenant)
        LeverPause();
    // The wait the server's pace imposed ends too.
    cadenceur_.Lever();
}

void Ordonnanceur::Pause(qint64 jusqua) {
    if (jusqua <= pause_)
        return;
    pause_ = jusqua;
    sortie_.Consigner([jusqua](RegistreCampagne& x) { x.Pause(jusqua); });
    sortie_.Publier([jusqua](EcouteurCampagne& e) { e.Pause(jusqua); });
}

void Ordonnanceur::LeverPause() {
    pause_ = 0;
    sonde_ = 0;
    cadenceur_.Lever();
    sortie_.Publier([](EcouteurCampagne& e) { e.FinPause(); });
}

void Ordonnanceur::Sonder() {
    const qint64 maintenant = horloge_.Date();
    const qint64 periode = reglages_.sondeQuota.count();
    if (periode > 0 && cadenceur_.SuspenduJusqua() - maintenant > periode)
        sonde_ = maintenant + periode;
}
