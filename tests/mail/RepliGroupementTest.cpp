// A server that announces PIPELINING and then mishandles grouped commands: the connection is
// dropped as a lost one, and the client goes on one command at a time, saying why.
#include "mail/ClientSMTP.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/PairScripte.h"

#include <gtest/gtest.h>

namespace {
// Appends a line to a copy of the list, so scripts can be written as accueil + groupe + "S: ...".
QStringList operator+(QStringList a, const char* b) {
    return a << QString::fromUtf8(b);
}

// After EHLO, the server announces PIPELINING as its only capability.
const QStringList accueil = {QStringLiteral("S: 220 srv"), QStringLiteral("C: EHLO client.test"),
                             QStringLiteral("S: 250-srv"), QStringLiteral("S: 250 PIPELINING")};
// The four commands that the client, once grouping is on, writes before reading any reply.
const QStringList groupe = {
    QStringLiteral("C: RSET"), QStringLiteral("C: MAIL FROM: <club@exemple.org>"),
    QStringLiteral("C: RCPT TO:<dest@exemple.net>"), QStringLiteral("C: DATA")};

// resultat is the error that Envoyer reports, and note is the explanation that PrendreNoteRepli
// returns once.
struct Cas {
    const char* nom;
    QStringList script;
    QString resultat;
    QString note;
};

} // namespace

TEST(RepliGroupement, UneCommandeALaFoisPourLaSuite) {
    const QString desordre = QStringLiteral(
        "Le serveur annonce PIPELINING mais ses réponses ne suivent pas les commandes groupées : "
        "commandes envoyées une à une pour la suite de la campagne.");
    // For four grouped commands, the server gives one reply and then nothing, three replies, or
    // five. Silence ends in a timeout after MAIL FROM, and a wrong count ends in a dropped
    // connection. Each case has its own note.
    const Cas cas[] = {
        {"une ligne lue par lecture, le reste perdu", accueil + groupe + "S: 250 ok",
         QStringLiteral(
             "Le serveur n'a pas répondu dans le délai (300 ms) après la commande MAIL FROM."),
         QStringLiteral("Le serveur annonce PIPELINING mais n'a pas répondu aux commandes "
                        "groupées : commandes envoyées une à une pour la suite de la campagne.")},
        {"une réponse perdue", accueil + groupe + "S: 250 ok" + "S: 250 ok" + "S: 354 go",
         QStringLiteral("Le serveur a mal répondu aux commandes groupées (PIPELINING) : connexion "
                        "abandonnée."),
         desordre},
        {"une réponse de trop",
         accueil + groupe + "S~250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n250 ok\r\n",
         QStringLiteral("Le serveur a mal répondu aux commandes groupées (PIPELINING) : connexion "
                        "abandonnée."),
         desordre},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ClientSMTP client;
        // Every stage waits 300 ms, so the silent case fails fast; that delay appears in its
        // expected message.
        client.Delais = {.Accueil = std::chrono::milliseconds(300),
                         .Mail = std::chrono::milliseconds(300),
                         .Rcpt = std::chrono::milliseconds(300),
                         .Data = std::chrono::milliseconds(300),
                         .Autres = std::chrono::milliseconds(300)};
        MessageCourriel m = MessageDeTest();
        {
            // Kept in an inner block so that this peer is gone before the second connection
            // starts.
            PairScripte pair(c.script);
            Preparer(client, pair).Connecter();
            EXPECT_EQ(ResultatAppel([&] { client.Envoyer(m, FinMessage::Differee); }), c.resultat);
            EXPECT_FALSE(client.Canal().Ouvert()) << "dropped, as a lost connection";
            // After the drop, no end of data is left pending for a later call to collect.
            EXPECT_FALSE(client.FinDeDonneesPartie());
            EXPECT_FALSE(client.Pipelining);
            EXPECT_EQ(client.PrendreNoteRepli(), c.note);
            EXPECT_TRUE(client.PrendreNoteRepli().isEmpty()) << "told once";
        }
        // The next connection of the campaign, to the same server: one command at a time.
        PairScripte pair(accueil + "C: RSET" + "S: 250 ok" + "C: MAIL FROM: <club@exemple.org>" +
                         "S: 250 ok" + "C: RCPT TO:<dest@exemple.net>" + "S: 250 ok" + "C: DATA" +
                         "S: 354 go" + "C*" + "S: 250 ok" + "C: QUIT" + "S: 221 bye");
        // The same client on a fresh connection: every command is followed by its reply in the
        // script, so any grouping would show up in Ecarts.
        ASSERT_EQ(ResultatAppel([&] { Preparer(client, pair).Connecter(); }), QString());
        EXPECT_EQ(ResultatAppel([&] { client.Envoyer(m, FinMessage::Differee); }), QString());
        client.Deconnecter(true);
        pair.Terminer();
        // Ecarts is empty only when the client's traffic matched the script line by line.
        EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
    }
}
