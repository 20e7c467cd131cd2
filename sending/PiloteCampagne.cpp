#include "sending/PiloteCampagne.h"

#include <algorithm>

using std::chrono::milliseconds;

namespace {
// The longest the pilot sleeps before it looks again: a clock that a test moves is seen soon.
constexpr milliseconds kTranche{100};
// A pause longer than this closes the connection until it ends.
constexpr qint64 kPauseSansConnexion = 60'000;
} // namespace

PiloteCampagne::PiloteCampagne(const MoteurCampagne::Limites& limites, const Horloge& horloge,
                               DeroulementCampagne& deroulement, RegistreCampagne* registre)
    : limites_(limites), horloge_(horloge), d_(deroulement), registre_(registre) {}

void PiloteCampagne::Preparer(const QStringList& adresses,
                              const Ordonnanceur::Historique& historique,
                              std::vector<ConnexionCampagne*> connexions) {
    o_.emplace(Ordonnanceur::Reglages{{limites_.reprises, limites_.grisees, limites_.griseesMax},
                                      {limites_.messagesParMinute, limites_.messagesParHeure,
                                       limites_.messagesParJour},
                                      limites_.absence,
                                      limites_.absenceMax,
                                      limites_.sondeQuota},
               adresses, historique, horloge_, *this);
    for (ConnexionCampagne* c : connexions)
        voies_.emplace_back().connexion = c;
}

void PiloteCampagne::Publier(std::function<void(EcouteurCampagne&)> evenement) {
    d_.Publier(std::move(evenement));
}

void PiloteCampagne::Consigner(const std::function<void(RegistreCampagne&)>& ecriture) {
    if (!registre_)
        return;
    try {
        ecriture(*registre_);
    } catch (...) {
        // The sending matters more than its record: it goes on without it.
        registre_ = nullptr;
        Publier(ErreurPour(std::current_exception(), &EcouteurCampagne::ErreurRegistre));
    }
}

void PiloteCampagne::Conduire() {
    try {
        Piloter();
    } catch (const std::exception& e) {
        // Nothing the pilot does is meant to fail: should it, every connection is cut and
        // ended, and the campaign ends with the error, its addresses left to a resume.
        d_.abandon = true;
        for (Voie& v : voies_) {
            CouperCanal(v.connexion->Client());
            v.connexion->Ordonner({.genre = OrdreConnexion::Genre::Finir, .poursuivre = false});
        }
        fin_ = FinCampagne::Erreur;
        motif_ = TexteErreur(e);
    }
}

void PiloteCampagne::Piloter() {
    const auto finies = [this] {
        return std::all_of(voies_.begin(), voies_.end(),
                           [](const Voie& v) { return v.etat == Voie::Etat::Finie; });
    };
    for (;;) {
        sommeil_ = kTranche;
        for (Voie& v : voies_)
            if (v.etat == Voie::Etat::Repos)
                Decider(v);
        Surveiller();
        if (finies())
            break;
        for (const CourrierPilote& c : boite_.Relever(sommeil_))
            Traiter(c);
    }
    fin_ = o_->Fin();
    if (Interrompu() && fin_ == FinCampagne::Terminee)
        fin_ = d_.arret ? (demarree_ ? FinCampagne::Stoppee : FinCampagne::ConnexionAnnulee)
                        : FinCampagne::Fermeture;
    if (demarree_)
        o_->Clore(fin_);
    motif_ = o_->Motif();
}

void PiloteCampagne::Decider(Voie& v) {
    Choisir(v);
    if (v.etat == Voie::Etat::Repos && v.tenu)
        Conclure(v);
}

void PiloteCampagne::Choisir(Voie& v) {
    Ordonnanceur& o = *o_;
    if (!v.ouverte) {
        if (o.Arrete() || Interrompu())
            return Finir(v);
        // The others open once the first has succeeded; the first waits for the server that
        // was away when a resumed campaign met it.
        if (&v != &voies_.front())
            return demarree_ ? Connecter(v, false) : void();
        if (o.FinAttente(false) > horloge_.Date())
            return Revoir(o.FinAttente(false));
        return Connecter(v, false);
    }
    for (;;) {
        if (v.depart) {
            if (Interrompu() || o.Arrete()) {
                o.Rendre(*v.depart);
                v.depart.reset();
                continue;
            }
            if (horloge_.Date() < v.depart->date)
                return Revoir(v.depart->date);
            return Expedier(v);
        }
        if (o.Arrete() || Interrompu())
            return Quitter(v, true);
        // Enough messages on this connection for the user's setting: QUIT, and a new one for
        // the next item.
        if (v.connectee && limites_.messagesParConnexion > 0 &&
            v.surConnexion >= limites_.messagesParConnexion)
            return Quitter(v, false);
        if (o.RienAEssayer()) {
            // Another connection's message may come back for a new try.
            if (o.RienEnAttente())
                return o.EnCours() == 0 ? Quitter(v, true) : void();
            if (horloge_.Maintenant() < o.ProchaineEcheance())
                return Revoir(o.ProchaineEcheance());
            o.Echus();
            continue;
        }
        // One message at a time tries whether the server's quota has come back.
        const bool sonde = o.SondeDue(v.connectee);
        const qint64 finAttente = o.FinAttente(v.connectee);
        if (!sonde && finAttente > horloge_.Date()) {
            // A long pause is no reason to keep the server's connection.
            if (v.connectee && finAttente - horloge_.Date() > kPauseSansConnexion) {
                return Quitter(v, false);
            }
            // The end is read again at each look: "Reprendre maintenant" or a probe may bring
            // it forward.
            return Revoir(finAttente);
        }
        o.FinDAttente();
        if (!v.connectee)
            return Connecter(v, true);
        const Ordonnanceur::Depart depart = o.Prendre(sonde);
        if (!depart.quota)
            v.depart = depart;
    }
}

void PiloteCampagne::Traiter(const CourrierPilote& c) {
    switch (c.genre) {
    case CourrierPilote::Genre::Connexion:
        return Connexion(voies_[c.voie], c);
    case CourrierPilote::Genre::Essai:
        return Essai(voies_[c.voie]);
    case CourrierPilote::Genre::Illisible: {
        Voie& v = voies_[c.voie];
        v.etat = Voie::Etat::Repos;
        o_->Illisible(*v.depart, c.erreur);
        v.depart.reset();
        return;
    }
    case CourrierPilote::Genre::Envoi:
        return Envoi(voies_[c.voie], c);
    case CourrierPilote::Genre::Conclu:
        return Conclu(voies_[c.voie], c);
    case CourrierPilote::Genre::Adieu:
        return Adieu(voies_[c.voie], c);
    case CourrierPilote::Genre::Arret:
        return Interrompre(false);
    case CourrierPilote::Genre::Abandon:
        return Interrompre(true);
    case CourrierPilote::Genre::Reprendre:
        return o_->ReprendreMaintenant();
    }
}

void PiloteCampagne::Connecter(Voie& v, bool reprise) {
    v.etat = Voie::Etat::Connexion;
    v.delaiDepasse = false;
    v.echeance = horloge_.Maintenant() + limites_.connexion;
    v.connexion->Ordonner(
        {.genre = OrdreConnexion::Genre::Connecter, .reprise = reprise, .empreinte = empreinte_});
}

void PiloteCampagne::Expedier(Voie& v) {
    v.etat = Voie::Etat::Envoi;
    v.numero = o_->Faits() + o_->EnCours();
    v.essaiConsigne = false;
    v.arretSignale = false;
    v.aRendre = false;
    v.connexion->Ordonner({.genre = OrdreConnexion::Genre::Envoyer,
                           .adresse = o_->Adresse(v.depart->indice),
                           .sansGroupement = repli_});
}

void PiloteCampagne::Conclure(Voie& v) {
    v.etat = Voie::Etat::Conclusion;
    // Its end is on its way as the end of a message already is: after a stop or a close, its
    // reply is waited for no longer than such an end's.
    v.echeance = Interrompu() ? horloge_.Maintenant() + limites_.reponseFinDeDonnees : kJamais;
    v.connexion->Ordonner({.genre = OrdreConnexion::Genre::Conclure});
}

void PiloteCampagne::Quitter(Voie& v, bool derniere) {
    // The held message's outcome first; the goodbye follows once it is known.
    if (v.tenu)
        return Conclure(v);
    if (v.connectee)
        Perdre(v);
    v.etat = Voie::Etat::Adieu;
    v.derniere = derniere;
    const Moment maintenant = horloge_.Maintenant();
    v.echeance = d_.abandon ? maintenant
                 : d_.arret ? maintenant + limites_.finEnvoiArrete
                            : kJamais;
    v.connexion->Ordonner({.genre = OrdreConnexion::Genre::Quitter, .derniere = derniere});
}

void PiloteCampagne::Finir(Voie& v) {
    v.etat = Voie::Etat::Finie;
    v.connexion->Ordonner({.genre = OrdreConnexion::Genre::Finir, .poursuivre = false});
}

void PiloteCampagne::Perdre(Voie& v) {
    v.connectee = false;
    --ouvertes_;
}

void PiloteCampagne::Epingler(const QString& empreinte) {
    if (empreinte.isEmpty())
        return;
    empreinte_ = empreinte;
    const ClientSMTP& client = voies_.front().connexion->Client();
    Publier([hote = client.Hote, port = client.Port, empreinte](EcouteurCampagne& e) {
        e.EmpreinteAEpingler(hote, port, empreinte);
    });
}

void PiloteCampagne::Revoir(qint64 date) {
    sommeil_ = std::min(sommeil_, std::max(milliseconds(1), milliseconds(date - horloge_.Date())));
}

void PiloteCampagne::Revoir(Moment moment) {
    sommeil_ = std::min(sommeil_, std::max(milliseconds(1), std::chrono::ceil<milliseconds>(
                                                                moment - horloge_.Maintenant())));
}
