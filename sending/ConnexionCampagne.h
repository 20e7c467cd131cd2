#pragma once
// One connection of a campaign, on its own worker, with its own client and its own copy of the
// message: it does what the pilot (PiloteCampagne) orders, one order at a time (connect, send
// one message, say goodbye), and tells the pilot each outcome. It shares nothing with the other
// connections; it sleeps on its mailbox between two orders.
#include "mail/ClientSMTP.h"
#include "mail/MessageCourriel.h"
#include "sending/BoiteLettres.h"
#include "sending/CourrierCampagne.h"
#include "sending/Travailleur.h"

#include <atomic>
#include <memory>

class ConnexionCampagne {
public:
    // `propre`: the connection's own client; none: `client`, the caller's, used by this one
    // connection. `arret`: a stop confirmed by the user, read as the message's blocks leave.
    ConnexionCampagne(int voie, ClientSMTP& client, std::unique_ptr<ClientSMTP> propre,
                      const MessageCourriel& message, BoiteLettres<CourrierPilote>& pilote,
                      const std::atomic<bool>& arret);
    // Waits for its worker, which has had its last order.
    ~ConnexionCampagne();
    ConnexionCampagne(const ConnexionCampagne&) = delete;
    ConnexionCampagne& operator=(const ConnexionCampagne&) = delete;

    // Starts the worker; `apres` runs on it once it has ended.
    void Lancer(std::function<void()> apres);
    void Ordonner(OrdreConnexion ordre) { boite_.Poster(std::move(ordre)); }
    // Until the worker has ended.
    void Attendre() { travailleur_.Arreter(); }
    // For the pilot's limits and stops only: the client's channel may be closed, and its
    // message's stop asked, from another thread.
    ClientSMTP& Client() { return client_; }

private:
    // Every order, until the last one.
    void Parcourir();
    void Connecter(const OrdreConnexion& ordre);
    void Envoyer(const OrdreConnexion& ordre);
    void Conclure();
    // The held message's outcome, its reply read now.
    CourrierPilote Conclusion();
    // Tells the held message's outcome once the client has read it (with the next message's
    // first replies).
    void RendreTenu();
    // Tells the pilot an outcome, with the connection's state after it.
    void Rendre(CourrierPilote compte);
    void Quitter();
    // Raised before the end-of-data line may leave: the pilot puts the try on record first.
    void AvantFinDeDonnees(ClientSMTP& client);
    // A certificate trusted on its first use: kept by this client, told to the pilot.
    QString Epingler();

    const int voie_;
    std::unique_ptr<ClientSMTP> propre_;
    ClientSMTP& client_;
    MessageCourriel message_;
    // The item whose message's end is held (ClientSMTP::FinEnAttente); empty when none is.
    QString tenu_;
    BoiteLettres<CourrierPilote>& pilote_;
    BoiteLettres<OrdreConnexion> boite_;
    const std::atomic<bool>& arret_;
    // Last: it ends before what it uses goes.
    Travailleur travailleur_;
};
