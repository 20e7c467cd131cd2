#pragma once
// The outcome of a message whose final reply was read after Envoyer had returned (its end left
// with the next message's commands): what Envoyer would have raised or returned for it.
#include "mail/EtapeSMTP.h"
#include "mail/ReponseSMTP.h"

#include <exception>

struct IssueMessage {
    // Null: the server accepted the message, with `Reponse`.
    std::exception_ptr Erreur;
    // The reply read for the message's end (a refusal's too); empty when none came.
    ReponseSMTP Reponse;
    // Always the end of data: only the reply to the end was left unread.
    EtapeSMTP Etape = EtapeSMTP::FinDonnees;
    // The end had left (or was bound to leave) when the reply was awaited.
    bool FinDeDonneesPartie = true;
    // The message's Message-ID.
    QString Identifiant;
};
