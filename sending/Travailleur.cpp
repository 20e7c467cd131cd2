/*
 * Runs one piece of work at a time on a thread started by the first Lancer. A new Lancer waits
 * until the previous piece and its `apres` have ended. enCours_ drops once `travail` returns,
 * before `apres` runs.
 */
#include "sending/Travailleur.h"

#include <utility>

Travailleur::~Travailleur() {
    Arreter();
}

void Travailleur::Arreter() {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        arret_ = true;
    }
    reveil_.notify_one();
    // Arreter before any Lancer, or called a second time, has no thread to join.
    if (fil_.joinable())
        fil_.join();
}

void Travailleur::Lancer(std::function<void()> travail, std::function<void()> apres) {
    {
        std::unique_lock<std::mutex> garde(verrou_);
        // The previous piece ends first, its own `apres` included.
        fini_.wait(garde, [this] { return !occupe_; });
        occupe_ = true;
        travail_ = std::move(travail);
        apres_ = std::move(apres);
        // Set before the worker may run, so that a piece ending at once is never missed.
        enCours_.store(true, std::memory_order_release);
    }
    if (!fil_.joinable())
        fil_ = std::thread(&Travailleur::Boucle, this);
    reveil_.notify_one();
}

void Travailleur::Boucle() {
    for (;;) {
        std::function<void()> travail, apres;
        {
            std::unique_lock<std::mutex> verrou(verrou_);
            reveil_.wait(verrou, [this] { return travail_ || arret_; });
            // A piece already handed over still runs after an Arreter; the loop leaves only when
            // none is pending.
            if (!travail_)
                return;
            travail = std::exchange(travail_, nullptr);
            apres = std::exchange(apres_, nullptr);
        }
        try {
            travail();
        } catch (...) {
        }
        enCours_.store(false, std::memory_order_release);
        try {
            if (apres)
                apres();
        } catch (...) {
        }
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            // Cleared only after `apres`, which is what makes Lancer wait for it too.
            occupe_ = false;
        }
        fini_.notify_all();
    }
}
