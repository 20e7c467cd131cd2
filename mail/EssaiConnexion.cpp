/*
 * Runs a connection test with the campaign's SMTP client and turns the outcome into a
 * ResultatEssai carrying a French text for the user. Demarrer hands the blocking walk Essayer to a
 * Tache on another thread and starts a single-shot timer beside it. If the timer fires or the task
 * is cancelled, the client's channel is cut so the blocked call throws; when the task ends, the
 * timer stops and Termine carries resultat_. Essayer turns each exception type, together with the
 * session state reached (EtatAtteint), into one failure step. A session that opened is judged on
 * its authentication, then closed by Deconnecter whatever the verdict.
 */
#include "mail/EssaiConnexion.h"

#include "mail/ClientSMTP.h"
#include "mail/ErreurSession.h"
#include "mail/ErreursTransport.h"
#include "mail/TableErreursSocket.h"
#include "mail/TaillePiecesJointes.h"

namespace {
// Folds a multi-line server message into one line: each CR LF becomes a blank, then runs of
// whitespace collapse, so an error text fits the one-line result.
QString UneLigne(QString texte) {
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
}

// "SIZE 10240000" as the user reads it; empty when the server announces none.
QString TailleMax(const QStringList& capacites) {
    // For 10240000 octets: 10240000 / 1048576 ≈ 9.77, formatted with one decimal as "9.8", then
    // given a French comma: "9,8 Mo".
    const std::optional<qint64> octets = TailleAnnoncee(capacites);
    if (!octets)
        return QStringLiteral("non annoncée");
    // An announced size of zero gets its own wording instead of "0,0 Mo".
    if (*octets == 0)
        return QStringLiteral("sans limite annoncée");
    return QStringLiteral("%1 Mo").arg(
        QString::number(double(*octets) / (1024 * 1024), 'f', 1).replace(u'.', u','));
}

// Only the first word of each capability line is compared, ignoring case: "auth PLAIN LOGIN"
// matches "AUTH", while "AUTH=LOGIN" does not.
bool Offre(const QStringList& capacites, const char* nom) {
    for (const QString& c : capacites)
        if (c.section(QLatin1Char(' '), 0, 0).compare(QLatin1String(nom), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ResultatEssai Echec(ResultatEssai::Echec etape, const QString& texte) {
    return {etape, texte, {}};
}

QString Reussite(ClientSMTP& client) {
    const QString& protocole = client.Canal().CertificatPair().Protocole;
    // TLS counts as implicit only when it is on and the port in use is the client's implicit-TLS
    // port; TLS on any other port is reported as STARTTLS.
    const bool implicite =
        client.ModeTLS() != ModeTLS::SansTLS && client.Port == client.PortTLSImplicite;
    const QString securite = client.ModeTLS() == ModeTLS::SansTLS
                                 ? QStringLiteral("aucune, tout passe en clair")
                                 : QStringLiteral("%1 (%2)").arg(
                                       protocole, implicite ? QStringLiteral("dès la connexion")
                                                            : QStringLiteral("STARTTLS"));
    const QString& mecanisme = client.MecanismeAuth();
    // Host and port are filled one at a time because the port is a number; the rest go in one
    // multi-argument arg call, which substitutes all markers in a single pass.
    return QStringLiteral("La connexion fonctionne : %1, port %2.\n"
                          "Serveur : %3\n"
                          "Sécurité : %4\n"
                          "Authentification : %5\n"
                          "Taille maximale d'un message : %6\n"
                          "Pipelining : %7")
        .arg(client.Hote)
        .arg(client.Port)
        .arg(client.NomServeur(), securite,
             mecanisme.isEmpty() ? QStringLiteral("aucune demandée") : mecanisme,
             TailleMax(client.Capacites()),
             Offre(client.Capacites(), "PIPELINING") ? QStringLiteral("oui")
                                                     : QStringLiteral("non"));
}
} // namespace

EssaiConnexion::EssaiConnexion(std::unique_ptr<ClientSMTP> client, QObject* parent)
    : QObject(parent), client_(std::move(client)) {
    minuterie_.setSingleShot(true);
    // Setting delaiDepasse_ before cutting lets the walk, once it unwinds from the error the cut
    // causes, know that the time limit caused it.
    connect(&minuterie_, &QTimer::timeout, this, [this] {
        delaiDepasse_ = true;
        Couper();
    });
    connect(&tache_, &Tache::Terminee, this, [this] {
        // Stopping the timer here keeps a late expiry from cutting the channel after the test has
        // ended.
        minuterie_.stop();
        emit Termine(resultat_);
    });
}

EssaiConnexion::~EssaiConnexion() = default;

void EssaiConnexion::Demarrer() {
    // A second call while a test runs is ignored, so two walks never share the same client.
    if (tache_.EnCours())
        return;
    // Reset before launching, so an expiry from an earlier run cannot mark this one.
    delaiDepasse_ = false;
    tache_.Lancer(
        [this](Tache::Suivi& suivi) {
            resultat_ = Essayer(*client_);
            // The time limit overrides whatever Essayer returned, because the cut it forced comes
            // back as an ordinary socket or TLS failure; cancellation is checked only after it.
            if (delaiDepasse_)
                resultat_ = Echec(
                    ResultatEssai::Echec::Delai,
                    QStringLiteral("Le serveur ne répond pas (%1, port %2) : la connexion, TLS "
                                   "et l'authentification n'ont pas abouti en %3.")
                        .arg(client_->Hote)
                        .arg(client_->Port)
                        .arg(ErreurDelaiDepasse::TexteDelai(DelaiConnexion)));
            else if (suivi.Annulee())
                resultat_ = Echec(ResultatEssai::Echec::Annule,
                                  QStringLiteral("Test de la connexion arrêté."));
        },
        [this] { Couper(); });
    // The timer starts only after the task is launched, and DelaiConnexion is read at each start,
    // so a change applies to the next test.
    minuterie_.start(DelaiConnexion);
}

void EssaiConnexion::Annuler() {
    tache_.Annuler();
}

void EssaiConnexion::Couper() {
    client_->Canal().VerifierDeconnexion(false, false);
    client_->Canal().Fermer();
}

ResultatEssai EssaiConnexion::Essayer(ClientSMTP& client) {
    using E = ResultatEssai::Echec;
    const bool tls = client.ModeTLS() != ModeTLS::SansTLS;
    // Before TLS is up, a refused certificate or a failed handshake is TLS's fault.
    const auto avantTLS = [&] { return tls && client.EtatAtteint() < EtatSessionSMTP::Securisee; };
    const QString serveur = QStringLiteral("%1, port %2").arg(client.Hote).arg(client.Port);
    try {
        // Connecter opens the whole session. Each catch below picks the failing step from the
        // exception type and from the state the session had reached.
        client.Connecter();
    } catch (const ErreurDelaiDepasse& e) {
        return Echec(E::Delai, QStringLiteral("Le serveur ne répond pas (%1) : %2")
                                   .arg(serveur, UneLigne(e.Message())));
    } catch (const ErreurSocket& e) {
        // Error numbers 11001 to 11004 are reported as a name not found and 10061 as a refused
        // port; any other socket error falls through to the state checks.
        if (e.Numero() >= 11001 && e.Numero() <= 11004)
            return Echec(E::Nom, QStringLiteral("Serveur introuvable : le nom « %1 » n'existe pas "
                                                "dans l'annuaire DNS.")
                                     .arg(client.Hote));
        if (e.Numero() == 10061)
            return Echec(E::Connexion, QStringLiteral("Connexion refusée : aucun serveur n'écoute "
                                                      "sur le port %1 de %2. Vérifiez le port.")
                                           .arg(client.Port)
                                           .arg(client.Hote));
        // A socket error is blamed on TLS only when TLS is wanted, is not yet up, and the session
        // had left Fermee; an error before that is a plain connection failure.
        if (avantTLS() && client.EtatAtteint() > EtatSessionSMTP::Fermee)
            return Echec(E::TLS, QStringLiteral("La connexion sécurisée (TLS) a échoué (%1) : %2")
                                     .arg(serveur, UneLigne(e.Message())));
        return Echec(
            E::Connexion,
            QStringLiteral("Connexion impossible (%1) : %2").arg(serveur, UneLigne(e.Message())));
    } catch (const ErreurSession& e) {
        // A session error before TLS is up is taken as the certificate being refused; once TLS is
        // up, it is taken as the login failing.
        if (avantTLS())
            return Echec(E::Certificat,
                         QStringLiteral("Certificat refusé : %1").arg(UneLigne(e.Message())));
        return Echec(E::Authentification, UneLigne(e.Message()));
    } catch (const ErreurReponseSMTP& e) {
        // A reply error while still Fermee means the greeting was refused; before TLS it falls on
        // the TLS step, and after it on the login.
        if (client.EtatAtteint() == EtatSessionSMTP::Fermee)
            return Echec(E::Accueil, QStringLiteral("Le serveur a refusé la connexion (%1) : %2")
                                         .arg(serveur, UneLigne(e.Message())));
        return Echec(avantTLS() ? E::TLS : E::Authentification,
                     QStringLiteral("Le serveur a répondu « %1 ».").arg(UneLigne(e.Message())));
    } catch (const Erreur& e) {
        if (avantTLS())
            return Echec(E::TLS, QStringLiteral("La connexion sécurisée (TLS) a échoué (%1) : %2")
                                     .arg(serveur, UneLigne(e.Message())));
        return Echec(
            E::Connexion,
            QStringLiteral("Connexion impossible (%1) : %2").arg(serveur, UneLigne(e.Message())));
    }
    ResultatEssai r;
    bool authOfferte = false;
    // This accepts both "AUTH " and "AUTH=" lines; Offre could not be used here, since
    // "AUTH=LOGIN" as a first word does not match "AUTH".
    for (const QString& c : client.Capacites())
        authOfferte |= c.startsWith(QLatin1String("AUTH "), Qt::CaseInsensitive) ||
                       c.startsWith(QLatin1String("AUTH="), Qt::CaseInsensitive);
    // A user name given with no mechanism chosen means the login was skipped. If TLS is off, no
    // AUTH is offered and STARTTLS is, the user is told to turn TLS on; otherwise the server
    // offers no login at all.
    if (!client.Utilisateur.isEmpty() && client.MecanismeAuth().isEmpty()) {
        // The campaign would go on unauthenticated, and its first message be refused.
        if (!tls && !authOfferte && Offre(client.Capacites(), "STARTTLS"))
            r = Echec(E::TexteClair,
                      QStringLiteral("Le serveur refuse l'authentification en clair : cochez "
                                     "« Connection Sécurisé TLS (Type Gmail) »."));
        else
            r = Echec(E::SansAuthentification,
                      QStringLiteral("Le serveur ne propose aucune authentification (AUTH) : "
                                     "vérifiez le serveur et le port que donne votre "
                                     "fournisseur."));
    } else {
        r.Texte = Reussite(client);
    }
    // The fingerprint is taken whatever the verdict, so a test that fails on the login still hands
    // it back to the caller.
    r.EmpreinteAEpingler = client.PrendreEmpreinteAEpingler();
    try {
        client.Deconnecter(true);
    } catch (const Erreur&) {
        // The session was opened: a goodbye that fails changes nothing.
    }
    return r;
}
