/*
 * Merges what GMime read of a message with what Sisimai found, and sends each message either to
 * Sisimai or past it. In the merge, a complaint wins at once. Otherwise every recipient Sisimai
 * reports as failing becomes an entry of a notification. A vacation reply counts only when nothing
 * else was found. In every other case GMime's reading is returned unchanged. The routing overload
 * stores GMime's reading inside the callback, so the merge happens only when ProcessusSisimai
 * answers, and always in the order the messages were handed over.
 */
#include "returns/ReconnaissanceRetour.h"

#include "lists/Desinscrits.h"
#include "returns/IdentifiantMessage.h"

namespace {
// The address as the notification wrote it, when GMime read it there: Sisimai gives it in lower
// case, the list may not.
QString Orthographe(const Retour& lu, const QString& adresse) {
    // Addresses are compared by their Desinscrits::Cle key, not by their text. When no notified
    // recipient has the same key, Sisimai's spelling is kept.
    const QString cle = Desinscrits::Cle(adresse);
    for (const DestinataireNotifie& d : lu.Destinataires)
        if (Desinscrits::Cle(d.Adresse) == cle)
            return d.Adresse;
    return adresse;
}
} // namespace

Retour Reconnaitre(const Retour& lu, const QList<ResultatSisimai>& sisimai) {
    Retour r;
    bool vacances = false;
    for (const ResultatSisimai& s : sisimai) {
        // A complaint returns at once. The Retour holds only the complainant and the original ID,
        // and any failed recipients gathered before it are dropped.
        if (s.raison == QLatin1String("feedback")) {
            r.Genre = GenreRetour::Plainte;
            r.Demandeur = s.destinataire;
            r.IdentifiantOrigine = IdentifiantSansChevrons(s.identifiantOrigine);
            return r;
        }
        if (s.raison == QLatin1String("vacation")) {
            vacances = true;
            continue;
        }
        // Recipients Sisimai marks as delivered, and results that name no recipient, add nothing.
        if (s.raison == QLatin1String("delivered") || s.destinataire.isEmpty())
            continue;
        // A plain-text bounce says no action: it tells of a failure.
        r.Destinataires.append({Orthographe(lu, s.destinataire),
                                s.action.isEmpty() ? QStringLiteral("failed") : s.action, s.statut,
                                s.diagnostic, s.raison});
        // The first non-empty original ID among the failed recipients wins. GMime's ID is used
        // only when none of them had one.
        if (r.IdentifiantOrigine.isEmpty())
            r.IdentifiantOrigine = IdentifiantSansChevrons(s.identifiantOrigine);
    }
    if (!r.Destinataires.isEmpty()) {
        r.Genre = GenreRetour::Notification;
        if (r.IdentifiantOrigine.isEmpty())
            r.IdentifiantOrigine = lu.IdentifiantOrigine;
        return r;
    }
    // A vacation reason does not turn GMime's unsubscribe request into an automatic reply: the
    // request is kept as GMime read it.
    if (vacances && lu.Genre != GenreRetour::Desinscription) {
        r.Genre = GenreRetour::ReponseAutomatique;
        return r;
    }
    return lu;
}

void Reconnaitre(ProcessusSisimai& sisimai, const QByteArray& message,
                 const QString& adresseDesinscription, std::function<void(const Retour&)> fin) {
    Retour lu = AnalyserRetour(message, adresseDesinscription);
    // This is read before `lu` is moved into the lambda, because after the move `lu` can no longer
    // be used.
    const bool personne = lu.DUnePersonne;
    auto reconnu = [lu = std::move(lu), fin = std::move(fin)](
                       const QList<ResultatSisimai>& trouve) { fin(Reconnaitre(lu, trouve)); };
    if (personne)
        sisimai.Passer(std::move(reconnu));
    else
        sisimai.Analyser(message, std::move(reconnu));
}
