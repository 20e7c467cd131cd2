#pragma once
// What one run of a campaign shares between the caller's thread (MoteurCampagne) and its pilot
// (PiloteCampagne): the events waiting for the listener, under their own lock, and the user's
// stop or the window's close, read by every thread.
#include "plateforme/Reveil.h"
#include "sending/EcouteurCampagne.h"

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class ClientSMTP;

// Closed without QUIT; a worker blocked in it fails by itself.
void CouperCanal(ClientSMTP& client);
// The error's text for the user.
QString TexteErreur(const std::exception& e);
// An error met on a worker, told to the listener's `cible` on the caller's thread.
std::function<void(EcouteurCampagne&)>
ErreurPour(std::exception_ptr erreur, void (EcouteurCampagne::*cible)(const std::exception&));

struct DeroulementCampagne {
    DeroulementCampagne();
    ~DeroulementCampagne();

    // An event for the listener, told from the caller's event loop; from any thread.
    void Publier(std::function<void(EcouteurCampagne&)> evenement);
    // The next event waiting; none: empty.
    std::function<void(EcouteurCampagne&)> Suivant();
    bool Interrompu() const { return arret || abandon; }

    // A stop confirmed by the user; the window closing.
    std::atomic<bool> arret{false};
    std::atomic<bool> abandon{false};
    // Written when events wait (the pilot's end comes through its task); a notifier of the caller's
    // thread hands them over from its event loop.
    const Reveil signal;
    std::unique_ptr<QSocketNotifier> notificateur;
    QTimer cadence;

private:
    std::mutex verrou_;
    std::deque<std::function<void(EcouteurCampagne&)>> evenements_;
};
