#pragma once
// Whose fault a failed delivery is, from Sisimai's reason, or from the enhanced status code when
// the reason says too little (or is unknown: a notification read without Sisimai). Only a dead
// address is the address's fault for good; a mailbox full or an account suspended may mend; a
// block, a filter or a policy is the sending's problem, never the address's.
#include <QString>

enum class NatureEchec {
    // Unknown user or domain, a domain that takes no mail, an address that moved.
    AdresseMorte,
    // Mailbox full, account suspended, delays that expired, a failure no one explained.
    Indisponible,
    // Blocklists, spam and content filters, policy, the sender's authentication, too many
    // connections, a message too big: the sender or the message was refused.
    RefusEnvoi,
};

// `raison`: Sisimai's reason in lower case, or empty; `statut`: "5.1.1", or empty.
NatureEchec NatureDe(const QString& raison, const QString& statut);

// What the user reads for a reason: "Boîte pleine"; empty for a reason of no known kind.
QString LibelleRaison(const QString& raison);
