#pragma once
// What a reading of the mailbox found, by campaign, each failure where its fault belongs: the
// dead addresses (proposed for removal), the addresses unavailable for now (proposed only once
// they failed so for kSerieProposee campaigns in a row), the delays a server still retries, and
// the refusals of the sending itself (never an address's fault: said once per campaign with the
// servers' words and how many recipients they touched). Then the unsubscribe requests and the
// complaints (both for the never-write-again list), how many automatic replies were passed
// over. A notification tied to no campaign of ours is left alone.
#include "returns/AnalyseRetour.h"
#include "returns/CampagnesEnvoyees.h"

class SuiviIndisponibles;

struct AdresseEnRetour {
    QString adresse;
    // "5.1.1".
    QString statut;
    QString diagnostic;
    // Sisimai's reason, or empty.
    QString raison = {};
    // Unavailable: in how many campaigns in a row it failed so, this one the last.
    int serie = 0;
};

// One kind of refusal of the sending in one campaign.
struct RefusEnvoi {
    QString raison;
    QString statut;
    // The servers' words, as the first of them wrote them.
    QString diagnostic;
    QStringList destinataires;
};

struct RetoursCampagne {
    CampagnesEnvoyees::Campagne campagne;
    // The dead addresses.
    QList<AdresseEnRetour> definitifs = {};
    QList<AdresseEnRetour> indisponibles = {};
    // Delays: the server still tries.
    QList<AdresseEnRetour> temporaires = {};
    QList<RefusEnvoi> refus = {};

    bool Vide() const {
        return definitifs.isEmpty() && indisponibles.isEmpty() && temporaires.isEmpty() &&
               refus.isEmpty();
    }
};

class BilanRetours {
public:
    // An address unavailable in so many campaigns in a row is proposed for removal.
    static constexpr int kSerieProposee = 3;

    // Campaigns in the order of their first return.
    QList<RetoursCampagne> campagnes;
    // The requesters' addresses, each once.
    QStringList desinscriptions;
    // The recipients who complained (ARF), each once.
    QStringList plaintes;
    int reponsesAutomatiques = 0;
    // Messages left alone: neither ours nor automatic.
    int autres = 0;

    // `suivi`: where the unavailable addresses are counted across campaigns (may be null: then
    // each counts for its campaign alone).
    void Ajouter(const Retour& retour, const CampagnesEnvoyees& envoyees,
                 SuiviIndisponibles* suivi = nullptr);
    // Every address proposed for removal, of every campaign, each once: the dead ones and those
    // unavailable kSerieProposee campaigns in a row.
    QStringList Definitifs() const;
    // The addresses never to write to again: requests and complaints, each once.
    QStringList Demandes() const;

    // Takes out these addresses (proposals handled), in every campaign.
    void RetirerDefinitifs(const QStringList& adresses);

private:
    RetoursCampagne& Campagne(const CampagnesEnvoyees::Campagne& campagne);
};
