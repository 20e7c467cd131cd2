#include "commun/Tache.h"

#include <atomic>
#include <mutex>
#include <thread>

// Shared by the task and its thread: the thread may outlive a task that let it go.
struct Tache::Suivi::Etat {
    std::atomic<bool> annulee{false};
    std::atomic<qint64> fait{0}, total{0};
    // True from a progress posted until the window has read it: one event at a time.
    std::atomic<bool> progressionPostee{false};
    std::mutex verrou;
    // Null once the task is gone: nothing is posted to it any more.
    Tache* tache = nullptr;
    std::thread fil;

    template <typename Fonction> void Poster(Fonction&& f) {
        const std::lock_guard garde(verrou);
        if (tache)
            QMetaObject::invokeMethod(tache, std::forward<Fonction>(f), Qt::QueuedConnection);
    }
};

void Tache::Suivi::Progresser(qint64 fait, qint64 total) {
    etat_->fait = fait;
    etat_->total = total;
    if (etat_->progressionPostee.exchange(true))
        return;
    etat_->Poster([etat = etat_] {
        etat->progressionPostee = false;
        emit etat->tache->Progression(etat->fait, etat->total);
    });
}

bool Tache::Suivi::Annulee() const {
    return etat_->annulee;
}

Tache::Tache(AuDepart auDepart, QObject* parent) : QObject(parent), auDepart_(auDepart) {}

Tache::~Tache() {
    if (!etat_)
        return;
    Annuler();
    {
        const std::lock_guard garde(etat_->verrou);
        etat_->tache = nullptr;
    }
    if (!etat_->fil.joinable())
        return;
    if (auDepart_ == AuDepart::Laisser)
        etat_->fil.detach();
    else
        etat_->fil.join();
}

void Tache::Lancer(Travail travail, std::function<void()> couper) {
    if (enCours_)
        return;
    if (etat_ && etat_->fil.joinable())
        etat_->fil.join();
    etat_ = std::make_shared<Suivi::Etat>();
    etat_->tache = this;
    couper_ = std::move(couper);
    enCours_ = true;
    etat_->fil = std::thread([etat = etat_, travail = std::move(travail)] {
        std::exception_ptr echec;
        try {
            Suivi suivi(etat);
            travail(suivi);
        } catch (...) {
            echec = std::current_exception();
        }
        etat->Poster([e = etat.get(), echec] { e->tache->Fin(echec); });
    });
}

void Tache::Annuler() {
    if (!enCours_ || etat_->annulee.exchange(true))
        return;
    if (couper_)
        couper_();
}

void Tache::Fin(std::exception_ptr echec) {
    etat_->fil.join();
    enCours_ = false;
    couper_ = {};
    emit Terminee(echec);
}
