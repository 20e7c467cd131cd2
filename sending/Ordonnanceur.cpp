#include "sending/Ordonnanceur.h"

#include <algorithm>

using std::chrono::milliseconds;

namespace {
// Connections lost in a row before the server counts as gone away.
constexpr int kPertesAvantAbsence = 3;
} // namespace

Ordonnanceur::Ordonnanceur(const Reglages& reglages, QStringList adresses,
                           const Historique& historique, const Horloge& horloge, Sortie& sortie)
    : reglages_(reglages), adresses_(std::move(adresses)), horloge_(horloge), sortie_(sortie),
      plan_(int(adresses_.size()), reglages.reprises), cadenceur_(reglages.cadence) {
    for (const qint64 date : historique.envois)
        cadenceur_.AjouterHistorique(date);
    cadenceur_.ReprendreAllure(historique.allure);
    cadenceur_.Suspendre(historique.pause);
    Sonder();
    absence_.depuis = historique.absence;
    // What an earlier run had deferred waits until its date, its tries counted.
    for (int i = 0; i < Nombre() && !historique.differees.isEmpty(); ++i) {
        const auto it = historique.differees.constFind(adresses_[i]);
        if (it == historique.differees.cend())
            continue;
        const milliseconds reste(std::max<qint64>(0, it->echeance - horloge_.Date()));
        plan_.Reporter(i, it->essais, horloge_.Maintenant() + reste,
                       {.adresse = adresses_[i],
                        .message = it->message,
                        .verdict = Verdict::ReessayerAdresse,
                        .code = it->code,
                        .codeEtendu = it->codeEtendu});
    }
}

void Ordonnanceur::Arreter(FinCampagne fin, const QString& motif) {
    if (Arrete())
        return;
    fin_ = fin;
    motif_ = motif;
}

void Ordonnanceur::Echus() {
    plan_.Echus(horloge_.Maintenant());
    SignalerAttente();
}

void Ordonnanceur::SignalerAttente() {
    const int n = int(plan_.Attentes().size());
    const milliseconds dans =
        n == 0 ? milliseconds(0)
               : std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(
                                               plan_.ProchaineEcheance() - horloge_.Maintenant()));
    sortie_.Publier([n, dans](EcouteurCampagne& e) { e.AttenteReprise(n, dans); });
}

Ordonnanceur::Depart Ordonnanceur::Prendre(bool sonde) {
    const qint64 maintenant = horloge_.Date();
    const int i = plan_.Prendre();
    ++enCours_;
    if (sonde) {
        sonde_ = maintenant + reglages_.sondeQuota.count();
        return {i, maintenant, false};
    }
    // The pace and the quotas, whichever connection sends.
    const Cadenceur::Depart d = cadenceur_.Reserver(maintenant);
    const Depart depart{i, d.date, d.quota};
    if (d.quota) {
        Rendre(depart);
        Pause(d.date);
    }
    return depart;
}

void Ordonnanceur::Rendre(const Depart& depart) {
    cadenceur_.Rendre(depart.date);
    plan_.Remettre(depart.indice);
    --enCours_;
}

void Ordonnanceur::Illisible(const Depart& depart, const QString& erreur) {
    cadenceur_.Rendre(depart.date);
    --enCours_;
    sortie_.Publier([erreur, adresse = Adresse(depart.indice)](EcouteurCampagne& e) {
        e.ErreurEnvoi(erreur, adresse);
    });
    Arreter(FinCampagne::Erreur, {});
}

void Ordonnanceur::Conclure(const Depart& depart, const ResultatEnvoi& r, bool essaiConsigne,
                            bool coupe) {
    const int i = depart.indice;
    --enCours_;
    if (r.verdict != Verdict::Accepte)
        cadenceur_.Rendre(depart.date);
    Verdict verdict = r.verdict;
    if (r.enSerie && !coupe) {
        std::vector<Disjoncteur::Membre> sortis;
        if (disjoncteur_.Refus(i, r, sortis)) {
            // The same refusal for several addresses in a row: the sender or the message is
            // refused, not they. Those held go back to the queue, in the list's order.
            for (auto it = sortis.rbegin(); it != sortis.rend(); ++it)
                if (std::erase(retenus_, it->indice) > 0)
                    plan_.Remettre(it->indice);
            verdict = r.code / 100 == 4 ? Verdict::Ralentir : Verdict::Arreter;
        } else {
            Liberer(std::move(sortis));
            if (verdict == Verdict::RefuseAdresse) {
                // Held until the run breaks or trips, pending meanwhile.
                retenus_.push_back(i);
                Temporaire(r, essaiConsigne);
                return;
            }
        }
    }
    const auto remettre = [&] {
        Temporaire(r, essaiConsigne);
        plan_.Remettre(i);
    };
    const qint64 maintenant = horloge_.Date();
    // A message cut by a stop or a close is told as not sent, never tried again.
    const bool perdu = verdict == Verdict::SessionPerdue || verdict == Verdict::ReessayerAdresse;
    switch (coupe && perdu ? Verdict::RefuseAdresse : verdict) {
    case Verdict::Accepte:
        Retrouver();
        // A probe the server took: its quota is back.
        if (pause_ > maintenant)
            LeverPause();
        cadenceur_.Accepte(maintenant);
        Liberer(disjoncteur_.Rompre());
        Terminer(r);
        break;
    case Verdict::RefuseAdresse:
    case Verdict::IssueInconnue:
        Terminer(r);
        break;
    case Verdict::ReessayerAdresse:
        Differer(i, r);
        break;
    case Verdict::Ralentir:
        remettre();
        if (cadenceur_.Ralentir(maintenant, depart.date)) {
            const double allure = cadenceur_.Allure();
            sortie_.Consigner([allure](RegistreCampagne& x) { x.Allure(allure); });
            sortie_.Publier([allure](EcouteurCampagne& e) { e.Ralentissement(allure); });
        }
        break;
    case Verdict::Quota:
        remettre();
        // The server gave no date: a day after this first refusal.
        if (cadenceur_.SuspenduJusqua() <= maintenant) {
            cadenceur_.Suspendre(maintenant + Cadenceur::kJour);
            Pause(maintenant + Cadenceur::kJour);
            Sonder();
        }
        break;
    case Verdict::SessionPerdue:
        // A server that keeps dropping the connection is as good as away: the campaign waits
        // for it, no address is at fault.
        remettre();
        if (++pertes_ > kPertesAvantAbsence) {
            pertes_ = 0;
            Absenter(r.message);
        }
        break;
    case Verdict::Inconnu:
        remettre();
        Arreter(FinCampagne::Erreur, r.message.trimmed());
        break;
    case Verdict::Arreter:
        remettre();
        Arreter(FinCampagne::SessionRefusee,
                QString(r.message).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed());
        break;
    }
}

void Ordonnanceur::Clore(FinCampagne fin) {
    if (fin == FinCampagne::ServeurAbsent)
        return;
    for (const auto& a : plan_.Attentes())
        sortie_.Consigner([&a](RegistreCampagne& r) { r.Resultat(a.dernier); });
    if (fin == FinCampagne::Terminee)
        Liberer(disjoncteur_.Rompre());
    for (const auto& a : plan_.Attentes())
        sortie_.Publier([r = a.dernier](EcouteurCampagne& e) { e.Resultat(r); });
}

void Ordonnanceur::Temporaire(const ResultatEnvoi& r, bool essaiConsigne) {
    // A try on record without an outcome would read as a message perhaps received.
    if (essaiConsigne)
        sortie_.Consigner([&r](RegistreCampagne& x) { x.Temporaire(r); });
}

void Ordonnanceur::Liberer(std::vector<Disjoncteur::Membre> membres) {
    for (const auto& m : membres)
        if (std::erase(retenus_, m.indice) > 0)
            Terminer(m.resultat);
}

void Ordonnanceur::Terminer(const ResultatEnvoi& r) {
    sortie_.Consigner([&r](RegistreCampagne& x) { x.Resultat(r); });
    sortie_.Publier([r](EcouteurCampagne& e) { e.Resultat(r); });
    sortie_.Publier(
        [faits = ++faits_, n = Nombre()](EcouteurCampagne& e) { e.Progression(faits, n); });
}

void Ordonnanceur::Differer(int i, const ResultatEnvoi& r) {
    // A temporary outcome waits for its next try while tries are left; else it is final.
    if (!plan_.Differer(i, r, horloge_.Maintenant())) {
        Terminer(r);
        return;
    }
    const int essais = plan_.Essais(i);
    const qint64 echeance =
        horloge_.Date() + std::chrono::duration_cast<milliseconds>(
                              plan_.Attentes().back().echeance - horloge_.Maintenant())
                              .count();
    sortie_.Consigner([&](RegistreCampagne& x) { x.Differe(r, essais, echeance); });
    SignalerAttente();
}
