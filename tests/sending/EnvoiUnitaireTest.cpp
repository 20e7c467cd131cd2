/*
 * Drives EnvoiUnitaire against PairScripte, a peer that replays a fixed dialogue of server lines,
 * expected client lines, pauses and cuts, and records where the client strays from it. The first
 * test checks that a reply time-out after RCPT TO comes back as a lost session with code 0. The
 * next address then fails on the dropped connection. The second test sends with
 * FinMessage::Differee and checks three things. One message's end reply is read after the next
 * message's commands. PrendreIssueEnAttente with ResultatIssue gives that reply back with its own
 * Message-ID. FinUnitaire collects the last one. Each test ends with Deconnecter, Terminer and an
 * empty Ecarts list.
 */
#include "sending/EnvoiUnitaire.h"

#include "mail/ClientSMTP.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/PairScripte.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// A server silent after RCPT TO: the address gets the time-out's text, as a failure worth a new
// try, and the next one fails on the dropped connection without waiting again.
TEST(EnvoiUnitaire, UnDelaiDepasseVaAuRegistreEtLaCampagneContinue) {
    // The script ends on a 1000 ms pause after RCPT TO, longer than the 200 ms limit set below, so
    // no reply comes in time.
    PairScripte pair({"S: 220 srv", "C: EHLO client.test", "S: 250 srv", "C: RSET", "S: 250 ok",
                      "C: MAIL FROM: <club@exemple.org>", "S: 250 ok",
                      "C: RCPT TO:<dest@exemple.net>", "PAUSE 1000"});
    ClientSMTP client;
    Preparer(client, pair);
    // This is set before Connecter, and the "200 ms" in the report text below comes from it.
    client.Delais.Rcpt = 200ms;
    client.Connecter();
    MessageCourriel message = MessageDeTest();
    // Both calls share one client. The second finds the connection already dropped by the first's
    // time-out, so it fails without waiting again.
    const ResultatEnvoi echecs[] = {
        EnvoiUnitaire(client, message, QStringLiteral("dest@exemple.net")),
        EnvoiUnitaire(client, message, QStringLiteral("autre@exemple.net"))};
    for (const ResultatEnvoi& e : echecs) {
        EXPECT_FALSE(e.accepte);
        EXPECT_EQ(e.verdict, Verdict::SessionPerdue)
            << "the connection is lost: no fault of the address";
        // Code 0 means no server reply was read.
        EXPECT_EQ(e.code, 0);
    }
    // The report line joins the address, " -> Erreur suivante: ", the message and CRLF.
    EXPECT_EQ(echecs[0].EntreeRapport(),
              QStringLiteral("dest@exemple.net -> Erreur suivante: Le serveur n'a pas répondu "
                             "dans le délai (200 ms) après la commande RCPT TO.\r\n"));
    EXPECT_EQ(echecs[1].message, QStringLiteral("La connexion s'est terminée proprement."));
    client.Deconnecter(true);
    pair.Terminer();
    EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
}

// Messages one round trip each: the open message is judged on its own reply, read with the
// next message's, with its own Message-ID; a connection lost before that reply leaves it
// "outcome unknown", and the next message merely lost.
TEST(EnvoiUnitaire, UnMessageOuvertEstJugeSurSaPropreReponse) {
    // The peer advertises PIPELINING, so RSET, MAIL FROM, RCPT TO and DATA leave in one batch
    // before their four replies are read. The second message's batch follows the first message's
    // text, before that message's end reply.
    const QStringList premier = {"S: 220 srv",
                                 "C: EHLO client.test",
                                 "S: 250-srv",
                                 "S: 250 PIPELINING",
                                 "C: RSET",
                                 "C: MAIL FROM: <club@exemple.org>",
                                 "C: RCPT TO:<un@exemple.net>",
                                 "C: DATA",
                                 "S: 250 ok",
                                 "S: 250 ok",
                                 "S: 250 ok",
                                 "S: 354 go",
                                 "C*",
                                 "C: RSET",
                                 "C: MAIL FROM: <club@exemple.org>",
                                 "C: RCPT TO:<deux@exemple.net>",
                                 "C: DATA"};
    // With false, the peer answers both messages. With true, it cuts the connection after the
    // second batch, before answering the first message's end.
    for (const bool coupe : {false, true}) {
        SCOPED_TRACE(coupe ? "connexion coupée" : "deux messages acceptés");
        // "250 2.0.0 un" is the first message's end reply, read ahead of the replies to the second
        // batch.
        PairScripte pair(coupe
                             ? premier + QStringList{"COUPE"}
                             : premier + QStringList{"S: 250 2.0.0 un", "S: 250 ok", "S: 250 ok",
                                                     "S: 250 ok", "S: 354 go", "C*",
                                                     "S: 250 2.0.0 deux", "C: QUIT", "S: 221 bye"});
        ClientSMTP client;
        Preparer(client, pair);
        client.Connecter();
        MessageCourriel message = MessageDeTest(QStringLiteral("un@exemple.net"));
        // Differee leaves the end-of-data reply unread, which FinEnAttente then reports.
        EnvoiUnitaire(client, message, QStringLiteral("un@exemple.net"), FinMessage::Differee);
        ASSERT_TRUE(client.FinEnAttente());
        // The first Message-ID is kept here because `message` is replaced next, and the new
        // message gets a different ID (checked by EXPECT_NE below).
        const QString identifiantUn = message.Identifiant;
        message = MessageDeTest(QStringLiteral("deux@exemple.net"));
        const ResultatEnvoi deux = EnvoiUnitaire(
            client, message, QStringLiteral("deux@exemple.net"), FinMessage::Differee);
        // This is the first message's pending outcome, taken only after the second message's
        // commands were sent.
        const std::optional<IssueMessage> issue = client.PrendreIssueEnAttente();
        ASSERT_TRUE(issue);
        const ResultatEnvoi un = ResultatIssue(client, *issue, QStringLiteral("un@exemple.net"));
        EXPECT_EQ(un.adresse, QStringLiteral("un@exemple.net"));
        if (coupe) {
            // The first message was lost after its end-of-data left, so the server may have
            // delivered it: its outcome is unknown. The second message is merely a lost session,
            // not unknown.
            EXPECT_EQ(un.verdict, Verdict::IssueInconnue);
            EXPECT_TRUE(un.issueInconnue);
            EXPECT_EQ(deux.verdict, Verdict::SessionPerdue);
            EXPECT_FALSE(deux.issueInconnue);
        } else {
            EXPECT_EQ(un.verdict, Verdict::Accepte);
            EXPECT_EQ(un.identifiant, identifiantUn);
            // Now the second message's end is pending. FinUnitaire reads "250 2.0.0 deux" for it.
            EXPECT_TRUE(client.FinEnAttente());
            const ResultatEnvoi fin = FinUnitaire(client, QStringLiteral("deux@exemple.net"));
            EXPECT_EQ(fin.verdict, Verdict::Accepte);
            EXPECT_EQ(fin.code, 250);
            EXPECT_EQ(fin.identifiant, message.Identifiant);
            EXPECT_NE(fin.identifiant, identifiantUn);
        }
        // In the accepted case, the script expects QUIT and answers 221 at this point.
        client.Deconnecter(true);
        pair.Terminer();
        EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
    }
}
