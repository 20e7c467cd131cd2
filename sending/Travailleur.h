#pragma once
// The worker of a campaign's connection: one thread that runs one piece of work at a time. The
// owner learns that a piece ended from a flag the worker clears as its very last step for that
// piece, then from a call of its own made right after, on the worker. The thread stays for the
// next piece.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Travailleur {
public:
    Travailleur() = default;
    Travailleur(const Travailleur&) = delete;
    Travailleur& operator=(const Travailleur&) = delete;
    // The program never ends while a piece of work runs: the thread is joined.
    ~Travailleur();

    // Runs `travail` on the worker thread, then `apres` once EnCours() is false; any error
    // they raise is dropped. The previous piece has ended.
    void Lancer(std::function<void()> travail, std::function<void()> apres = {});
    bool EnCours() const { return enCours_.load(std::memory_order_acquire); }
    // Lets the piece under way end, then ends the thread (without processing events).
    void Arreter();

private:
    void Boucle();

    std::atomic<bool> enCours_{false};
    std::mutex verrou_;
    std::condition_variable reveil_;
    std::condition_variable fini_;
    // From Lancer until `apres` has returned.
    bool occupe_ = false;
    std::function<void()> travail_;
    std::function<void()> apres_;
    bool arret_ = false;
    std::thread fil_;
};
