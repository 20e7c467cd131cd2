/*
 * Runs one whole reading of the mailbox. The Sisimai process is started first. Every message
 * LectureBoite delivers goes through Reconnaitre, whose callback adds the result to `bilan`.
 * Terminer then drains the process. Only after that are the bilan, the unavailability count and
 * the reading state written, in that order.
 */
#include "returns/ReleveRetours.h"

#include "returns/EtatReleve.h"
#include "returns/FichierBilan.h"
#include "returns/ReconnaissanceRetour.h"
#include "returns/SuiviIndisponibles.h"

namespace ReleveRetours {

QString AdresseMailto(const QString& desinscription) {
    const QString prefixe = QStringLiteral("mailto:");
    if (!desinscription.startsWith(prefixe, Qt::CaseInsensitive))
        return {};
    return desinscription.mid(prefixe.size()).section(u'?', 0, 0).trimmed();
}

Releve Relever(const ServeurIMAP& serveur, const QString& repertoire, const QString& desinscription,
               const QString& scriptSisimai, BilanRetours& bilan,
               const LectureBoite::Progression& progression) {
    const CampagnesEnvoyees envoyees(repertoire);
    SuiviIndisponibles suivi(repertoire);
    const QString adresse = AdresseMailto(desinscription);
    Releve r;
    ProcessusSisimai sisimai(scriptSisimai);
    r.sisimai = sisimai.Version();
    const LectureBoite::Resultat lu = LectureBoite::Lire(
        serveur, EtatReleve::Lire(repertoire, serveur),
        [&](qint64, const QByteArray& message) {
            // The inner callback captures `bilan`, `envoyees` and `suivi` by reference. It may run
            // during a later message or inside Terminer, and both happen while these locals are
            // still alive.
            Reconnaitre(sisimai, message, adresse,
                        [&](const Retour& retour) { bilan.Ajouter(retour, envoyees, &suivi); });
        },
        progression);
    // Without this call, the messages still inside the helper would never reach `bilan` before it
    // is written.
    sisimai.Terminer();
    // The findings are kept before the position moves past them: a stop between the two
    // reads them again, never loses them.
    FichierBilan::Ecrire(repertoire, bilan);
    suivi.Enregistrer();
    EtatReleve::Ecrire(repertoire, serveur, lu.etat);
    r.empreinteAEpingler = lu.empreinteAEpingler;
    r.lus = lu.lus;
    r.interrompu = lu.interrompu;
    return r;
}

} // namespace ReleveRetours
