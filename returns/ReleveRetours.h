#pragma once
// "Relever les retours" without the window: reads what came to the mailbox since the last
// reading, recognises each message (GMime, and Sisimai in its helper process while the mailbox
// is still being read), ties it to its campaign, counts the unavailable addresses across
// campaigns, and remembers where it stopped. Meant for a thread of its own: it touches nothing
// the window holds.
#include "returns/BilanRetours.h"
#include "returns/LectureBoite.h"

namespace ReleveRetours {

struct Releve {
    QString empreinteAEpingler;
    int lus = 0;
    bool interrompu = false;
    // Sisimai's version when it read the messages; empty when it could not be started (then
    // only the standard notifications, RFC 3464, are understood).
    QString sisimai;
};

// The address of the unsubscribe setting when it is a "mailto:", else empty.
QString AdresseMailto(const QString& desinscription);

// `repertoire`: the folder of the lists, where the journals and the reading state are;
// `scriptSisimai`: ProcessusSisimai's script (empty: none). What is found is added to `bilan`,
// which is kept in its file (FichierBilan), with the count of the unavailable addresses
// (SuiviIndisponibles), before the reading position. Raises what LectureBoite::Lire raises,
// and FichierTexte's Erreur for the files beside the lists.
Releve Relever(const ServeurIMAP& serveur, const QString& repertoire, const QString& desinscription,
               const QString& scriptSisimai, BilanRetours& bilan,
               const LectureBoite::Progression& progression);

} // namespace ReleveRetours
