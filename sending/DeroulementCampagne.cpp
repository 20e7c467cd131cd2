/*
 * Carries events from any thread to the caller's thread. Publier queues each event under the lock
 * and writes the wake signal only when the queue was empty before it. The caller's thread, woken
 * through the notifier that watches the signal's descriptor, takes them in order with Suivant. The
 * free functions help workers: one cuts a client's channel, two turn a caught error into the
 * user's text or into a call on the listener.
 */
#include "sending/DeroulementCampagne.h"

#include "commun/Erreur.h"
#include "commun/MessageSysteme.h"
#include "mail/ClientSMTP.h"

namespace {
// Raises the system's message when the wake signal could not be made, so the constructor fails
// rather than watching no descriptor.
int Descripteur(const Reveil& signal) {
    if (signal.CodeErreur() != 0)
        throw Erreur(MessageSysteme(signal.CodeErreur()));
    return signal.Descripteur();
}
} // namespace

void CouperCanal(ClientSMTP& client) {
    client.Canal().VerifierDeconnexion(false, false);
    client.Canal().Fermer();
}

QString TexteErreur(const std::exception& e) {
    const auto* erreur = dynamic_cast<const Erreur*>(&e);
    return erreur ? erreur->Message() : QString::fromLocal8Bit(e.what());
}

std::function<void(EcouteurCampagne&)>
ErreurPour(std::exception_ptr erreur, void (EcouteurCampagne::*cible)(const std::exception&)) {
    return [erreur, cible](EcouteurCampagne& e) {
        try {
            // Rethrown to recover the std::exception the listener's member takes; anything not
            // derived from it is dropped.
            std::rethrow_exception(erreur);
        } catch (const std::exception& x) {
            (e.*cible)(x);
        } catch (...) {
        }
    };
}

// `signal` is declared before `notificateur`, so it exists when its descriptor is read here.
DeroulementCampagne::DeroulementCampagne()
    : notificateur(std::make_unique<QSocketNotifier>(Descripteur(signal), QSocketNotifier::Read)) {}

DeroulementCampagne::~DeroulementCampagne() {
    // The notifier goes before the descriptor it watches.
    notificateur.reset();
}

void DeroulementCampagne::Publier(std::function<void(EcouteurCampagne&)> evenement) {
    bool reveiller = false;
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        // Only the first event of a pending batch writes the signal; later ones join the wake
        // already written.
        reveiller = evenements_.empty();
        evenements_.push_back(std::move(evenement));
    }
    if (reveiller)
        signal.Signaler();
}

std::function<void(EcouteurCampagne&)> DeroulementCampagne::Suivant() {
    const std::lock_guard<std::mutex> garde(verrou_);
    if (evenements_.empty())
        return {};
    auto evenement = std::move(evenements_.front());
    evenements_.pop_front();
    return evenement;
}
