/*
 * Prepares a campaign message for per-item copies. PreparerChamps reads the subject and text parts
 * into shared templates once, and only when one of them holds "{{". Personnaliser then rewrites
 * the subject and the part bodies that hold fields with each item's values.
 */
#include "mail/PersonnalisationMessage.h"

#include "mail/MessageCourriel.h"

namespace {
LieuChamps LieuPartie(const PartieTexte& partie) {
    return partie.TypeContenu == QLatin1String("text/html") ? LieuChamps::Page
                                                            : LieuChamps::TexteAlternatif;
}
} // namespace

void PreparerChamps(MessageCourriel& message, const QString& desinscription) {
    // Cleared first, so a message whose fields were removed does not keep its old templates.
    message.Champs.reset();
    bool champs = ContientChamps({message.Objet});
    for (const PartieTexte& p : message.Parties)
        champs = champs || ContientChamps(p.Corps);
    if (!champs)
        return;
    std::vector<ModeleChamps> parties;
    parties.reserve(message.Parties.size());
    // Every part gets a template, even one without fields, so parties keeps the same indexes as
    // message.Parties, which Personnaliser relies on.
    for (const PartieTexte& p : message.Parties)
        parties.emplace_back(p.Corps, LieuPartie(p), desinscription);
    ModeleChamps sujet({message.Objet}, LieuChamps::Sujet, desinscription);
    message.Champs = std::make_shared<const ModelesMessage>(
        ModelesMessage{std::move(sujet), std::move(parties)});
}

void Personnaliser(MessageCourriel& message, const ValeursChamps& valeurs) {
    if (!message.Champs)
        return;
    const ModelesMessage& m = *message.Champs;
    if (!m.sujet.SansChamps())
        message.Objet = m.sujet.Remplir(valeurs).join(QString());
    for (qsizetype i = 0; i < message.Parties.size(); ++i)
        if (!m.parties[static_cast<size_t>(i)].SansChamps())
            message.Parties[i].Corps = m.parties[static_cast<size_t>(i)].Remplir(valeurs);
}
