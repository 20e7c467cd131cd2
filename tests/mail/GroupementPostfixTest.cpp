// Against a real Postfix, which offers PIPELINING and CHUNKING: the outcomes of messages sent
// grouped, in chunks or after DATA with each end held for the next message, are those of one
// command at a time.
#include "mail/ClientSMTP.h"
#include "mail/ErreursTransport.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/PostfixReel.h"

#include <gtest/gtest.h>

namespace {
// One message of the run: the recipient text handed to MessageDeTest, and the outcome that Postfix
// must give it.
struct Envoi {
    QString destinataires;
    // "" for an accepted message, else the refusal's text.
    QString resultat;
};

// One result a message: its own, read with the next message's commands when held back.
QStringList Envoyer(ClientSMTP& client, const QList<Envoi>& envois) {
    QStringList resultats;
    // Records the outcome that the client held back for an earlier message, if it has one. The
    // stored error is rethrown inside ResultatAppel so that it comes out as text, like a direct
    // result.
    const auto issue = [&] {
        if (const auto i = client.PrendreIssueEnAttente())
            resultats << ResultatAppel([&] {
                if (i->Erreur)
                    std::rethrow_exception(i->Erreur);
            });
    };
    for (const Envoi& e : envois) {
        MessageCourriel m = MessageDeTest(e.destinataires);
        // With FinMessage::Differee, the end of the data may be left pending and answered together
        // with the next message's commands. That is why the immediate result alone may not be this
        // message's outcome.
        const QString resultat = ResultatAppel([&] { client.Envoyer(m, FinMessage::Differee); });
        // Taken before this message's own result is pushed, so the list stays in message order.
        issue();
        // While the end is held, this message's outcome will come from a later issue(), so its
        // immediate result is not recorded.
        if (!client.FinEnAttente())
            resultats << resultat;
    }
    // The last message can still be held when the loop ends; the issue() after the disconnection
    // collects it, giving one entry per message.
    client.Deconnecter(true);
    issue();
    return resultats;
}
} // namespace

// All four combinations, CHUNKING offered or not by the server and pipelining on or off in the
// client, must give the same list as sending one command at a time.
TEST(GroupementPostfix, MemesIssuesQueCommandeParCommande) {
    if (!PostfixReel::Possible())
        GTEST_SKIP() << "a private Postfix needs root, postfix and sasl2-bin";
    const QString refus = QStringLiteral("<refuse@exemple.net>: Recipient address rejected: "
                                         "Destinataire inconnu\r\n");
    // A refused recipient alone, and one between two accepted ones: both messages are expected to
    // carry the refusal text, and the messages after them to go through.
    const QList<Envoi> envois = {
        {QStringLiteral("un@exemple.net"), QString()},
        {QStringLiteral("refuse@exemple.net"), refus},
        {QStringLiteral("a@exemple.net; refuse@exemple.net; b@exemple.net"), refus},
        {QStringLiteral("deux@exemple.net"), QString()},
        {QStringLiteral("trois@exemple.net"), QString()},
    };
    QStringList attendus;
    for (const Envoi& e : envois)
        attendus << e.resultat;
    const QByteArray refuser =
        "smtpd_recipient_restrictions = check_recipient_access "
        "inline:{ { refuse@exemple.net = 550 5.1.1 Destinataire inconnu } }, "
        "permit_sasl_authenticated, reject\n";
    // Each setting gets its own Postfix. When CHUNKING is withdrawn, smtpd_discard_ehlo_keywords
    // removes it from the EHLO reply.
    for (const bool chunking : {true, false}) {
        SCOPED_TRACE(chunking ? "CHUNKING offert" : "CHUNKING retiré");
        PostfixReel postfix(
            "auto1", 0, 0,
            refuser + (chunking ? QByteArray() : "smtpd_discard_ehlo_keywords = chunking\n"));
        // A new client for each pipelining setting, on the same server.
        for (const bool pipelining : {true, false}) {
            SCOPED_TRACE(pipelining ? "option allumée" : "option éteinte");
            ClientSMTP client;
            client.Hote = QStringLiteral("127.0.0.1");
            client.Port = postfix.Port();
            client.NomHelo = QStringLiteral("client.exemple.org");
            client.Utilisateur = QString::fromLatin1(PostfixReel::Utilisateur);
            client.MotDePasse = QString::fromLatin1(PostfixReel::MotDePasse);
            client.DefinirModeTLS(ModeTLS::TLSExplicite);
            client.Pipelining = pipelining;
            client.Connecter();
            // The server announces PIPELINING in every run, so only the client's Pipelining flag
            // turns grouping on or off.
            EXPECT_TRUE(client.Capacites().contains(QStringLiteral("PIPELINING")));
            EXPECT_EQ(client.Capacites().contains(QStringLiteral("CHUNKING")), chunking);
            EXPECT_EQ(Envoyer(client, envois), attendus);
            // The client did not give up grouping on its own, as it does when a server's replies
            // go out of step.
            EXPECT_EQ(client.Pipelining, pipelining) << "Postfix keeps grouped commands in step";
        }
    }
}
