/*
 * Runs data syncs of one descriptor on its own thread. Demander counts a request, Attendre blocks
 * until every request counted so far has been served, and the first failure code is held until
 * PrendreErreur takes it.
 */
#include "sending/SynchroniseurFichier.h"

#include "plateforme/SynchroDisque.h"

#include <utility>

SynchroniseurFichier::SynchroniseurFichier(int descripteur)
    : descripteur_(descripteur), fil_(&SynchroniseurFichier::Boucle, this) {}

SynchroniseurFichier::~SynchroniseurFichier() {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        fin_ = true;
    }
    reveil_.notify_all();
    fil_.join();
}

void SynchroniseurFichier::Demander() {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        ++demandes_;
    }
    reveil_.notify_all();
}

void SynchroniseurFichier::Attendre() {
    std::unique_lock<std::mutex> verrou(verrou_);
    reveil_.wait(verrou, [this] { return servies_ >= demandes_; });
}

int SynchroniseurFichier::PrendreErreur() {
    const std::lock_guard<std::mutex> garde(verrou_);
    // Resets the code to 0, so each failure is reported once.
    return std::exchange(erreur_, 0);
}

void SynchroniseurFichier::Boucle() {
    std::unique_lock<std::mutex> verrou(verrou_);
    for (;;) {
        reveil_.wait(verrou, [this] { return servies_ < demandes_ || fin_; });
        // Returns only with no request pending, so a request made before the destructor still gets
        // its flush.
        if (servies_ >= demandes_)
            return;
        // Every request made before the flush starts is served by it.
        const std::uint64_t cible = demandes_;
        // Unlocked during the flush so Demander can go on counting. Requests counted meanwhile are
        // above `cible` and wait for the next pass.
        verrou.unlock();
        const int code = SynchroniserDonnees(descripteur_);
        verrou.lock();
        // A later failure never replaces an earlier one not yet taken.
        if (code != 0 && erreur_ == 0)
            erreur_ = code;
        servies_ = cible;
        reveil_.notify_all();
    }
}
