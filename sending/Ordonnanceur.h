#pragma once
// What a campaign sends next and when: the addresses with their due times (PlanAdresses), the
// pace and the quotas (Cadenceur), a run of the same refusal (Disjoncteur), the campaign's
// pauses (a quota, a server gone away) and the reasons it ends. Plain logic on the injected
// clock, without thread or socket: its pilot (PiloteCampagne) alone asks it. What it decides goes
// out through its Sortie, in order: the listener's events and the journal's records.
#include "sending/AdresseDifferee.h"
#include "sending/Cadenceur.h"
#include "sending/Disjoncteur.h"
#include "sending/EcouteurCampagne.h"
#include "sending/Horloge.h"
#include "sending/PlanAdresses.h"
#include "sending/RegistreCampagne.h"

#include <QHash>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

class Ordonnanceur {
public:
    struct Reglages {
        PlanAdresses::Reprises reprises;
        Cadenceur::Limites cadence;
        // Once the server was reached, the waits before each new try of a server gone away
        // (the last one repeats), and how long the campaign waits for it in all.
        std::vector<std::chrono::milliseconds> absence;
        std::chrono::milliseconds absenceMax{0};
        // During a quota's pause, one message tries the server this often (0: never).
        std::chrono::milliseconds sondeQuota{0};
    };

    // What earlier campaigns of the same settings, and the one resumed, leave to this one.
    struct Historique {
        // Dates (Horloge::Date) of the messages accepted within the last day.
        std::vector<qint64> envois;
        // The pace learnt from the server, in messages per minute; 0: none.
        double allure = 0;
        // The end of a pause for the server's quota; 0: none.
        qint64 pause = 0;
        // The list items that wait for a new try, with their schedule.
        QHash<QString, AdresseDifferee> differees;
        // Since when the server was away when the campaign resumed stopped; 0: it was there.
        qint64 absence = 0;
    };

    class Sortie {
    public:
        virtual ~Sortie() = default;
        virtual void Publier(std::function<void(EcouteurCampagne&)> evenement) = 0;
        virtual void Consigner(const std::function<void(RegistreCampagne&)>& ecriture) = 0;
    };

    Ordonnanceur(const Reglages& reglages, QStringList adresses, const Historique& historique,
                 const Horloge& horloge, Sortie& sortie);

    const QString& Adresse(int indice) const { return adresses_[indice]; }
    int Nombre() const { return int(adresses_.size()); }
    // Items done (accepted, refused for good, out of tries), and items taken and not yet done.
    int Faits() const { return faits_; }
    int EnCours() const { return enCours_; }

    // The campaign ends early; the first reason given stands.
    void Arreter(FinCampagne fin, const QString& motif);
    bool Arrete() const { return fin_ != FinCampagne::Terminee; }
    FinCampagne Fin() const { return fin_; }
    const QString& Motif() const { return motif_; }

    // Nothing to try now; nothing waiting for a new try either.
    bool RienAEssayer() const { return plan_.RienAEssayer(); }
    bool RienEnAttente() const { return plan_.Attentes().empty(); }
    // The nearest new try of a deferred item; some item waits.
    Horloge::Instant ProchaineEcheance() const { return plan_.ProchaineEcheance(); }
    // The deferred items due now go to the items to try.
    void Echus();
    // Items an earlier run deferred: told when the sending starts.
    void SignalerAttente();

    // Until when a connection waits before its next message (a quota's pause, a server away);
    // a date in the past: no wait. A connected one waits for a probe's time at most.
    qint64 FinAttente(bool connectee) const;
    // The wait has ended: a quota's pause that is over is lifted.
    void FinDAttente();
    // A message may try whether a quota's pause can end.
    bool SondeDue(bool connectee) const;

    // The next item to try, and when it may start (booked in the pace); with `sonde`, the one
    // message that tries a quota's pause. An item held by a quota is given back and the
    // campaign paused: Depart::quota is then true.
    struct Depart {
        int indice;
        qint64 date;
        bool quota;
    };
    Depart Prendre(bool sonde);
    // The item taken did not leave (a stop, a close, the campaign ending): it is given back.
    void Rendre(const Depart& depart);
    // The item taken cannot be read as addresses: the campaign stops with `erreur`.
    void Illisible(const Depart& depart, const QString& erreur);
    // The outcome of the item taken: whose fault, then told, tried again, slowed down, paused
    // or stopped. `coupe`: a stop or a close cut it.
    void Conclure(const Depart& depart, const ResultatEnvoi& r, bool essaiConsigne, bool coupe);

    // No connection reaches the server: the campaign waits for it; false when it has waited
    // long enough (the campaign ends).
    bool Absenter(const QString& raison);
    // The server answers again.
    void Retrouver();
    // The server has been away since it was last reached (this run or the one resumed).
    bool Absent() const { return absence_.depuis != 0; }
    // The user cuts a pause short: the server is tried at once.
    void ReprendreMaintenant();

    // The campaign is over: the items still waiting for a new try are told with the reply
    // they last had (unless the server stayed away: they are left to a resume), and refusals
    // held by a run that never tripped are final once every address was tried.
    void Clore(FinCampagne fin);

private:
    // An outcome that leaves the item to send: on record when its try is.
    void Temporaire(const ResultatEnvoi& r, bool essaiConsigne);
    void Liberer(std::vector<Disjoncteur::Membre> membres);
    void Pause(qint64 jusqua);
    void LeverPause();
    // A quota's long pause: a message tries the server now and then.
    void Sonder();
    void Terminer(const ResultatEnvoi& r);
    void Differer(int indice, const ResultatEnvoi& r);

    const Reglages reglages_;
    const QStringList adresses_;
    const Horloge& horloge_;
    Sortie& sortie_;
    PlanAdresses plan_;
    Cadenceur cadenceur_;
    Disjoncteur disjoncteur_;
    // Items whose refusal waits to know whether it is one of a run about the sender.
    std::vector<int> retenus_;
    int faits_ = 0;
    int enCours_ = 0;
    // Connections lost in a row, no message accepted between them.
    int pertes_ = 0;
    // A quota's pause: no message starts before this date (0: none), but for one message
    // that tries the server at `sonde_` (0: none).
    qint64 pause_ = 0;
    qint64 sonde_ = 0;
    // The server gone away once reached: since `depuis` (0: it is there); no connection opens
    // before `prochain`; `essais` new tries so far.
    struct {
        qint64 depuis = 0;
        qint64 prochain = 0;
        int essais = 0;
    } absence_;
    FinCampagne fin_ = FinCampagne::Terminee;
    QString motif_;
};
