#pragma once
// What one run of a campaign shares between the caller's thread (MoteurCampagne) and its
// connections' workers (ConnexionCampagne), under its lock: the scheduler, each connection's
// state, the events waiting for the listener, the record.
#include "mail/ClientSMTP.h"
#include "mail/MessageCourriel.h"
#include "sending/MoteurCampagne.h"
#include "sending/Ordonnanceur.h"
#include "sending/Travailleur.h"

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using MomentCampagne = std::chrono::steady_clock::time_point;
inline constexpr MomentCampagne kJamais = MomentCampagne::max();

// Closed without QUIT; a worker blocked in it fails by itself.
void CouperCanal(ClientSMTP& client);
// The error's text for the user.
QString TexteErreur(const std::exception& e);
// An error met on a worker, told to the listener's `cible` on the caller's thread.
std::function<void(EcouteurCampagne&)>
ErreurPour(std::exception_ptr erreur, void (EcouteurCampagne::*cible)(const std::exception&));

// One connection of the campaign: its client, its copy of the message, its worker.
struct VoieCampagne {
    enum class Etat { Repos, Connexion, Envoi, Adieu };

    ClientSMTP* client = nullptr;
    std::unique_ptr<ClientSMTP> propre;
    MessageCourriel message;
    // The worker's own.
    int surConnexion = 0;
    // Under the lock.
    Etat etat = Etat::Repos;
    // When the caller's thread closes the channel of the step under way.
    MomentCampagne echeance = kJamais;
    bool delaiDepasse = false;
    // The message under way, and whether its stop has been told.
    int numero = 0;
    QString adresse;
    // The try of the message under way is on record (its end of data was about to leave).
    bool essaiConsigne = false;
    bool arretSignale = false;
    // Last: it ends before what it uses goes.
    Travailleur travailleur;
};

struct DeroulementCampagne : Ordonnanceur::Sortie {
    using Verrou = std::unique_lock<std::mutex>;

    DeroulementCampagne(const MoteurCampagne::Limites& limites, const Horloge& horloge)
        : limites(limites), horloge(horloge) {}

    // Under the lock: an event for the listener, told from the caller's event loop.
    void Publier(std::function<void(EcouteurCampagne&)> evenement) override;
    // Under the lock: one call of the record, which a failure ends.
    void Consigner(const std::function<void(RegistreCampagne&)>& ecriture) override;
    // Asks the caller's thread to look again.
    void Reveiller() const;
    bool Interrompu() const { return arret || abandon; }

    const MoteurCampagne::Limites limites;
    const Horloge& horloge;
    std::mutex verrou;
    std::condition_variable reveil;
    // A stop confirmed by the user; the window closing.
    std::atomic<bool> arret{false};
    std::atomic<bool> abandon{false};
    // Written by a connection when events wait or its worker ends; a notifier of the caller's
    // thread hands them over from its event loop.
    int signal = -1;
    std::unique_ptr<QSocketNotifier> notificateur;
    QTimer cadence;
    QTimer minuteur;
    // Every worker has ended: the end is on its way.
    bool finie = false;
    EcouteurCampagne* ecouteur = nullptr;
    // None once a call has failed.
    RegistreCampagne* registre = nullptr;
    // The listener's error: the campaign ends with it.
    std::exception_ptr erreurEcouteur;
    std::vector<std::unique_ptr<VoieCampagne>> voies;
    std::deque<std::function<void(EcouteurCampagne&)>> evenements;
    std::optional<Ordonnanceur> ordonnanceur;
    // Connections open now.
    int ouvertes = 0;
    // The first connection succeeded: the others may open.
    bool demarree = false;
};
