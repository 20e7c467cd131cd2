// "Tester la connexion" against a real server (aiosmtpd): each failure named by its step, in the
// user's words with the server's, and a success that says what the server offers.
#include "mail/EssaiConnexion.h"
#include "mail/ClientSMTP.h"
#include "tests/support/CertificatsDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/PostfixReel.h"
#include "tests/support/ServeurSMTPReel.h"
#include "tests/support/SocketLocale.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
std::unique_ptr<ClientSMTP> Client(quint16 port, bool tls, const QString& motDePasse = "secret") {
    auto client = std::make_unique<ClientSMTP>();
    client->Hote = QStringLiteral("127.0.0.1");
    client->Port = port;
    client->NomHelo = QStringLiteral("jean");
    client->Utilisateur = QStringLiteral("jean");
    client->MotDePasse = motDePasse;
    client->DefinirModeTLS(tls ? ModeTLS::TLSExplicite : ModeTLS::SansTLS);
    return client;
}

// A port where the system completes the connection and no one ever speaks.
struct PortMuet {
    // Declared before fd, so it already exists when SocketLocale(port) runs in fd's initializer;
    // the tests then use it as the port number.
    quint16 port = 0;
    int fd = SocketLocale(port);
    // Listening with nobody calling accept lets the kernel finish the handshake, so the connection
    // succeeds but no greeting ever arrives; this is what drives the timeout cases.
    PortMuet() { ::listen(fd, 4); }
    ~PortMuet() { ::close(fd); }
};

// In the order of ResultatEssai::Echec.
const char* NomEchec(ResultatEssai::Echec e) {
    // Indexed by int(e), so each enumerator needs its name at its own position. Comparing these
    // strings instead of the raw enumerators makes a failed expectation print readable step names.
    static const char* const noms[] = {
        "aucun", "nom",        "connexion",        "délai",       "accueil",
        "TLS",   "certificat", "authentification", "texte clair", "sans authentification",
        "annulé"};
    return noms[int(e)];
}
} // namespace

// Four real servers: STARTTLS with certificate auto1, the same setup with auto2, one with no TLS
// ({}), and one whose mechanism list is "-", which the expected text shows as offering no AUTH.
TEST(EssaiConnexion, Echecs) {
    using E = ResultatEssai::Echec;
    ServeurSMTPReel starttls(CertificatsDeTest::Serveur("auto1"));
    ServeurSMTPReel autreCertificat(CertificatsDeTest::Serveur("auto2"));
    ServeurSMTPReel clair({});
    ServeurSMTPReel sansAuth({.mecanismes = QStringLiteral("-")});
    PortMuet muet;
    // Nothing listens on this port, so the "mauvais port" case gets a refused connection.
    const quint16 libre = PortLibre();
    struct Cas {
        const char* nom;
        std::unique_ptr<ClientSMTP> client;
        E echec;
        QString texte;
    };
    // The fixes below reach cases by index (2 certificate, 6 delay, 7 name), so reordering this
    // array means updating them.
    Cas cas[] = {
        {"mauvais mot de passe", Client(starttls.Port(), true, "Secret"), E::Authentification,
         "Le serveur a refusé le nom d'utilisateur ou le mot de passe : Authentication "
         "credentials invalid"},
        {"mauvais port", Client(libre, true), E::Connexion,
         QStringLiteral("Connexion refusée : aucun serveur n'écoute sur le port %1 de 127.0.0.1. "
                        "Vérifiez le port.")
             .arg(libre)},
        {"certificat changé", Client(autreCertificat.Port(), true), E::Certificat, {}},
        {"authentification en clair refusée", Client(starttls.Port(), false), E::TexteClair,
         "Le serveur refuse l'authentification en clair : cochez « Connection Sécurisé TLS "
         "(Type Gmail) »."},
        {"TLS demandé, pas offert", Client(clair.Port(), true), E::TLS,
         QStringLiteral("La connexion sécurisée (TLS) a échoué (127.0.0.1, port %1) : SSL n'est "
                        "pas disponible sur ce serveur.")
             .arg(clair.Port())},
        {"aucune authentification offerte", Client(sansAuth.Port(), false), E::SansAuthentification,
         "Le serveur ne propose aucune authentification (AUTH) : vérifiez le serveur et le port "
         "que donne votre fournisseur."},
        {"pas de réponse à temps", Client(muet.port, false), E::Delai,
         QStringLiteral("Le serveur ne répond pas (127.0.0.1, port %1) : ").arg(muet.port)},
        {"nom inconnu", Client(587, true), E::Nom,
         "Serveur introuvable : le nom « absent.invalid » n'existe pas dans l'annuaire DNS."},
    };
    // Pins auto1 while the server presents auto2. The check must fail, and its text must show the
    // fingerprint that was presented, not the pinned one.
    cas[2].client->EmpreinteConnue = CertificatsDeTest::Empreinte("auto1");
    // Cuts the greeting wait to 300 ms so the silent port fails quickly; the failure text must
    // then quote "300 ms".
    cas[6].client->Delais.Accueil = std::chrono::milliseconds(300);
    // The .invalid top-level domain never resolves, so the name step fails before port 587
    // matters.
    cas[7].client->Hote = QStringLiteral("absent.invalid");
    for (Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Essayer runs synchronously and returns only after the session has been closed again.
        const ResultatEssai r = EssaiConnexion::Essayer(*c.client);
        EXPECT_STREQ(NomEchec(r.Etape), NomEchec(c.echec));
        EXPECT_FALSE(r.Reussi());
        // The certificate text ends with a fingerprint, so only its prefix and the auto2
        // fingerprint are checked; this case's texte is left empty.
        if (c.echec == E::Certificat) {
            EXPECT_TRUE(r.Texte.startsWith(QStringLiteral("Certificat refusé : ")));
            EXPECT_TRUE(r.Texte.contains(CertificatsDeTest::Empreinte("auto2")))
                << r.Texte.toStdString();
        } else if (c.echec == E::Delai) {
            // After this fixed prefix the delay text adds a part that is not checked exactly; only
            // the "300 ms" figure is required.
            EXPECT_TRUE(r.Texte.startsWith(c.texte)) << r.Texte.toStdString();
            EXPECT_TRUE(r.Texte.contains(QStringLiteral("300 ms"))) << r.Texte.toStdString();
        } else {
            EXPECT_EQ(r.Texte, c.texte);
        }
        // Every failure, whatever its step, must leave the session closed.
        EXPECT_EQ(c.client->Etat(), EtatSessionSMTP::Fermee);
    }
    // No password left for the server whose certificate changed, nor in clear text.
    EXPECT_EQ(autreCertificat.JournalAuth(), QStringList());
    // The single "LOGIN refus" comes from the wrong-password case. The clear-text case hit this
    // same server without logging anything, so it sent no credentials.
    EXPECT_EQ(starttls.JournalAuth(), QStringList{"LOGIN refus"});
}

// A success says what the campaign will meet, and hands over a certificate trusted on first use;
// no message leaves.
TEST(EssaiConnexion, Reussite) {
    struct Cas {
        const char* nom;
        bool implicite;
        const char* securite;
    };
    for (const Cas& c : {Cas{"STARTTLS", false, "(STARTTLS)"},
                         Cas{"TLS dès le premier octet", true, "(dès la connexion)"}}) {
        SCOPED_TRACE(c.nom);
        // The flag makes the server speak TLS from the first byte instead of offering STARTTLS.
        ServeurSMTPReel serveur(CertificatsDeTest::Serveur("auto1", c.implicite));
        auto client = Client(serveur.Port(), true);
        // Tells the client that this port is an implicit-TLS one, so it starts TLS immediately
        // rather than after EHLO.
        if (c.implicite)
            client->PortTLSImplicite = serveur.Port();
        const ResultatEssai r = EssaiConnexion::Essayer(*client);
        ASSERT_TRUE(r.Reussi()) << r.Texte.toStdString();
        const QStringList lignes = r.Texte.split(u'\n');
        // Six lines: where, server, security, authentication, size limit, pipelining.
        ASSERT_EQ(lignes.size(), 6) << r.Texte.toStdString();
        EXPECT_EQ(
            lignes[0],
            QStringLiteral("La connexion fonctionne : 127.0.0.1, port %1.").arg(serveur.Port()));
        EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("Serveur : "))) << lignes[1].toStdString();
        // "Serveur : " is 10 characters, so a length above 10 means a server name follows.
        EXPECT_GT(lignes[1].size(), 10);
        EXPECT_TRUE(lignes[2].startsWith(QStringLiteral("Sécurité : TLSv1.")));
        EXPECT_TRUE(lignes[2].endsWith(QString::fromUtf8(c.securite)));
        EXPECT_EQ(lignes[3], QStringLiteral("Authentification : LOGIN"));
        EXPECT_TRUE(lignes[4].startsWith(QStringLiteral("Taille maximale d'un message : ")));
        EXPECT_TRUE(lignes[5].startsWith(QStringLiteral("Pipelining : ")));
        // No fingerprint was pinned beforehand, so a success hands back the presented one (auto1)
        // for the caller to pin.
        EXPECT_EQ(r.EmpreinteAEpingler, CertificatsDeTest::Empreinte("auto1"));
        EXPECT_EQ(serveur.JournalAuth(), QStringList{"LOGIN ok"});
        // Testing logs in once and never sends a message.
        EXPECT_EQ(serveur.NombreMessages(), 0);
        EXPECT_EQ(client->Etat(), EtatSessionSMTP::Fermee);
    }
}

// On a thread of its own: the result comes back to the caller's thread; a stop, or the
// campaign's connection limit, ends a test that waits for a silent server at once.
TEST(EssaiConnexion, EnFondEtArret) {
    using E = ResultatEssai::Echec;
    // A server without TLS; all three cases use a client with TLS off.
    ServeurSMTPReel serveur({});
    PortMuet muet;
    struct Cas {
        const char* nom;
        quint16 port;
        bool arreter;
        std::chrono::milliseconds limite;
        E echec;
        QString texte;
    };
    // Sixty seconds is far longer than the first two cases need, so only the third case's 300 ms
    // limit can fire.
    const std::chrono::seconds longue(60);
    const Cas cas[] = {
        {"jusqu'au bout", serveur.Port(), false, longue, E::Aucun, {}},
        {"arrêté", muet.port, true, longue, E::Annule, "Test de la connexion arrêté."},
        {"limite de la connexion", muet.port, false, std::chrono::milliseconds(300), E::Delai,
         QStringLiteral("Le serveur ne répond pas (127.0.0.1, port %1) : la connexion, TLS et "
                        "l'authentification n'ont pas abouti en 300 ms.")
             .arg(muet.port)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The object takes ownership of the client and runs the test on its own thread.
        EssaiConnexion essai(Client(c.port, false));
        // Bounds connection, TLS and authentication together, as the third case's expected text
        // states.
        essai.DelaiConnexion = c.limite;
        std::optional<ResultatEssai> resultat;
        int fois = 0;
        QEventLoop boucle;
        // Connected before Demarrer so no emission is missed. The counter checks that Termine
        // fires exactly once, including after a cancel.
        QObject::connect(&essai, &EssaiConnexion::Termine, &boucle, [&](const ResultatEssai& r) {
            resultat = r;
            ++fois;
            boucle.quit();
        });
        essai.Demarrer();
        // Still running right after Demarrer shows the call returns without waiting for the
        // result.
        EXPECT_TRUE(essai.EnCours());
        if (c.arreter)
            QTimer::singleShot(100, &essai, [&] { essai.Annuler(); });
        // A safety stop: if no result arrives, the loop ends and the ASSERT below fails instead of
        // the test hanging.
        QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
        boucle.exec();
        ASSERT_TRUE(resultat);
        EXPECT_EQ(fois, 1);
        EXPECT_STREQ(NomEchec(resultat->Etape), NomEchec(c.echec)) << resultat->Texte.toStdString();
        EXPECT_FALSE(essai.EnCours());
        // The first case has no fixed text, because the success text depends on the server.
        if (!c.texte.isEmpty()) {
            EXPECT_EQ(resultat->Texte, c.texte);
        }
    }
}

// The same outcomes from a real Postfix, which offers AUTH only once TLS is up and speaks TLS
// from the first byte on its second port.
TEST(EssaiConnexion, Postfix) {
    if (!PostfixReel::Possible())
        GTEST_SKIP() << "a private Postfix needs root, postfix and sasl2-bin";
    using E = ResultatEssai::Echec;
    // Held in a unique_ptr so it can be destroyed and rebuilt on the same ports further down.
    auto postfix = std::make_unique<PostfixReel>("auto1");
    const quint16 port = postfix->Port(), portTLS = postfix->PortTLS();
    // Every client gets the implicit-TLS port. Connecting to portTLS therefore means TLS from the
    // first byte, while port takes the STARTTLS path. The Postfix user replaces "jean".
    const auto client = [&](quint16 p, bool tls, const char* motDePasse) {
        auto c = Client(p, tls, QString::fromLatin1(motDePasse));
        c->Utilisateur = QString::fromLatin1(PostfixReel::Utilisateur);
        c->PortTLSImplicite = portTLS;
        return c;
    };
    struct Cas {
        const char* nom;
        quint16 port;
        bool tls;
        const char* motDePasse;
        E echec;
        const char* texte;
    };
    const Cas cas[] = {
        {"STARTTLS", port, true, PostfixReel::MotDePasse, E::Aucun, "(STARTTLS)"},
        {"TLS dès le premier octet", portTLS, true, PostfixReel::MotDePasse, E::Aucun,
         "(dès la connexion)"},
        {"mauvais mot de passe", port, true, "secret", E::Authentification,
         "Le serveur a refusé le nom d'utilisateur ou le mot de passe : Error: authentication "
         "failed: authentication failure"},
        {"en clair", port, false, PostfixReel::MotDePasse, E::TexteClair,
         "Le serveur refuse l'authentification en clair : cochez « Connection Sécurisé TLS "
         "(Type Gmail) »."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto essai = client(c.port, c.tls, c.motDePasse);
        const ResultatEssai r = EssaiConnexion::Essayer(*essai);
        EXPECT_STREQ(NomEchec(r.Etape), NomEchec(c.echec)) << r.Texte.toStdString();
        if (r.Reussi()) {
            EXPECT_TRUE(r.Texte.contains(QStringLiteral("\nServeur : postfix-prive.localhost\n")));
            EXPECT_TRUE(r.Texte.contains(QString::fromUtf8(c.texte) + u'\n'))
                << r.Texte.toStdString();
            EXPECT_TRUE(r.Texte.contains(QStringLiteral("\nAuthentification : LOGIN\n")));
            EXPECT_TRUE(r.Texte.endsWith(QStringLiteral("\nPipelining : oui")));
            EXPECT_EQ(r.EmpreinteAEpingler, CertificatsDeTest::Empreinte("auto1"));
        } else {
            EXPECT_EQ(r.Texte, QString::fromUtf8(c.texte));
        }
    }
    // The same ports, another certificate than the one pinned.
    postfix.reset();
    postfix = std::make_unique<PostfixReel>("auto2", port, portTLS);
    for (const quint16 p : {port, portTLS}) {
        auto essai = client(p, true, PostfixReel::MotDePasse);
        // Pins auto1 while Postfix now presents auto2, on both the STARTTLS and the implicit-TLS
        // ports.
        essai->EmpreinteConnue = CertificatsDeTest::Empreinte("auto1");
        const ResultatEssai r = EssaiConnexion::Essayer(*essai);
        EXPECT_STREQ(NomEchec(r.Etape), "certificat") << r.Texte.toStdString();
        EXPECT_TRUE(r.Texte.contains(CertificatsDeTest::Empreinte("auto2")));
    }
}
