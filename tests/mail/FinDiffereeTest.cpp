// A message's end held back for the next message's commands: one round trip a message, and
// each message's outcome from its own reply.
#include "mail/ClientSMTP.h"
#include "mail/ErreursTransport.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/PairScripte.h"

#include <gtest/gtest.h>

namespace {
// Takes the list by value and appends one line, so chains such as premier + second + "S: ..."
// leave the shared scripts untouched.
QStringList operator+(QStringList a, const char* b) {
    return a << QString::fromUtf8(b);
}

// The first message's commands and text; its end is awaited with what follows.
const QStringList premier = {QStringLiteral("S: 220 srv"),
                             QStringLiteral("C: EHLO client.test"),
                             QStringLiteral("S: 250-srv"),
                             QStringLiteral("S: 250 PIPELINING"),
                             QStringLiteral("C: RSET"),
                             QStringLiteral("C: MAIL FROM: <club@exemple.org>"),
                             QStringLiteral("C: RCPT TO:<un@exemple.net>"),
                             QStringLiteral("C: DATA"),
                             QStringLiteral("S: 250 ok"),
                             QStringLiteral("S: 250 ok"),
                             QStringLiteral("S: 250 ok"),
                             QStringLiteral("S: 354 go"),
                             QStringLiteral("C*")};
// The second's commands: the server has them before it answers the first's end.
const QStringList second = {
    QStringLiteral("C: RSET"), QStringLiteral("C: MAIL FROM: <club@exemple.org>"),
    QStringLiteral("C: RCPT TO:<deux@exemple.net>"), QStringLiteral("C: DATA")};
// The second message's replies after the first one's end reply: 250 for RSET, MAIL FROM and RCPT
// TO, 354 for DATA, then its text.
const QStringList suiteAcceptee = {QStringLiteral("S: 250 ok"), QStringLiteral("S: 250 ok"),
                                   QStringLiteral("S: 250 ok"), QStringLiteral("S: 354 go"),
                                   QStringLiteral("C*")};

// "absente", "" for an accepted message, or the error's text.
QString Issue(const std::optional<IssueMessage>& issue) {
    // No pending outcome gives "absente". Otherwise the stored error is rethrown inside
    // ResultatAppel, which yields its text, or "" when Erreur is empty.
    if (!issue)
        return QStringLiteral("absente");
    return ResultatAppel([&] {
        if (issue->Erreur)
            std::rethrow_exception(issue->Erreur);
    });
}

// One scenario: the server's script and the four outcomes expected from it.
struct Cas {
    const char* nom;
    QStringList script;
    // The second Envoyer, the first message's outcome then, Deconnecter(true), and the second
    // message's outcome after it.
    QStringList resultats;
};
} // namespace

TEST(FinDifferee, UnAllerRetourParMessage) {
    const QString fermee = QStringLiteral("La connexion s'est terminée proprement.");
    // In the cut case the first message's end never gets a reply. Both the second Envoyer and the
    // pending outcome report the clean close, Deconnecter reports nothing, and the second message
    // has no outcome at all.
    const Cas cas[] = {
        {"deux messages acceptés",
         premier + second + "S: 250 2.0.0 un" + suiteAcceptee + "C: QUIT" + "S: 250 2.0.0 deux" +
             "S: 221 bye",
         {"", "", "", ""}},
        {"la fin du premier refusée, le second accepté",
         premier + second + "S: 554 5.7.1 Message refuse" + suiteAcceptee + "C: QUIT" +
             "S: 250 2.0.0 deux" + "S: 221 bye",
         {"", "Message refuse\r\n", "", ""}},
        {"la connexion coupée avant la réponse à la fin du premier",
         premier + second + "COUPE",
         {fermee, fermee, "", "absente"}},
        {"la fin du second refusée au moment de QUIT",
         premier + second + "S: 250 2.0.0 un" + suiteAcceptee + "C: QUIT" +
             "S: 452 4.3.1 Plus de place" + "S: 221 bye",
         {"", "", "", "Plus de place\r\n"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PairScripte pair(c.script);
        ClientSMTP client;
        // Connects the client to the scripted peer.
        Preparer(client, pair);
        client.Connecter();
        MessageCourriel un = MessageDeTest(QStringLiteral("un@exemple.net"));
        MessageCourriel deux = MessageDeTest(QStringLiteral("deux@exemple.net"));
        // Returns with no error even though the end's reply is still unread.
        EXPECT_EQ(ResultatAppel([&] { client.Envoyer(un, FinMessage::Differee); }), QString());
        EXPECT_TRUE(client.FinEnAttente());
        EXPECT_FALSE(client.PrendreIssueEnAttente()) << "its reply is not read yet";
        EXPECT_TRUE(client.FinDeDonneesPartie());
        QStringList resultats;
        // The second message's commands leave before the first one's end reply is read; the script
        // puts them ahead of "S: 250 2.0.0 un".
        resultats << ResultatAppel([&] { client.Envoyer(deux, FinMessage::Differee); });
        // Only now, after the second Envoyer has read that reply, is the first message's outcome
        // available.
        const std::optional<IssueMessage> issue = client.PrendreIssueEnAttente();
        resultats << Issue(issue);
        if (issue) {
            EXPECT_TRUE(issue->FinDeDonneesPartie && issue->Etape == EtapeSMTP::FinDonnees);
        }
        // Sends QUIT before reading the second message's end reply, so that reply is also
        // collected here.
        resultats << ResultatAppel([&] { client.Deconnecter(true); });
        resultats << Issue(client.PrendreIssueEnAttente());
        EXPECT_EQ(resultats, c.resultats);
        pair.Terminer();
        EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
        // When the second Envoyer succeeds, both texts reached the server, even in the case where
        // the first one's end was refused.
        if (c.resultats.first().isEmpty()) {
            EXPECT_EQ(pair.Donnees().size(), 2);
        }
    }
}

// A stop asked once the end is committed lets it leave: the reply decides, and is read.
TEST(FinDifferee, ArretApresLaFinEngagee) {
    // The script expects QUIT to follow the text directly, ahead of the end's reply "250 2.0.0
    // un".
    PairScripte pair(premier + "C: QUIT" + "S: 250 2.0.0 un" + "S: 221 bye");
    ClientSMTP client;
    Preparer(client, pair);
    client.Connecter();
    MessageCourriel un = MessageDeTest(QStringLiteral("un@exemple.net"));
    client.Envoyer(un, FinMessage::Differee);
    // Returns false: once the end is committed the stop cannot hold it back, so the server's reply
    // decides the outcome.
    EXPECT_FALSE(client.DemanderArret()) << "committed: the reply decides";
    client.Deconnecter(true);
    // Deconnecter read that reply, so the outcome is an accepted message.
    EXPECT_EQ(Issue(client.PrendreIssueEnAttente()), QString());
    pair.Terminer();
    EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
}

// A stop asked before the end: the end never leaves, and nothing is held.
TEST(FinDifferee, ArretAvantLaFin) {
    // The first 12 lines stop at "354 go", dropping "C*", so the server expects no text.
    PairScripte pair(premier.mid(0, 12));
    ClientSMTP client;
    Preparer(client, pair);
    // The hook runs just before the end of data and asks for the stop at that point.
    client.AvantFinDeDonnees = [](ClientSMTP& emetteur) { emetteur.DemanderArret(); };
    client.Connecter();
    MessageCourriel un = MessageDeTest(QStringLiteral("un@exemple.net"));
    EXPECT_EQ(ResultatAppel([&] { client.Envoyer(un, FinMessage::Differee); }),
              QStringLiteral("La connexion s'est terminée proprement."));
    EXPECT_FALSE(client.FinEnAttente());
    EXPECT_FALSE(client.FinDeDonneesPartie());
    client.Deconnecter(true);
    EXPECT_FALSE(client.PrendreIssueEnAttente());
    pair.Terminer();
    // No end-of-data line reached the server.
    EXPECT_FALSE(pair.Recu().contains("\r\n.\r\n"));
}
