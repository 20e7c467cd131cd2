#include "sending/EnvoiUnitaire.h"

#include "commun/Erreur.h"
#include "mail/AdresseTransport.h"
#include "mail/ErreurSession.h"
#include "mail/ErreursTransport.h"
#include "sending/ClassementReponse.h"

#include <functional>

namespace {
bool ConnexionPerdue(ClientSMTP& client) {
    try {
        return !client.Canal().EstConnecte();
    } catch (const std::exception&) {
        return true;
    }
}
// The connection is gone (closed, reset, silent): its message was perhaps received if its
// end-of-data line had left.
void Perdue(const IssueMessage& fin, ResultatEnvoi& r) {
    r.issueInconnue = fin.Etape == EtapeSMTP::FinDonnees && fin.FinDeDonneesPartie;
    r.verdict = r.issueInconnue ? Verdict::IssueInconnue : Verdict::SessionPerdue;
}

// Runs `appel` and judges it by where the message's dialogue stood then (`etat`, read after
// the call).
ResultatEnvoi Resultat(ClientSMTP& client, const QString& adresse,
                       const std::function<void()>& appel,
                       const std::function<IssueMessage()>& etat) {
    ResultatEnvoi r{adresse};
    try {
        appel();
        const IssueMessage fin = etat();
        r.accepte = true;
        r.identifiant = fin.Identifiant;
        r.verdict = Verdict::Accepte;
        r.code = fin.Reponse.CodeNumerique();
        r.codeEtendu = fin.Reponse.CodeEtendu.Texte();
        return r;
    } catch (const Erreur& e) {
        r.message = e.Message();
        const IssueMessage fin = etat();
        // The one place where a failure's kind decides whose fault it is.
        switch (e.Genre()) {
        case GenreErreur::Session:
            // The login refused, or the certificate changed: no address is at fault.
            r.verdict = Verdict::Arreter;
            return r;
        case GenreErreur::Adresse:
            // The address cannot travel as it stands (accents the server does not take, a
            // domain IDNA refuses): nothing of the message left, and the fault is the address's.
            r.verdict = Verdict::RefuseAdresse;
            return r;
        case GenreErreur::ReponseSMTP: {
            const auto& refus = static_cast<const ErreurReponseSMTP&>(e);
            r.code = refus.Code();
            r.codeEtendu = refus.Etendu().Texte();
            const RefusServeur serveur{fin.Etape, r.code, r.codeEtendu, r.message};
            r.verdict = ClasserReponse(serveur);
            r.enSerie = RefusEnSerie(serveur);
            r.grisee = RefusGrise(serveur);
            return r;
        }
        case GenreErreur::Socket:
        case GenreErreur::ConnexionFermee:
            Perdue(fin, r);
            return r;
        case GenreErreur::TLS:
        case GenreErreur::Autre:
            break;
        }
    } catch (const std::exception& e) {
        r.message = QString::fromLocal8Bit(e.what());
    }
    const IssueMessage fin = etat();
    // TLS refused or failed before any transaction: the session, not the address.
    if (fin.Etape == EtapeSMTP::Session)
        r.verdict = Verdict::Arreter;
    // The connection went with it: no fault of the address.
    else if (ConnexionPerdue(client))
        Perdue(fin, r);
    // Nothing tells whose fault it is: never the address's; the campaign stops with it.
    else
        r.verdict = Verdict::Inconnu;
    return r;
}

// Where the client's message under way stands.
IssueMessage EtatClient(ClientSMTP& client, const MessageCourriel* message) {
    IssueMessage fin;
    fin.Reponse = client.DerniereReponse();
    fin.Etape = client.Etape();
    fin.FinDeDonneesPartie = client.FinDeDonneesPartie();
    if (message)
        fin.Identifiant = message->Identifiant;
    return fin;
}
} // namespace

ResultatEnvoi EnvoiUnitaire(ClientSMTP& client, MessageCourriel& message,
                            const QString& adresseEnCours, FinMessage fin) {
    return Resultat(
        client, adresseEnCours, [&] { client.Envoyer(message, fin); },
        [&] { return EtatClient(client, &message); });
}

ResultatEnvoi ResultatIssue(ClientSMTP& client, const IssueMessage& issue,
                            const QString& adresseEnAttente) {
    return Resultat(
        client, adresseEnAttente,
        [&] {
            if (issue.Erreur)
                std::rethrow_exception(issue.Erreur);
        },
        [&] { return issue; });
}

ResultatEnvoi FinUnitaire(ClientSMTP& client, const QString& adresseEnAttente) {
    // Taken before the reply is read: the message object may hold the next message already.
    QString identifiant;
    return Resultat(
        client, adresseEnAttente, [&] { identifiant = client.TerminerEnAttente(); },
        [&] {
            IssueMessage fin = EtatClient(client, nullptr);
            fin.Identifiant = identifiant;
            return fin;
        });
}
