#include "sending/EnvoiUnitaire.h"

#include "commun/Erreur.h"
#include "mail/AdresseTransport.h"
#include "mail/ClientSMTP.h"
#include "mail/ErreurSession.h"
#include "mail/ErreursTransport.h"
#include "sending/ClassementReponse.h"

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
void Perdue(ClientSMTP& client, ResultatEnvoi& r) {
    r.issueInconnue = client.Etape() == EtapeSMTP::FinDonnees && client.FinDeDonneesPartie();
    r.verdict = r.issueInconnue ? Verdict::IssueInconnue : Verdict::SessionPerdue;
}
} // namespace

ResultatEnvoi EnvoiUnitaire(ClientSMTP& client, MessageCourriel& message,
                            const QString& adresseEnCours) {
    ResultatEnvoi r{adresseEnCours};
    try {
        client.Envoyer(message);
        r.accepte = true;
        r.identifiant = message.Identifiant;
        r.verdict = Verdict::Accepte;
        r.code = client.DerniereReponse().CodeNumerique();
        r.codeEtendu = client.DerniereReponse().CodeEtendu.Texte();
        return r;
    } catch (const Erreur& e) {
        r.message = e.Message();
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
            const RefusServeur serveur{client.Etape(), r.code, r.codeEtendu, r.message};
            r.verdict = ClasserReponse(serveur);
            r.enSerie = RefusEnSerie(serveur);
            r.grisee = RefusGrise(serveur);
            return r;
        }
        case GenreErreur::Socket:
        case GenreErreur::ConnexionFermee:
            Perdue(client, r);
            return r;
        case GenreErreur::TLS:
        case GenreErreur::Autre:
            break;
        }
    } catch (const std::exception& e) {
        r.message = QString::fromLocal8Bit(e.what());
    }
    // TLS refused or failed before any transaction: the session, not the address.
    if (client.Etape() == EtapeSMTP::Session)
        r.verdict = Verdict::Arreter;
    // The connection went with it: no fault of the address.
    else if (ConnexionPerdue(client))
        Perdue(client, r);
    // Nothing tells whose fault it is: never the address's; the campaign stops with it.
    else
        r.verdict = Verdict::Inconnu;
    return r;
}
