#include "sending/ConnexionCampagne.h"

#include "commun/Erreur.h"
#include "mail/ErreurSession.h"
#include "mail/LectureAdresses.h"
#include "mail/PersonnalisationMessage.h"
#include "mail/TaillePiecesJointes.h"
#include "sending/DeroulementCampagne.h"
#include "sending/EnvoiUnitaire.h"

ConnexionCampagne::ConnexionCampagne(int voie, ClientSMTP& client,
                                     std::unique_ptr<ClientSMTP> propre,
                                     const MessageCourriel& message,
                                     BoiteLettres<CourrierPilote>& pilote,
                                     const std::atomic<bool>& arret)
    : voie_(voie), propre_(std::move(propre)), client_(propre_ ? *propre_ : client),
      message_(message), pilote_(pilote), arret_(arret) {
    // For every block of a message written: a confirmed stop cuts the message before its
    // end-of-data line; once that line has left, the reply decides.
    client_.SurProgression = [this](ClientSMTP& emetteur, SensTravail, qint64) {
        // The held end's reply came with this message's first replies: told before its text.
        RendreTenu();
        if (arret_ && emetteur.DemanderArret()) {
            emetteur.Canal().VerifierDeconnexion(true, false);
            emetteur.Canal().Fermer();
        }
    };
    client_.AvantFinDeDonnees = [this](ClientSMTP& emetteur) { AvantFinDeDonnees(emetteur); };
}

ConnexionCampagne::~ConnexionCampagne() {
    travailleur_.Arreter();
    client_.SurProgression = nullptr;
    client_.AvantFinDeDonnees = nullptr;
}

void ConnexionCampagne::Lancer(std::function<void()> apres) {
    travailleur_.Lancer([this] { Parcourir(); }, std::move(apres));
}

void ConnexionCampagne::Parcourir() {
    for (;;) {
        const OrdreConnexion ordre = boite_.Prendre();
        switch (ordre.genre) {
        case OrdreConnexion::Genre::Connecter:
            Connecter(ordre);
            break;
        case OrdreConnexion::Genre::Envoyer:
            Envoyer(ordre);
            break;
        case OrdreConnexion::Genre::Conclure:
            Conclure();
            break;
        case OrdreConnexion::Genre::Quitter:
            Quitter();
            if (ordre.derniere)
                return;
            break;
        case OrdreConnexion::Genre::Accuser:
            // Only ever waited for inside a message.
            break;
        case OrdreConnexion::Genre::Finir:
            return;
        }
    }
}

void ConnexionCampagne::Connecter(const OrdreConnexion& ordre) {
    CourrierPilote compte{.genre = CourrierPilote::Genre::Connexion, .voie = voie_};
    if (!ordre.empreinte.isEmpty())
        client_.EmpreinteConnue = ordre.empreinte;
    try {
        // A connection the server dropped or ended with 421: closed without QUIT.
        if (ordre.reprise)
            client_.Deconnecter(false);
        client_.Connecter();
        // Only now is the server's size limit known; a message it would refuse never starts.
        VerifierTaillePieces(message_, client_.Capacites());
        compte.connecte = true;
        compte.empreinte = Epingler();
    } catch (const ErreurSession& e) {
        compte.refus = e.Message();
    } catch (const std::exception& e) {
        compte.erreur = TexteErreur(e);
    }
    if (!compte.connecte)
        CouperCanal(client_);
    pilote_.Poster(std::move(compte));
}

void ConnexionCampagne::Envoyer(const OrdreConnexion& ordre) {
    CourrierPilote compte{.genre = CourrierPilote::Genre::Envoi, .voie = voie_};
    try {
        LireListeAdresses(ordre.adresse, message_.Destinataires);
    } catch (const std::exception& e) {
        compte.genre = CourrierPilote::Genre::Illisible;
        compte.erreur = TexteErreur(e);
        pilote_.Poster(std::move(compte));
        return;
    }
    // Fields greet the item's first address by its name.
    // The item's values are read only for a message that has fields to fill.
    if (message_.Champs)
        Personnaliser(message_, ValeursElement(ordre.adresse));
    if (ordre.sansGroupement)
        client_.Pipelining = false;
    compte.resultat = EnvoiUnitaire(client_, message_, ordre.adresse, FinMessage::Differee);
    RendreTenu();
    // This message failed before any of its bytes left, the one before it still held: that
    // one's outcome is read now, so that outcomes come in the order the messages went.
    if (!tenu_.isEmpty())
        pilote_.Poster(Conclusion());
    // Held: this message's end waits for the next message.
    else if (client_.FinEnAttente()) {
        tenu_ = ordre.adresse;
        compte.tenu = true;
    }
    Rendre(std::move(compte));
}

void ConnexionCampagne::RendreTenu() {
    if (const auto issue = client_.PrendreIssueEnAttente())
        pilote_.Poster({.genre = CourrierPilote::Genre::Conclu,
                        .voie = voie_,
                        .resultat = ResultatIssue(client_, *issue, std::exchange(tenu_, {}))});
}

CourrierPilote ConnexionCampagne::Conclusion() {
    return {.genre = CourrierPilote::Genre::Conclu,
            .voie = voie_,
            .resultat = FinUnitaire(client_, std::exchange(tenu_, {}))};
}

void ConnexionCampagne::Conclure() {
    Rendre(Conclusion());
}

void ConnexionCampagne::Rendre(CourrierPilote compte) {
    // A connection that is gone, or ended by the server, is opened again for the next item.
    compte.perdue = compte.resultat.code == 421;
    try {
        compte.perdue = compte.perdue || !client_.Canal().EstConnecte();
    } catch (const std::exception&) {
        compte.perdue = true;
    }
    compte.empreinte = Epingler();
    compte.repli = client_.PrendreNoteRepli();
    pilote_.Poster(std::move(compte));
}

void ConnexionCampagne::Quitter() {
    CourrierPilote compte{.genre = CourrierPilote::Genre::Adieu, .voie = voie_};
    try {
        client_.Deconnecter(true);
    } catch (...) {
        compte.echecAdieu = std::current_exception();
    }
    pilote_.Poster(std::move(compte));
}

void ConnexionCampagne::AvantFinDeDonnees(ClientSMTP& client) {
    // The held message's reply came before this one's: its outcome is told before this try.
    RendreTenu();
    if (!arret_) {
        // The try goes on record only now, when the message may reach the server: a login
        // refused or a sender deferred leaves no "perhaps received" behind.
        // While its message is under way, the pilot sends this connection no other order.
        pilote_.Poster({.genre = CourrierPilote::Genre::Essai, .voie = voie_});
        const OrdreConnexion ordre = boite_.Prendre();
        // A pilot that ends the connection here finds its order kept for the worker's loop.
        if (ordre.genre == OrdreConnexion::Genre::Finir)
            boite_.Poster(ordre);
        if (ordre.poursuivre)
            return;
    }
    client.DemanderArret();
}

QString ConnexionCampagne::Epingler() {
    const QString empreinte = client_.PrendreEmpreinteAEpingler();
    if (!empreinte.isEmpty())
        client_.EmpreinteConnue = empreinte;
    return empreinte;
}
