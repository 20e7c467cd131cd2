#pragma once
// One connection of a campaign, on its own worker: it connects, asks the scheduler for the next
// item, sends it, tells the outcome, and says goodbye at the end; it waits (a pace, a pause, a
// server gone away) asleep on the campaign's condition, never spinning.
#include "sending/DeroulementCampagne.h"

class ConnexionCampagne {
public:
    ConnexionCampagne(DeroulementCampagne& d, VoieCampagne& v);
    // The whole life of the connection; returns when it has nothing more to do.
    void Parcourir();

private:
    using Verrou = DeroulementCampagne::Verrou;
    enum class Issue { Connecte, Interrompue, Session, Echec };

    // The first connection of the campaign, or one of the others once it has succeeded.
    bool Demarrer(Verrou& l);
    Issue Ouvrir(Verrou& l, bool reprise, QString& motif);
    // The connection opened again after it was lost; false when this connection stops.
    bool Rejoindre(Verrou& l);
    // Waits for the end of a pause (a quota, a server away); false on a stop or a close.
    bool Patienter(Verrou& l);
    // Sleeps a little toward the first item due for a new try, or moves the items due to the
    // items to do; false on a stop or a close.
    bool AttendreReprise(Verrou& l);
    // Until `date` on the campaign's clock; false on a stop or a close.
    bool AttendreDate(Verrou& l, qint64 date);
    // One message; a stop or a close during it is handled by the caller's thread.
    void Envoyer(Verrou& l, bool sonde);
    void Adieu(Verrou& l, bool silencieux);
    void EpinglerCertificat();
    // The connection is given up (lost, or ended by this side).
    void Perdre();

    DeroulementCampagne& d_;
    VoieCampagne& v_;
    Ordonnanceur& o_;
    bool connectee_ = false;
};
