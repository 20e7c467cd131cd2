#pragma once
#include "mail/ClientSMTP.h"
#include "sending/ResultatEnvoi.h"

// Sends the message on the worker; no failure leaves here: the result holds the address being
// sent to, the error's text, the server's codes and whose fault it is (ClasserReponse).
// With FinMessage::Differee the message may stay open (client.FinEnAttente()): its result is
// then not yet known, and the one returned must not be recorded; it comes from ResultatIssue
// (after the next message, with client.PrendreIssueEnAttente()) or from FinUnitaire.
ResultatEnvoi EnvoiUnitaire(ClientSMTP& client, MessageCourriel& message,
                            const QString& adresseEnCours, FinMessage fin = FinMessage::Attendue);

// The result of the open message whose reply the client read later, judged as EnvoiUnitaire
// would have judged it.
ResultatEnvoi ResultatIssue(ClientSMTP& client, const IssueMessage& issue,
                            const QString& adresseEnAttente);

// Reads the open message's reply now (ClientSMTP::TerminerEnAttente) and gives its result.
ResultatEnvoi FinUnitaire(ClientSMTP& client, const QString& adresseEnAttente);
