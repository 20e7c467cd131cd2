// What the pilot does with the outcome of each order it gave, with a stop or a close, and with
// the time limits of the orders under way.
#include "sending/PiloteCampagne.h"

#include <algorithm>

using std::chrono::milliseconds;

void PiloteCampagne::Connexion(Voie& v, const CourrierPilote& c) {
    v.etat = Voie::Etat::Repos;
    v.echeance = kJamais;
    // A connection past its limit, or cut by a stop or a close, has no words of the server.
    const bool coupee = std::exchange(v.delaiDepasse, false) || Interrompu();
    Issue issue = Issue::Echec;
    QString motif;
    if (c.connecte && !coupee) {
        Epingler(c.empreinte);
        issue = Issue::Connecte;
    } else {
        CouperCanal(v.connexion->Client());
        if (d_.arret)
            issue = Issue::Interrompue;
        else if (!coupee && !c.refus.isEmpty()) {
            issue = Issue::Session;
            motif = c.refus;
        } else
            motif = coupee ? QString() : c.erreur.trimmed();
    }
    if (v.ouverte)
        Rejoindre(v, issue, motif);
    else
        Demarrer(v, issue, motif);
}

void PiloteCampagne::Demarrer(Voie& v, Issue issue, const QString& motif) {
    Ordonnanceur& o = *o_;
    if (issue == Issue::Connecte) {
        v.ouverte = v.connectee = true;
        ++ouvertes_;
        if (demarree_)
            return;
        demarree_ = true;
        Consigner([](RegistreCampagne& r) { r.Ouvrir(); });
        Publier([](EcouteurCampagne& e) { e.Connecte(); });
        Publier([n = o.Nombre()](EcouteurCampagne& e) { e.DebutEnvois(n); });
        o.Retrouver();
        // Items an earlier run deferred wait for their date.
        if (!o.RienEnAttente())
            o.SignalerAttente();
        return;
    }
    // One the server turns away once the first is open is left out: the others go on.
    if (demarree_)
        return Finir(v);
    switch (issue) {
    case Issue::Interrompue:
        o.Arreter(FinCampagne::ConnexionAnnulee, motif);
        break;
    case Issue::Session:
        o.Arreter(FinCampagne::SessionRefusee, motif);
        break;
    case Issue::Echec:
        // A resumed campaign whose server was away when it stopped goes on waiting for it.
        if (!o.Absent())
            o.Arreter(FinCampagne::Injoignable, motif);
        else
            o.Absenter(motif.isEmpty() ? MoteurCampagne::TexteInjoignable() : motif);
        break;
    case Issue::Connecte:
        break;
    }
}

void PiloteCampagne::Rejoindre(Voie& v, Issue issue, const QString& motif) {
    switch (issue) {
    case Issue::Connecte:
        v.connectee = true;
        v.surConnexion = 0;
        ++ouvertes_;
        o_->Retrouver();
        return;
    case Issue::Session:
        // Every later address would fail the same way (and each refused login counts against
        // the user at the server): the campaign ends here.
        o_->Arreter(FinCampagne::SessionRefusee, motif);
        return;
    case Issue::Interrompue:
        return;
    case Issue::Echec:
        // The other connections go on without this one.
        if (ouvertes_ > 0)
            return Quitter(v, true);
        // The server is away: the campaign waits for it, every address keeps its place.
        o_->Absenter(motif.isEmpty() ? MoteurCampagne::TexteInjoignable() : motif);
        return;
    }
}

void PiloteCampagne::Reposer(Voie& v, const CourrierPilote& c) {
    v.etat = Voie::Etat::Repos;
    v.echeance = kJamais;
    Epingler(c.empreinte);
    Repli(c.repli);
    if (c.perdue)
        Perdre(v);
}

void PiloteCampagne::Envoi(Voie& v, const CourrierPilote& c) {
    ++v.surConnexion;
    const Ordonnanceur::Depart depart = *v.depart;
    v.depart.reset();
    Reposer(v, c);
    // Its end leaves with the next message's commands; its outcome comes then (Conclu).
    if (c.tenu) {
        v.tenu = depart;
        v.numeroTenu = v.numero;
        return;
    }
    // Cut before its own end could leave, by a stop while the end before it was awaited or by
    // the campaign's end: it goes back to the list untold, as had it not started.
    if (v.aRendre && !v.essaiConsigne && !c.resultat.accepte)
        return o_->Rendre(depart);
    o_->Conclure(depart, c.resultat, v.essaiConsigne, Interrompu());
}

void PiloteCampagne::Conclu(Voie& v, const CourrierPilote& c) {
    const Ordonnanceur::Depart depart = *v.tenu;
    v.tenu.reset();
    // Read on its own order; else with the next message, whose outcome follows and tells the
    // connection's state.
    if (v.etat == Voie::Etat::Conclusion)
        Reposer(v, c);
    // A held message's try was on record before its end was held.
    o_->Conclure(depart, c.resultat, true, Interrompu());
}

void PiloteCampagne::Repli(const QString& note) {
    if (note.isEmpty() || std::exchange(repli_, true))
        return;
    Publier([note](EcouteurCampagne& e) { e.Repli(note); });
}

void PiloteCampagne::Essai(Voie& v) {
    // A stop seen before the end-of-data line leaves cuts the message: no try on record. So
    // does a campaign already ended by another message's outcome (a refused message, a lost
    // session), which may reach the pilot just before when that message's end was held.
    const bool poursuivre = !d_.arret && !o_->Arrete();
    v.aRendre = v.aRendre || (!d_.arret && o_->Arrete());
    if (poursuivre) {
        v.essaiConsigne = true;
        Consigner([a = o_->Adresse(v.depart->indice)](RegistreCampagne& r) { r.Essai(a); });
    }
    v.connexion->Ordonner({.genre = OrdreConnexion::Genre::Accuser, .poursuivre = poursuivre});
}

void PiloteCampagne::Adieu(Voie& v, const CourrierPilote& c) {
    v.etat = v.derniere ? Voie::Etat::Finie : Voie::Etat::Repos;
    v.echeance = kJamais;
    // A goodbye mid-campaign (a long pause, the per-connection limit) that fails changes nothing.
    if (c.echecAdieu && v.derniere)
        Publier(ErreurPour(c.echecAdieu, &EcouteurCampagne::ErreurDeconnexion));
}

void PiloteCampagne::Interrompre(bool fermeture) {
    const Moment maintenant = horloge_.Maintenant();
    for (Voie& v : voies_) {
        ClientSMTP& client = v.connexion->Client();
        switch (v.etat) {
        case Voie::Etat::Repos:
        case Voie::Etat::Finie:
            break;
        case Voie::Etat::Connexion:
            // Closed without QUIT; the worker blocked in the connection fails by itself.
            CouperCanal(client);
            break;
        case Voie::Etat::Envoi:
            if (!v.arretSignale) {
                v.arretSignale = true;
                // Before its end-of-data line, the message is cut; once that line has left,
                // its reply is waited for, and so is a held end that leaves with its commands.
                const bool derriereTenu = v.tenu.has_value();
                v.aRendre = v.aRendre || derriereTenu;
                const bool finDeDonneesPartie = !client.DemanderArret() || derriereTenu;
                // The message whose outcome is awaited: the held one, when there is one.
                if (d_.arret)
                    Publier([numero = v.tenu ? v.numeroTenu : v.numero, nombre = o_->Nombre()](
                                EcouteurCampagne& e) { e.ArretEnCours(numero, nombre); });
                v.echeance = maintenant + (finDeDonneesPartie ? limites_.reponseFinDeDonnees
                                           : fermeture        ? milliseconds(0)
                                                              : limites_.finEnvoiArrete);
            } else if (fermeture && !client.FinDeDonneesPartie() && !v.tenu)
                v.echeance = maintenant;
            break;
        case Voie::Etat::Conclusion:
            v.echeance = std::min(v.echeance, maintenant + limites_.reponseFinDeDonnees);
            break;
        case Voie::Etat::Adieu:
            // A server slow to say goodbye is left without waiting long after a stop, and not
            // at all when the window closes.
            v.echeance = std::min(
                v.echeance, maintenant + (fermeture ? milliseconds(0) : limites_.finEnvoiArrete));
            break;
        }
    }
}

void PiloteCampagne::Surveiller() {
    const Moment maintenant = horloge_.Maintenant();
    for (Voie& v : voies_) {
        if (v.echeance == kJamais)
            continue;
        if (v.echeance > maintenant) {
            Revoir(v.echeance);
            continue;
        }
        v.echeance = kJamais;
        ClientSMTP& client = v.connexion->Client();
        if (v.etat == Voie::Etat::Connexion) {
            v.delaiDepasse = true;
            CouperCanal(client);
        } else
            client.Canal().Fermer();
    }
}
