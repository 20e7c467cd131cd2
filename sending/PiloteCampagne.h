#pragma once
// The pilot of one campaign, on its own thread: the only owner of the scheduler (Ordonnanceur)
// and of the record. It gives each connection its next order, takes their outcomes by message,
// watches each connection's time limits and turns a stop or a close into what each connection
// must do. It tells the listener through the run (DeroulementCampagne).
#include "sending/BoiteLettres.h"
#include "sending/ConnexionCampagne.h"
#include "sending/CourrierCampagne.h"
#include "sending/DeroulementCampagne.h"
#include "sending/MoteurCampagne.h"
#include "sending/Ordonnanceur.h"

#include <optional>
#include <vector>

class PiloteCampagne : public Ordonnanceur::Sortie {
public:
    PiloteCampagne(const MoteurCampagne::Limites& limites, const Horloge& horloge,
                   DeroulementCampagne& deroulement, RegistreCampagne* registre);

    // Where the connections and the caller's thread write to the pilot.
    BoiteLettres<CourrierPilote>& Boite() { return boite_; }
    // The scheduler is made once the connections are.
    void Preparer(const QStringList& adresses, const Ordonnanceur::Historique& historique,
                  std::vector<ConnexionCampagne*> connexions);
    // The whole campaign, until every connection has had its last order.
    void Conduire();
    // Read once Conduire has returned.
    FinCampagne Fin() const { return fin_; }
    const QString& Motif() const { return motif_; }

    void Publier(std::function<void(EcouteurCampagne&)> evenement) override;
    void Consigner(const std::function<void(RegistreCampagne&)>& ecriture) override;

private:
    using Moment = std::chrono::steady_clock::time_point;
    static constexpr Moment kJamais = Moment::max();
    enum class Issue { Connecte, Interrompue, Session, Echec };

    // What the pilot knows of one connection: the order under way, and its own state.
    struct Voie {
        enum class Etat { Repos, Connexion, Envoi, Conclusion, Adieu, Finie };
        ConnexionCampagne* connexion = nullptr;
        Etat etat = Etat::Repos;
        // It has opened once; it is open now.
        bool ouverte = false;
        bool connectee = false;
        int surConnexion = 0;
        // When the pilot closes the channel of the order under way.
        Moment echeance = kJamais;
        bool delaiDepasse = false;
        // The item taken, waiting for its date or under way.
        std::optional<Ordonnanceur::Depart> depart;
        // The item whose message's end is held, to leave with the next message's commands,
        // and its number.
        std::optional<Ordonnanceur::Depart> tenu;
        int numeroTenu = 0;
        int numero = 0;
        // The try of the message under way is on record; its stop has been told.
        bool essaiConsigne = false;
        bool arretSignale = false;
        // The message under way is cut before its end for no fault of its own (a stop while
        // it travelled behind a held end, a campaign already ended): it goes back to the list
        // untold.
        bool aRendre = false;
        // The goodbye under way is the connection's last.
        bool derniere = false;
    };

    void Piloter();
    bool Interrompu() const { return d_.Interrompu(); }
    // The next order of a connection at rest, if it has one now: a held message's end is
    // read at once unless the next message leaves now.
    void Decider(Voie& v);
    void Choisir(Voie& v);
    void Traiter(const CourrierPilote& courrier);
    // Outcomes of a connection's orders.
    void Connexion(Voie& v, const CourrierPilote& c);
    void Demarrer(Voie& v, Issue issue, const QString& motif);
    void Rejoindre(Voie& v, Issue issue, const QString& motif);
    void Envoi(Voie& v, const CourrierPilote& c);
    void Conclu(Voie& v, const CourrierPilote& c);
    // A connection whose message or held end has its outcome: at rest, its certificate, fall-back
    // and loss taken in.
    void Reposer(Voie& v, const CourrierPilote& c);
    // The connection's client gave up grouped commands: every connection does from now on.
    void Repli(const QString& note);
    void Essai(Voie& v);
    void Adieu(Voie& v, const CourrierPilote& c);
    // Orders.
    void Connecter(Voie& v, bool reprise);
    void Expedier(Voie& v);
    void Conclure(Voie& v);
    // A goodbye; `derniere`: the connection's work is over, else it opens again later.
    void Quitter(Voie& v, bool derniere);
    void Finir(Voie& v);
    void Perdre(Voie& v);
    void Epingler(const QString& empreinte);
    // A stop or a close seen: messages under way are cut or their reply waited for, a
    // connection under way is dropped.
    void Interrompre(bool fermeture);
    // Closes what has passed its limit.
    void Surveiller();
    // The pilot looks again no later than this date (Horloge::Date), or this moment.
    void Revoir(qint64 date);
    void Revoir(Moment moment);

    const MoteurCampagne::Limites& limites_;
    const Horloge& horloge_;
    DeroulementCampagne& d_;
    // None once a call has failed.
    RegistreCampagne* registre_;
    BoiteLettres<CourrierPilote> boite_;
    std::optional<Ordonnanceur> o_;
    std::vector<Voie> voies_;
    // The certificate pinned during this campaign, for the connections that open after.
    QString empreinte_;
    // Connections open now.
    int ouvertes_ = 0;
    // The first connection succeeded: the others may open.
    bool demarree_ = false;
    // Grouped commands were given up.
    bool repli_ = false;
    // How long the pilot sleeps at most before it looks again.
    std::chrono::milliseconds sommeil_{0};
    FinCampagne fin_ = FinCampagne::Terminee;
    QString motif_;
};
