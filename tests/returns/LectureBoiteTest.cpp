// The mailbox read from a real Dovecot, over TLS from the first byte and over STARTTLS: only
// what is new, nothing marked, the certificate pinned on first use, and each failure's text.
#include "returns/LectureBoite.h"
#include "commun/Erreur.h"
#include "mail/ErreurSession.h"
#include "returns/SessionIMAP.h"
#include "tests/support/CertificatsDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/ServeurIMAPReel.h"
#include "tests/support/SocketLocale.h"

#include <gtest/gtest.h>

namespace {

QByteArray Message(int n) {
    return QStringLiteral("From: a@example.org\r\nTo: club@example.org\r\nSubject: n%1\r\n"
                          "Message-ID: <%1@example.org>\r\n\r\nCorps %1\r\n")
        .arg(n)
        .toUtf8();
}

ServeurIMAP Serveur(const ServeurIMAPReel& dovecot, bool implicite) {
    ServeurIMAP s;
    s.hote = QStringLiteral("127.0.0.1");
    s.port = implicite ? dovecot.PortTls() : dovecot.PortStarttls();
    s.implicite = implicite;
    s.utilisateur = ServeurIMAPReel::Utilisateur();
    s.motDePasse = QStringLiteral("secret-Passe9");
    return s;
}

struct Lecture {
    LectureBoite::Resultat resultat;
    QList<QByteArray> messages;
};

Lecture Lire(const ServeurIMAP& s, const LectureBoite::Etat& etat = {}, int arret = -1) {
    Lecture l;
    l.resultat = LectureBoite::Lire(
        s, etat, [&](qint64, const QByteArray& m) { l.messages << m; },
        [&](int lus, int) { return lus != arret; });
    return l;
}

class LectureBoiteTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!ServeurIMAPReel::Possible())
            GTEST_SKIP() << "Dovecot runs as root only";
        dovecot_ = std::make_unique<ServeurIMAPReel>(ServeurIMAPReel::Options{});
    }
    std::unique_ptr<ServeurIMAPReel> dovecot_;
};

} // namespace

TEST_P(LectureBoiteTest, LitSeulementLeNouveauSansRienMarquer) {
    for (int n = 1; n <= 3; ++n)
        dovecot_->Deposer(Message(n));
    ServeurIMAP s = Serveur(*dovecot_, GetParam());
    const Lecture premiere = Lire(s);
    ASSERT_EQ(premiere.messages.size(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(premiere.messages[n - 1], Message(n));
    EXPECT_EQ(premiere.resultat.lus, 3);
    EXPECT_FALSE(premiere.resultat.interrompu);
    EXPECT_EQ(premiere.resultat.empreinteAEpingler, CertificatsDeTest::Empreinte("auto1"));
    EXPECT_GT(premiere.resultat.etat.uidValidite, 0);

    s.empreinteConnue = premiere.resultat.empreinteAEpingler;
    const Lecture rien = Lire(s, premiere.resultat.etat);
    EXPECT_TRUE(rien.messages.isEmpty());
    EXPECT_EQ(rien.resultat.etat.dernierUid, premiere.resultat.etat.dernierUid);
    EXPECT_TRUE(rien.resultat.empreinteAEpingler.isEmpty());

    dovecot_->Deposer(Message(4));
    const Lecture suite = Lire(s, rien.resultat.etat);
    ASSERT_EQ(suite.messages.size(), 1);
    EXPECT_EQ(suite.messages[0], Message(4));

    // A mailbox made anew under the same name: everything is read again.
    const Lecture autre = Lire(s, {premiere.resultat.etat.uidValidite + 1, 4});
    EXPECT_EQ(autre.messages.size(), 4);

    // Read only: no message is marked as seen (Maildir's "S" flag).
    ASSERT_EQ(dovecot_->Fichiers().size(), 4);
    for (const QString& nom : dovecot_->Fichiers())
        EXPECT_FALSE(nom.section(QStringLiteral(":2,"), 1).contains(u'S')) << nom.toStdString();
}

// Every path of a reading (the first, a later one, one stopped between two messages, one after
// a UIDVALIDITY change) leaves the mailbox as it was: each message where it was, new ones still
// in new/, flags unchanged; the server was sent EXAMINE, never SELECT, STORE, EXPUNGE nor a
// fetch without PEEK.
TEST_P(LectureBoiteTest, LaBoiteResteCommeElleEtait) {
    for (int n = 1; n <= 3; ++n)
        dovecot_->Deposer(Message(n));
    const QStringList avant = dovecot_->Etat();
    ASSERT_EQ(avant.size(), 3);
    for (const QString& nom : avant)
        ASSERT_TRUE(nom.startsWith(QStringLiteral("new/"))) << nom.toStdString();
    ServeurIMAP s = Serveur(*dovecot_, GetParam());
    const Lecture premiere = Lire(s);
    s.empreinteConnue = premiere.resultat.empreinteAEpingler;
    const Lecture coupee = Lire(s, {}, 1);
    Lire(s, coupee.resultat.etat);
    Lire(s, premiere.resultat.etat);
    Lire(s, {premiere.resultat.etat.uidValidite + 1, 2});
    EXPECT_EQ(dovecot_->Etat(), avant);
    const QByteArray commandes = dovecot_->Commandes().toUpper();
    EXPECT_EQ(commandes.count(" EXAMINE "), 5) << commandes.toStdString();
    for (const char* interdit :
         {" SELECT ", " STORE ", " EXPUNGE", " BODY[", " RFC822", " APPEND ", " COPY ", " MOVE "})
        EXPECT_FALSE(commandes.contains(interdit)) << interdit << "\n" << commandes.toStdString();
    // The stopped reading had asked for all three ahead of the one it read: the next one asks
    // again for the two it did not take.
    EXPECT_EQ(commandes.count(" BODY.PEEK[]"), 3 + 3 + 2 + 0 + 3);
}

// A message whose lines look like the server's own answers (the command's tag, an untagged
// line, a continuation) comes whole, and so does an empty line at its end.
TEST_P(LectureBoiteTest, MessageQuiRessembleAuxReponses) {
    const QByteArray piege = "From: a@example.org\r\nSubject: piege\r\n\r\nL1 OK fini\r\nL3 "
                             "OK fini\r\n* 1 EXISTS\r\n+ encore\r\n{5}\r\nfin\r\n\r\n";
    dovecot_->Deposer(piege);
    dovecot_->Deposer(Message(2));
    const Lecture l = Lire(Serveur(*dovecot_, GetParam()));
    ASSERT_EQ(l.messages.size(), 2);
    EXPECT_EQ(l.messages[0], piege);
    EXPECT_EQ(l.messages[1], Message(2));
}

// More UIDs than one answer line of libcurl holds: every message is read, once, in order.
TEST_P(LectureBoiteTest, GrandeBoite) {
    constexpr int nombre = 2500;
    for (int n = 1; n <= nombre; ++n)
        dovecot_->Deposer(Message(n));
    QList<qint64> uids;
    const LectureBoite::Resultat r =
        LectureBoite::Lire(Serveur(*dovecot_, GetParam()), {},
                           [&](qint64 uid, const QByteArray&) { uids << uid; }, {});
    ASSERT_EQ(uids.size(), nombre);
    for (int i = 0; i < nombre; ++i)
        ASSERT_EQ(uids[i], i + 1);
    EXPECT_EQ(r.etat.dernierUid, nombre);
}

TEST_P(LectureBoiteTest, ArretEntreDeuxMessages) {
    for (int n = 1; n <= 3; ++n)
        dovecot_->Deposer(Message(n));
    const ServeurIMAP s = Serveur(*dovecot_, GetParam());
    const Lecture coupee = Lire(s, {}, 2);
    EXPECT_TRUE(coupee.resultat.interrompu);
    EXPECT_EQ(coupee.messages.size(), 2);
    // The next reading starts after the last message handed over.
    const Lecture suite = Lire(s, coupee.resultat.etat);
    ASSERT_EQ(suite.messages.size(), 1);
    EXPECT_EQ(suite.messages[0], Message(3));
}

TEST_P(LectureBoiteTest, Echecs) {
    const ServeurIMAP bon = Serveur(*dovecot_, GetParam());
    const quint16 portFerme = PortLibre();
    const struct {
        const char* cas;
        ServeurIMAP serveur;
        bool session;
        QString debut;
    } cas[] = {
        {"mot de passe",
         [&] {
             ServeurIMAP s = bon;
             s.motDePasse = QStringLiteral("faux");
             return s;
         }(),
         true,
         QStringLiteral("Le serveur IMAP 127.0.0.1 a refusé l'identifiant ou le mot de passe.")},
        {"certificat changé",
         [&] {
             ServeurIMAP s = bon;
             s.empreinteConnue = CertificatsDeTest::Empreinte("auto2");
             return s;
         }(),
         true,
         QStringLiteral("Le certificat du serveur 127.0.0.1 (port %1) a changé").arg(bon.port)},
        {"aucun serveur",
         [&] {
             ServeurIMAP s = bon;
             s.port = portFerme;
             return s;
         }(),
         false,
         QStringLiteral("Aucun serveur IMAP ne répond à l'adresse 127.0.0.1, port %1.")
             .arg(portFerme)},
        {"aucun nom",
         {},
         false,
         QStringLiteral("Aucun serveur IMAP n'est indiqué dans les paramètres.")},
    };
    for (const auto& c : cas) {
        try {
            Lire(c.serveur);
            ADD_FAILURE() << c.cas;
        } catch (const Erreur& e) {
            EXPECT_TRUE(e.Message().startsWith(c.debut))
                << c.cas << ": " << e.Message().toStdString();
            EXPECT_EQ(dynamic_cast<const ErreurSession*>(&e) != nullptr, c.session) << c.cas;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tls, LectureBoiteTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "Implicite" : "Starttls");
                         });

// Fetches on their way together: each message found by its UID wherever the server put it, a
// message whose own lines look like FETCH answers taken whole, an expunged one absent.
TEST(SessionIMAP, MessagesParUid) {
    const QByteArray m1 = "Subject: un\r\n\r\n* 9 FETCH (UID 99 BODY[] {3}\r\n";
    const QByteArray m2 = "Subject: deux\r\n\r\nrien\r\n";
    const QByteArray reponse = "* 1 FETCH (UID 11 BODY[] {" + QByteArray::number(m1.size()) +
                               "}\r\n" + m1 + ")\r\n* 2 FETCH (BODY[] {" +
                               QByteArray::number(m2.size()) + "}\r\n" + m2 +
                               " UID 12)\r\n* 3 EXPUNGE\r\nL7 OK Fetch completed.\r\n";
    const QHash<qint64, QByteArray> messages = SessionIMAP::MessagesParUid(reponse);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.value(11), m1);
    EXPECT_EQ(messages.value(12), m2);
    EXPECT_TRUE(SessionIMAP::MessagesParUid("L8 OK Fetch completed.\r\n").isEmpty());
}
