#pragma once
// The messages of a campaign's threads: what the pilot (PiloteCampagne) orders a connection
// (ConnexionCampagne) to do, and what a connection or the caller's thread tells the pilot.
#include "sending/ResultatEnvoi.h"

#include <QString>
#include <exception>

struct OrdreConnexion {
    enum class Genre {
        // Opens the connection; `reprise`: one lost before, closed first without QUIT.
        Connecter,
        // Sends the message to `adresse`, the list item. Its end may stay held, to leave with
        // the next message's commands (Envoi with `tenu`).
        Envoyer,
        // Reads the reply to the held message's end now: no next message leaves at once.
        Conclure,
        // Says goodbye; `derniere`: the connection's work is over, its worker ends after it.
        Quitter,
        // The try is on record (or, `poursuivre` false, a stop came first): the end-of-data
        // line may leave.
        Accuser,
        // Nothing more to do: the worker ends (and a message waiting for its Accuser is cut).
        Finir,
    };
    Genre genre;
    bool reprise = false;
    // The certificate pinned by the first connection, for the others.
    QString empreinte = {};
    QString adresse = {};
    bool derniere = false;
    bool poursuivre = true;
    // Envoyer: the server mishandled grouped commands on another connection of the campaign.
    bool sansGroupement = false;
};

struct CourrierPilote {
    enum class Genre {
        // From a connection (`voie`): the outcomes of its orders.
        Connexion,
        Essai,
        Illisible,
        Envoi,
        // The held message's outcome (before the outcome of the message that followed it).
        Conclu,
        Adieu,
        // From the caller's thread: a stop confirmed by the user, the window closing, a pause
        // cut short.
        Arret,
        Abandon,
        Reprendre,
    };
    Genre genre;
    int voie = -1;
    // Connexion: it succeeded; else the server's refusal of the session (`refus`) or the
    // error met (`erreur`). Illisible: why the item cannot be read as addresses.
    bool connecte = false;
    QString refus = {};
    QString erreur = {};
    // Envoi, Conclu: the outcome, and whether the connection is gone (dropped, ended by the
    // server). Envoi with `tenu`: the message's end is held, its outcome comes as Conclu.
    ResultatEnvoi resultat = {};
    bool perdue = false;
    bool tenu = false;
    // Envoi, Conclu: why the client gave up grouping commands, once.
    QString repli = {};
    // Connexion, Envoi: a certificate trusted on its first use, to pin.
    QString empreinte = {};
    // Adieu: the goodbye failed.
    std::exception_ptr echecAdieu = {};
};
