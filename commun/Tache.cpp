#include "commun/Tache.h"

#include <atomic>
#include <mutex>
#include <thread>

// Shared by the task and its thread: the thread may outlive a task that let it go.
struct Tache::Suivi::Etat {
    std::atomic<bool> annulee{false};
    std::atomic<qint64> fait{0}, total{0};
    // True from a progress announced until the window has read it: one event at a time.
    std::atomic<bool> progressionAnnoncee{false};
    std::mutex verrou;
    // Under the lock. Null once the task is gone: nothing is announced to it any more.
    Tache* tache = nullptr;
    bool finie = false;
    std::exception_ptr echec;
    std::thread fil;

    // Wakes the task on its own thread. The event carries nothing: what it announces is read
    // under the lock, the one hand-over between the two threads.
    void Annoncer() {
        const std::lock_guard garde(verrou);
        if (tache)
            QMetaObject::invokeMethod(tache, "Recevoir", Qt::QueuedConnection);
    }
};

void Tache::Suivi::Progresser(qint64 fait, qint64 total) {
    etat_->fait = fait;
    etat_->total = total;
    if (!etat_->progressionAnnoncee.exchange(true))
        etat_->Annoncer();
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
    // The last work's thread was joined when it ended.
    if (enCours_)
        return;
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
        {
            const std::lock_guard garde(etat->verrou);
            etat->finie = true;
            etat->echec = echec;
        }
        etat->Annoncer();
    });
}

void Tache::Annuler() {
    if (!enCours_ || etat_->annulee.exchange(true))
        return;
    if (couper_)
        couper_();
}

void Tache::Recevoir() {
    // An announce of a work that ended before this one started: nothing of it is left.
    if (!enCours_)
        return;
    bool finie;
    std::exception_ptr echec;
    {
        const std::lock_guard garde(etat_->verrou);
        finie = etat_->finie;
        echec = etat_->echec;
    }
    if (etat_->progressionAnnoncee.exchange(false))
        emit Progression(etat_->fait, etat_->total);
    if (!finie)
        return;
    etat_->fil.join();
    enCours_ = false;
    couper_ = {};
    emit Terminee(echec);
}
