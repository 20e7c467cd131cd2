/*
 * Sorts the readings of returned messages into counters, unsubscribe and complaint lists, and
 * per-campaign lists of addresses. Ajouter takes each Retour: other kinds only raise a counter or
 * join a list, while each failed or delayed recipient of a notification is matched to a sent
 * campaign and filed as temporary, definitive, unavailable or refused. Addresses are compared by
 * Desinscrits::Cle, so each appears at most once in a campaign's list. Definitifs and Demandes
 * read the result; RetirerDefinitifs drops handled addresses, and the campaigns left empty with
 * them.
 */
#include "returns/BilanRetours.h"

#include "lists/Desinscrits.h"
#include "returns/SuiviIndisponibles.h"

#include <QSet>

namespace {
// The entry of that address in `liste`, or nothing.
AdresseEnRetour* Chercher(QList<AdresseEnRetour>& liste, const QString& cle) {
    for (AdresseEnRetour& a : liste)
        if (Desinscrits::Cle(a.adresse) == cle)
            return &a;
    return nullptr;
}

void Retirer(QList<AdresseEnRetour>& liste, const QString& cle) {
    liste.removeIf([&](const AdresseEnRetour& a) { return Desinscrits::Cle(a.adresse) == cle; });
}

// In `liste` once, the later news replacing the earlier.
void Placer(QList<AdresseEnRetour>& liste, const AdresseEnRetour& entree, const QString& cle) {
    if (AdresseEnRetour* deja = Chercher(liste, cle))
        *deja = entree;
    else
        liste << entree;
}

void AjouterUneFois(QStringList& liste, const QString& adresse) {
    if (!adresse.isEmpty() && !liste.contains(adresse, Qt::CaseInsensitive))
        liste << adresse;
}

void Refuser(RetoursCampagne& c, const DestinataireNotifie& d) {
    // Refusals are grouped by Sisimai's reason or, without one, by status: two recipients refused
    // "5.7.1" with no reason share one RefusEnvoi, which keeps the first one's diagnostic.
    const QString genre = d.Raison.isEmpty() ? d.Statut : d.Raison;
    for (RefusEnvoi& r : c.refus)
        if ((r.raison.isEmpty() ? r.statut : r.raison) == genre) {
            AjouterUneFois(r.destinataires, d.Adresse);
            return;
        }
    c.refus << RefusEnvoi{d.Raison, d.Statut, d.Diagnostic, {d.Adresse}};
}
} // namespace

RetoursCampagne& BilanRetours::Campagne(const CampagnesEnvoyees::Campagne& campagne) {
    // A campaign is known by its start, list and subject together; the first news of a new one
    // appends its entry.
    for (RetoursCampagne& c : campagnes)
        if (c.campagne.debut == campagne.debut && c.campagne.liste == campagne.liste &&
            c.campagne.sujet == campagne.sujet)
            return c;
    campagnes << RetoursCampagne{.campagne = campagne};
    return campagnes.last();
}

void BilanRetours::Ajouter(const Retour& retour, const CampagnesEnvoyees& envoyees,
                           SuiviIndisponibles* suivi) {
    switch (retour.Genre) {
    case GenreRetour::ReponseAutomatique:
        ++reponsesAutomatiques;
        return;
    case GenreRetour::Autre:
        ++autres;
        return;
    case GenreRetour::Desinscription:
        AjouterUneFois(desinscriptions, retour.Demandeur);
        return;
    case GenreRetour::Plainte:
        AjouterUneFois(plaintes, retour.Demandeur);
        return;
    case GenreRetour::Notification:
        break;
    }
    // Set once a recipient matches a sent campaign; a notification about none of them counts among
    // the others.
    bool notre = false;
    for (const DestinataireNotifie& d : retour.Destinataires) {
        // Only failures, delays and 4xx statuses matter: a "delivered" block with "2.0.0" is
        // skipped.
        if (!d.Echec() && !d.Temporaire())
            continue;
        const int i = envoyees.Trouver(retour.IdentifiantOrigine, d.Adresse);
        if (i < 0)
            continue;
        notre = true;
        RetoursCampagne& c = Campagne(envoyees.Lire(i));
        const QString cle = Desinscrits::Cle(d.Adresse);
        AdresseEnRetour entree{d.Adresse, d.Statut, d.Diagnostic, d.Raison};
        if (!d.Echec()) {
            // A delay after the failure itself tells nothing more.
            if (!Chercher(c.definitifs, cle) && !Chercher(c.indisponibles, cle))
                Placer(c.temporaires, entree, cle);
            continue;
        }
        // The failure ends the delays announced before it.
        Retirer(c.temporaires, cle);
        switch (d.Nature()) {
        case NatureEchec::AdresseMorte:
            // A dead address outranks an earlier unavailability in the same campaign.
            Retirer(c.indisponibles, cle);
            Placer(c.definitifs, entree, cle);
            break;
        case NatureEchec::Indisponible:
            // Already definitive in this campaign: a later unavailability changes nothing.
            if (Chercher(c.definitifs, cle))
                break;
            // The series number comes from suivi->Ajouter; without a suivi it is 1.
            entree.serie =
                suivi ? suivi->Ajouter(d.Adresse, c.campagne.debut, envoyees.Envois(d.Adresse)) : 1;
            Placer(c.indisponibles, entree, cle);
            break;
        case NatureEchec::RefusEnvoi:
            Refuser(c, d);
            break;
        }
    }
    if (!notre)
        ++autres;
}

void BilanRetours::RetirerDefinitifs(const QStringList& adresses) {
    QSet<QString> cles;
    for (const QString& a : adresses)
        cles.insert(Desinscrits::Cle(a));
    const auto traitee = [&](const AdresseEnRetour& a) {
        return cles.contains(Desinscrits::Cle(a.adresse));
    };
    for (RetoursCampagne& c : campagnes) {
        c.definitifs.removeIf(traitee);
        // Taken out of its list, an address unavailable before is no longer news.
        c.indisponibles.removeIf(traitee);
    }
    // Campaigns that Vide() reports empty are dropped.
    campagnes.removeIf([](const RetoursCampagne& c) { return c.Vide(); });
}

QStringList BilanRetours::Definitifs() const {
    QStringList adresses;
    for (const RetoursCampagne& c : campagnes) {
        for (const AdresseEnRetour& a : c.definitifs)
            AjouterUneFois(adresses, a.adresse);
        for (const AdresseEnRetour& a : c.indisponibles)
            if (a.serie >= kSerieProposee)
                AjouterUneFois(adresses, a.adresse);
    }
    return adresses;
}

QStringList BilanRetours::Demandes() const {
    QStringList adresses;
    // Unsubscribe requests come first, then complaints; someone who did both appears once,
    // whatever the case of the letters.
    for (const QString& a : desinscriptions + plaintes)
        AjouterUneFois(adresses, a);
    return adresses;
}
