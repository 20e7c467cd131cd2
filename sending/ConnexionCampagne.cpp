#include "sending/ConnexionCampagne.h"

#include "mail/ErreurSession.h"
#include "mail/LectureAdresses.h"
#include "sending/EnvoiUnitaire.h"

#include <algorithm>

using std::chrono::milliseconds;

namespace {
// The longest sleep of a worker between two looks at the clock and the stop: a clock that a
// test moves is seen at once.
constexpr milliseconds kTranche{100};
// A pause longer than this closes the connection until it ends.
constexpr qint64 kPauseSansConnexion = 60'000;
} // namespace

ConnexionCampagne::ConnexionCampagne(DeroulementCampagne& d, VoieCampagne& v)
    : d_(d), v_(v), o_(*d.ordonnanceur) {}

void ConnexionCampagne::Parcourir() {
    Verrou l(d_.verrou);
    if (!Demarrer(l))
        return;
    connectee_ = true;
    while (!o_.Arrete() && !d_.Interrompu()) {
        if (o_.RienAEssayer()) {
            if (o_.RienEnAttente()) {
                if (o_.EnCours() == 0)
                    break;
                // Another connection's message may come back for a new try.
                d_.reveil.wait_for(l, kTranche);
            } else if (!AttendreReprise(l))
                break;
            continue;
        }
        // One message at a time tries whether the server's quota has come back.
        const bool sonde = o_.SondeDue(connectee_);
        if (!sonde && o_.FinAttente(connectee_) > d_.horloge.Date()) {
            if (!Patienter(l))
                break;
            continue;
        }
        if (!connectee_) {
            if (!Rejoindre(l))
                break;
            continue;
        }
        Envoyer(l, sonde);
    }
    if (connectee_)
        --d_.ouvertes;
    Adieu(l, false);
    d_.reveil.notify_all();
}

bool ConnexionCampagne::Patienter(Verrou& l) {
    // A long pause is no reason to keep the server's connection: it is said goodbye.
    if (connectee_ && o_.FinAttente(connectee_) - d_.horloge.Date() > kPauseSansConnexion) {
        Adieu(l, true);
        Perdre();
    }
    // The end is read again at each look: "Reprendre maintenant" or a probe may bring it
    // forward.
    while (d_.horloge.Date() < o_.FinAttente(connectee_)) {
        if (d_.Interrompu() || o_.Arrete())
            return false;
        d_.reveil.wait_for(l,
                           std::clamp(milliseconds(o_.FinAttente(connectee_) - d_.horloge.Date()),
                                      milliseconds(1), kTranche));
    }
    o_.FinDAttente();
    return !d_.Interrompu();
}

bool ConnexionCampagne::Demarrer(Verrou& l) {
    QString motif;
    if (&v_ != d_.voies.front().get()) {
        // The others open once the first has succeeded, with the certificate it pinned.
        d_.reveil.wait(l, [&] { return d_.demarree || o_.Arrete() || d_.Interrompu(); });
        if (!d_.demarree || o_.Arrete() || d_.Interrompu())
            return false;
        v_.client->EmpreinteConnue = d_.voies.front()->client->EmpreinteConnue;
        // One the server turns away is left out: the others go on.
        if (Ouvrir(l, false, motif) != Issue::Connecte)
            return false;
        ++d_.ouvertes;
        return true;
    }
    switch (Ouvrir(l, false, motif)) {
    case Issue::Connecte:
        d_.Consigner([](RegistreCampagne& r) { r.Ouvrir(); });
        d_.Publier([](EcouteurCampagne& e) { e.Connecte(); });
        d_.Publier([n = o_.Nombre()](EcouteurCampagne& e) { e.DebutEnvois(n); });
        // Items an earlier run deferred wait for their date.
        if (!o_.RienEnAttente())
            o_.SignalerAttente();
        d_.demarree = true;
        ++d_.ouvertes;
        d_.reveil.notify_all();
        return true;
    case Issue::Interrompue:
        o_.Arreter(FinCampagne::ConnexionAnnulee, motif);
        break;
    case Issue::Session:
        o_.Arreter(FinCampagne::SessionRefusee, motif);
        break;
    case Issue::Echec:
        o_.Arreter(FinCampagne::Injoignable, motif);
        break;
    }
    d_.reveil.notify_all();
    return false;
}

ConnexionCampagne::Issue ConnexionCampagne::Ouvrir(Verrou& l, bool reprise, QString& motif) {
    if (d_.Interrompu())
        return d_.arret ? Issue::Interrompue : Issue::Echec;
    v_.etat = VoieCampagne::Etat::Connexion;
    v_.delaiDepasse = false;
    v_.echeance = d_.horloge.Maintenant() + d_.limites.connexion;
    d_.Reveiller();
    l.unlock();
    QString refus;
    QString erreur;
    bool connecte = false;
    try {
        // A connection the server dropped or ended with 421: closed without QUIT.
        if (reprise)
            v_.client->Deconnecter(false);
        v_.client->Connecter();
        connecte = true;
    } catch (const ErreurSession& e) {
        refus = e.Message();
    } catch (const std::exception& e) {
        erreur = TexteErreur(e);
    }
    l.lock();
    v_.etat = VoieCampagne::Etat::Repos;
    v_.echeance = kJamais;
    // A connection past its limit, or cut by a stop or a close, has no words of the server.
    const bool coupee = v_.delaiDepasse || d_.Interrompu();
    if (connecte && !coupee) {
        EpinglerCertificat();
        return Issue::Connecte;
    }
    CouperCanal(*v_.client);
    if (d_.arret)
        return Issue::Interrompue;
    if (!coupee && !refus.isEmpty()) {
        motif = refus;
        return Issue::Session;
    }
    motif = coupee ? QString() : erreur.trimmed();
    return Issue::Echec;
}

bool ConnexionCampagne::Rejoindre(Verrou& l) {
    QString raison;
    switch (Ouvrir(l, true, raison)) {
    case Issue::Connecte:
        connectee_ = true;
        v_.surConnexion = 0;
        ++d_.ouvertes;
        o_.Retrouver();
        return true;
    case Issue::Session:
        // Every later address would fail the same way (and each refused login counts against
        // the user at the server): the campaign ends here.
        o_.Arreter(FinCampagne::SessionRefusee, raison);
        return false;
    case Issue::Interrompue:
        return false;
    case Issue::Echec:
        // The other connections go on without this one.
        if (d_.ouvertes > 0)
            return false;
        // The server is away: the campaign waits for it, every address keeps its place.
        const bool attendre =
            o_.Absenter(raison.isEmpty() ? MoteurCampagne::TexteInjoignable() : raison);
        d_.reveil.notify_all();
        return attendre;
    }
    return false;
}

void ConnexionCampagne::Envoyer(Verrou& l, bool sonde) {
    const Ordonnanceur::Depart depart = o_.Prendre(sonde);
    if (depart.quota) {
        d_.reveil.notify_all();
        return;
    }
    const QString adresse = o_.Adresse(depart.indice);
    l.unlock();
    QString erreurAdresse;
    try {
        LireListeAdresses(adresse, v_.message.Destinataires);
    } catch (const std::exception& e) {
        erreurAdresse = TexteErreur(e);
    }
    l.lock();
    if (!erreurAdresse.isEmpty()) {
        o_.Illisible(depart, erreurAdresse);
        d_.reveil.notify_all();
        return;
    }
    if (!AttendreDate(l, depart.date) || d_.Interrompu() || o_.Arrete()) {
        o_.Rendre(depart);
        d_.reveil.notify_all();
        return;
    }
    v_.etat = VoieCampagne::Etat::Envoi;
    v_.numero = o_.Faits() + o_.EnCours();
    v_.adresse = adresse;
    v_.essaiConsigne = false;
    v_.arretSignale = false;
    l.unlock();
    const ResultatEnvoi r = EnvoiUnitaire(*v_.client, v_.message, adresse);
    ++v_.surConnexion;
    l.lock();
    v_.etat = VoieCampagne::Etat::Repos;
    v_.echeance = kJamais;
    EpinglerCertificat();
    // A connection that is gone, or ended by the server, is opened again for the next item.
    bool perdue = r.code == 421;
    try {
        perdue = perdue || !v_.client->Canal().EstConnecte();
    } catch (const std::exception&) {
        perdue = true;
    }
    if (perdue)
        Perdre();
    // Enough messages on this connection for the user's setting: QUIT, and a new one for the
    // next item. A goodbye that fails mid-campaign changes nothing.
    else if (d_.limites.messagesParConnexion > 0 &&
             v_.surConnexion >= d_.limites.messagesParConnexion && !d_.Interrompu()) {
        Adieu(l, true);
        Perdre();
    }
    o_.Conclure(depart, r, v_.essaiConsigne, d_.Interrompu());
    d_.reveil.notify_all();
}

void ConnexionCampagne::Perdre() {
    connectee_ = false;
    --d_.ouvertes;
}

void ConnexionCampagne::Adieu(Verrou& l, bool silencieux) {
    v_.etat = VoieCampagne::Etat::Adieu;
    v_.echeance = d_.abandon ? d_.horloge.Maintenant()
                  : d_.arret ? d_.horloge.Maintenant() + d_.limites.finEnvoiArrete
                             : kJamais;
    if (v_.echeance != kJamais)
        d_.Reveiller();
    l.unlock();
    std::exception_ptr erreur;
    try {
        v_.client->Deconnecter(true);
    } catch (...) {
        erreur = std::current_exception();
    }
    l.lock();
    v_.etat = VoieCampagne::Etat::Repos;
    v_.echeance = kJamais;
    if (erreur && !silencieux)
        d_.Publier(ErreurPour(erreur, &EcouteurCampagne::ErreurDeconnexion));
}

void ConnexionCampagne::EpinglerCertificat() {
    const QString empreinte = v_.client->PrendreEmpreinteAEpingler();
    if (empreinte.isEmpty())
        return;
    v_.client->EmpreinteConnue = empreinte;
    d_.Publier([hote = v_.client->Hote, port = v_.client->Port, empreinte](EcouteurCampagne& e) {
        e.EmpreinteAEpingler(hote, port, empreinte);
    });
}

bool ConnexionCampagne::AttendreDate(Verrou& l, qint64 date) {
    while (d_.horloge.Date() < date) {
        if (d_.Interrompu() || o_.Arrete())
            return false;
        d_.reveil.wait_for(
            l, std::clamp(milliseconds(date - d_.horloge.Date()), milliseconds(1), kTranche));
    }
    return !d_.Interrompu();
}

bool ConnexionCampagne::AttendreReprise(Verrou& l) {
    const Horloge::Instant prochaine = o_.ProchaineEcheance();
    const Horloge::Instant maintenant = d_.horloge.Maintenant();
    if (maintenant < prochaine) {
        // A short sleep, then the caller looks again: another connection may have given back
        // an item meanwhile.
        d_.reveil.wait_for(
            l, std::clamp(std::chrono::duration_cast<milliseconds>(prochaine - maintenant),
                          milliseconds(1), kTranche));
        return !d_.Interrompu();
    }
    o_.Echus();
    d_.reveil.notify_all();
    return true;
}
