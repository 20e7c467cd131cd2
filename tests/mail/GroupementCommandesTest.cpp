// Grouped commands (PIPELINING) and chunks (CHUNKING): the same outcomes as one command at a
// time, whatever the server answers, and the dialogue of a server that offers neither kept byte
// for byte.
#include "mail/ClientSMTP.h"
#include "mail/ErreursTransport.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/PairScripte.h"

#include <gtest/gtest.h>

namespace {
// Four ways of exchanging the same commands, each of which must give the same outcome as one
// command at a time.
enum class Mode { UneALaFois, Groupe, EnMorceaux, Bdat };

const char* NomMode(Mode m) {
    switch (m) {
    case Mode::UneALaFois:
        return "une commande à la fois";
    case Mode::Groupe:
        return "groupées";
    case Mode::EnMorceaux:
        return "groupées, réponses en morceaux";
    case Mode::Bdat:
        return "groupées, BDAT";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

// What a server answers to RSET, MAIL FROM, each RCPT TO, DATA and the end of the text; in
// chunks, BDAT LAST gets the refusal of DATA, or else the end's reply. After its last reply a
// server that `coupe` closes the connection.
struct Cas {
    // Replies are indexed by command: 0 is RSET, 1 is MAIL FROM, 2 to 1+n are the n RCPT TO, 2+n
    // is DATA, and 3+n is the end of the text.
    const char* nom;
    QStringList destinataires;
    QStringList reponses;
    QString resultat;
    // The step the client must report after the send.
    EtapeSMTP etape;
    bool coupe = false;
};

// Reads the three-digit code; a reply that does not start with digits gives 0 and therefore counts
// as a refusal.
int Code(const QString& reponse) {
    return reponse.left(3).toInt();
}

// The index of the first reply that refuses its command, -1 for none.
int Refus(const QStringList& reponses, qsizetype destinataires, bool bdat) {
    // Starts at index 1, so the RSET reply is never taken as a refusal. For example, with three
    // recipients data is 5 and the replies are ok, ok, ok, 550, ok; index 3 carries 550, which is
    // neither 250 nor 251, so 3 is returned.
    const qsizetype data = 2 + destinataires;
    for (qsizetype i = 1; i < reponses.size(); ++i) {
        const int code = Code(reponses[i]);
        const bool accepte = i == 1      ? code == 250
                             : i < data  ? code == 250 || code == 251
                             : i == data ? code == (bdat ? 250 : 354)
                                         : code == 250;
        if (!accepte)
            return int(i);
    }
    return -1;
}

QStringList Reponses(const Cas& c, bool bdat) {
    // Only in BDAT mode, and only when the list reaches the end's reply (at least n+4 entries),
    // are DATA and the end merged into one reply. With fewer entries, as in "DATA refusé", the
    // DATA refusal already sits at the chunk's index.
    if (!bdat || c.reponses.size() < c.destinataires.size() + 4)
        return c.reponses;
    QStringList r = c.reponses.mid(0, c.destinataires.size() + 2);
    const QString data = c.reponses[c.destinataires.size() + 2];
    // For example, one recipient with ok, ok, ok, 354, "250 queued" becomes ok, ok, ok, "250
    // queued": the chunk gets the end's reply. A refused DATA keeps its own refusal there instead.
    return r << (Code(data) == 354 ? c.reponses.last() : data);
}

// The replies of a group in one stream cut every 7 bytes, a pause between the pieces.
QStringList EnMorceaux(const QStringList& reponses) {
    QStringList s;
    // The trailing CRLF ends the last reply too, so the pieces add up to complete lines only once
    // the last one arrives.
    const QString tout = reponses.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < tout.size(); i += 7)
        s << QStringLiteral("S~") + tout.mid(i, 7) << QStringLiteral("PAUSE 5");
    return s;
}

// The dialogue the client must hold with that server, and only it.
QStringList Script(const Cas& c, Mode mode) {
    const bool bdat = mode == Mode::Bdat;
    QStringList commandes = {QStringLiteral("C: RSET"),
                             QStringLiteral("C: MAIL FROM: <club@exemple.org>")};
    for (const QString& d : c.destinataires)
        commandes << QStringLiteral("C: RCPT TO:<%1>").arg(d);
    // In BDAT mode "CB", the chunk, takes DATA's place in the command list.
    commandes << (bdat ? QStringLiteral("CB") : QStringLiteral("C: DATA"));
    const QStringList reponses = Reponses(c, bdat);
    const int refus = Refus(reponses, c.destinataires.size(), bdat);
    const qsizetype n = commandes.size();
    // Sends 1 command at a time; with pipelining, all n when there are zero or one recipients,
    // otherwise n−1. With three recipients n is 6 and the first batch is 5, so DATA waits until
    // the RCPT replies are known.
    const qsizetype premiers = mode == Mode::UneALaFois      ? 1
                               : c.destinataires.size() <= 1 ? n
                                                             : n - 1;
    // The greeting always offers PIPELINING, and CHUNKING only in BDAT mode. One-at-a-time mode
    // comes from the client's Pipelining option being off, not from the server.
    QStringList s = {QStringLiteral("S: 220 srv ESMTP"), QStringLiteral("C: EHLO client.test"),
                     QStringLiteral("S: 250-srv"),
                     bdat ? QStringLiteral("S: 250-CHUNKING") : QStringLiteral("S: 250-SIZE"),
                     QStringLiteral("S: 250 PIPELINING")};
    // After a refusal: RSET, unless the sender was refused; then QUIT.
    const auto finir = [&](int i) {
        // A server that cuts gets neither RSET nor QUIT. A refused MAIL FROM (index 1) leaves no
        // transaction open, so only that case skips RSET.
        if (c.coupe)
            return s << QStringLiteral("COUPE");
        if (i != 1)
            s << QStringLiteral("C: RSET") << QStringLiteral("S: 250 ok");
        return s << QStringLiteral("C: QUIT") << QStringLiteral("S: 221 bye");
    };
    for (qsizetype debut = 0; debut < n;) {
        // The first batch holds premiers commands. After it, the loop goes one command at a time
        // or sends the rest at once.
        const qsizetype fin = debut == 0 ? premiers : mode == Mode::UneALaFois ? debut + 1 : n;
        s += commandes.mid(debut, fin - debut);
        QStringList lot;
        // Stops at the last reply that exists: scripts such as the 421 case end their reply list
        // before the commands run out.
        for (qsizetype i = debut; i < fin && i < reponses.size(); ++i)
            lot << reponses[i];
        if (mode == Mode::EnMorceaux)
            s += EnMorceaux(lot);
        else
            for (const QString& r : std::as_const(lot))
                s << QStringLiteral("S: ") + r;
        // A refusal inside this batch ends the dialogue here, after all of the batch's replies
        // have been scripted.
        if (refus >= debut && refus < fin)
            return finir(refus);
        debut = fin;
    }
    if (!bdat) {
        // Without BDAT the text and its end follow an accepted DATA, and index n is the end's
        // reply. value() yields an empty string when the list ends earlier.
        s << QStringLiteral("C*") << QStringLiteral("S: ") + reponses.value(n);
        if (refus == n)
            return finir(refus);
    }
    return s << QStringLiteral("C: QUIT") << QStringLiteral("S: 221 bye");
}

} // namespace

TEST(GroupementCommandes, MemesIssuesQueCommandeParCommande) {
    const QString a = QStringLiteral("a@exemple.net"), b = QStringLiteral("b@exemple.net"),
                  d = QStringLiteral("c@exemple.net");
    const QString ok = QStringLiteral("250 ok");
    const Cas cas[] = {
        {"tout accepté",
         {a},
         {ok, ok, ok, "354 go", "250 2.0.0 queued"},
         "",
         EtapeSMTP::FinDonnees},
        {"MAIL FROM refusé",
         {a},
         {ok, "553 5.1.8 Expediteur refuse", "503 5.5.1 pas de MAIL", "503 5.5.1 pas de RCPT"},
         "Expediteur refuse\r\n",
         EtapeSMTP::Expediteur},
        {"un RCPT TO sur trois refusé",
         {a, b, d},
         {ok, ok, ok, "550 5.1.1 Destinataire inconnu", ok},
         "Destinataire inconnu\r\n",
         EtapeSMTP::Destinataire},
        {"les trois RCPT TO refusés",
         {a, b, d},
         {ok, ok, "550 5.1.1 inconnu a", "550 5.1.1 inconnu b", "550 5.1.1 inconnu c"},
         "inconnu a\r\n",
         EtapeSMTP::Destinataire},
        {"le seul RCPT TO refusé",
         {a},
         {ok, ok, "550 5.1.1 Destinataire inconnu", "554 5.5.1 Pas de destinataire valide"},
         "Destinataire inconnu\r\n",
         EtapeSMTP::Destinataire},
        {"DATA refusé",
         {a},
         {ok, ok, ok, "451 4.3.0 Reessayez plus tard"},
         "Reessayez plus tard\r\n",
         EtapeSMTP::Donnees},
        {"fin des données refusée",
         {a},
         {ok, ok, ok, "354 go", "554 5.7.1 Message refuse"},
         "Message refuse\r\n",
         EtapeSMTP::FinDonnees},
        {"421 au milieu du groupe",
         {a},
         {ok, "421 4.3.2 Service indisponible"},
         "Service indisponible\r\n",
         EtapeSMTP::Expediteur,
         true},
    };
    for (const Cas& c : cas)
        for (const Mode mode : {Mode::UneALaFois, Mode::Groupe, Mode::EnMorceaux, Mode::Bdat}) {
            SCOPED_TRACE(std::string(c.nom) + ", " + NomMode(mode));
            PairScripte pair(Script(c, mode));
            ClientSMTP client;
            // Preparer returns the client, so Pipelining is set on it directly. Only one-at-a-time
            // mode turns it off.
            Preparer(client, pair).Pipelining = mode != Mode::UneALaFois;
            client.Connecter();
            // Recipients are given to the test message as one semicolon-separated string.
            MessageCourriel m = MessageDeTest(c.destinataires.join(QLatin1Char(';')));
            // Held back or not, the end's reply gives the same outcome.
            EXPECT_EQ(ResultatAppel([&] {
                          // TerminerEnAttente collects the held-back end at once, so a held-back
                          // end must produce the same text as an immediate one.
                          client.Envoyer(m, FinMessage::Differee);
                          client.TerminerEnAttente();
                      }),
                      c.resultat);
            // In chunks, DATA's refusal is the refusal of the message's one chunk.
            const EtapeSMTP etape = mode == Mode::Bdat && c.etape == EtapeSMTP::Donnees
                                        ? EtapeSMTP::FinDonnees
                                        : c.etape;
            EXPECT_EQ(int(client.Etape()), int(etape));
            if (c.resultat.isEmpty()) {
                EXPECT_EQ(client.DerniereReponse().CodeNumerique(), 250);
            }
            // The cut scripts hold no QUIT after COUPE, so false is passed there.
            EXPECT_EQ(ResultatAppel([&] { client.Deconnecter(!c.coupe); }), QString());
            // A refusal in any mode must leave the Pipelining option as the test set it.
            EXPECT_EQ(client.Pipelining, mode != Mode::UneALaFois) << "no fault of the grouping";
            if (c.resultat.isEmpty()) {
                // An accepted message reached the server as exactly one text.
                EXPECT_EQ(pair.Donnees().size(), 1);
            }
            pair.Terminer();
            EXPECT_TRUE(pair.Ecarts().isEmpty())
                << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
        }
}

// A server that offers neither, or grouping turned off: the dialogue of every earlier version,
// byte for byte, with the end of the text in a write of its own.
TEST(GroupementCommandes, SansOffreLeDialogueDeToujours) {
    for (const bool offert : {false, true}) {
        // Covers both sides: a server offering nothing while the option is on, and a server
        // offering both while the option is off.
        SCOPED_TRACE(offert ? "PIPELINING et CHUNKING offerts, option éteinte" : "rien d'offert");
        const QStringList ehlo =
            offert ? QStringList{QStringLiteral("S: 250-srv"), QStringLiteral("S: 250-CHUNKING"),
                                 QStringLiteral("S: 250 PIPELINING")}
                   : QStringList{QStringLiteral("S: 250 srv")};
        PairScripte pair(
            QStringList{QStringLiteral("S: 220 srv"), QStringLiteral("C: EHLO client.test")} +
            ehlo +
            QStringList{
                QStringLiteral("C: RSET"), QStringLiteral("S: 250 ok"),
                QStringLiteral("C: MAIL FROM: <club@exemple.org>"), QStringLiteral("S: 250 ok"),
                QStringLiteral("C: RCPT TO:<dest@exemple.net>"), QStringLiteral("S: 250 ok"),
                QStringLiteral("C: DATA"), QStringLiteral("S: 354 go"), QStringLiteral("C*"),
                QStringLiteral("S: 250 ok"), QStringLiteral("C: QUIT"),
                QStringLiteral("S: 221 bye")});
        ClientSMTP client;
        Preparer(client, pair).Pipelining = !offert;
        client.Connecter();
        MessageCourriel m = MessageDeTest();
        client.Envoyer(m, FinMessage::Differee);
        // Without grouping the end is never held back; Envoyer has already read its reply.
        EXPECT_FALSE(client.FinEnAttente());
        client.Deconnecter(true);
        pair.Terminer();
        ASSERT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
        // Compares the exact bytes, so any stray command or extra line break fails here even when
        // the script matched.
        EXPECT_EQ(pair.Recu(), "EHLO client.test\r\nRSET\r\nMAIL FROM: <club@exemple.org>\r\n"
                               "RCPT TO:<dest@exemple.net>\r\nDATA\r\n" +
                                   pair.Donnees().value(0) + ".\r\nQUIT\r\n");
    }
}

// In chunks, the chunk's last bytes play the end-of-data line: a stop asked before them keeps
// them back, and the server never has the whole message.
TEST(GroupementCommandes, ArretAvantLaFinDuMorceau) {
    // The script ends at the chunk without a reply, because the client stops before completing it.
    PairScripte pair({QStringLiteral("S: 220 srv"), QStringLiteral("C: EHLO client.test"),
                      QStringLiteral("S: 250-srv"), QStringLiteral("S: 250-CHUNKING"),
                      QStringLiteral("S: 250 PIPELINING"), QStringLiteral("C: RSET"),
                      QStringLiteral("C: MAIL FROM: <club@exemple.org>"),
                      QStringLiteral("C: RCPT TO:<dest@exemple.net>"), QStringLiteral("CB")});
    ClientSMTP client;
    Preparer(client, pair).AvantFinDeDonnees = [](ClientSMTP& emetteur) {
        emetteur.DemanderArret();
    };
    client.Connecter();
    MessageCourriel m = MessageDeTest();
    EXPECT_EQ(ResultatAppel([&] { client.Envoyer(m); }),
              QStringLiteral("La connexion s'est terminée proprement."));
    EXPECT_FALSE(client.FinDeDonneesPartie());
    pair.Terminer();
    const QByteArray recu = pair.Recu();
    const qsizetype debut = recu.indexOf("BDAT ");
    const qsizetype finLigne = recu.indexOf("\r\n", debut) + 2;
    // The line reads "BDAT <size> LAST\r\n". The number starts 5 bytes after "BDAT", and the 12
    // subtracted are "BDAT " (5), " LAST" (5) and the CRLF (2). For example, "BDAT 120 LAST\r\n"
    // is 15 bytes long, and 15 − 12 = 3 gives "120".
    const qsizetype annonce = recu.mid(debut + 5, finLigne - debut - 12).toLongLong();
    EXPECT_EQ(recu.size() - finLigne, annonce - 2) << "all but the chunk's last two bytes";
}

// A server that takes DATA after refusing the only recipient gets a lone end of data (RFC 2920),
// and the dialogue stays in step for the next message.
TEST(GroupementCommandes, DataAccepteMalgreLeRefus) {
    // The commands of one message plus the replies to RSET and MAIL FROM, shared by both messages.
    const QStringList groupe = {QStringLiteral("C: RSET"),
                                QStringLiteral("C: MAIL FROM: <club@exemple.org>"),
                                QStringLiteral("C: RCPT TO:<dest@exemple.net>"),
                                QStringLiteral("C: DATA"),
                                QStringLiteral("S: 250 ok"),
                                QStringLiteral("S: 250 ok")};
    // The first message's RCPT is refused, but DATA still gets 354. The client answers with only
    // ".", and the server replies 554. The RSET that follows is the client's cleanup, separate
    // from the RSET that opens the second group.
    PairScripte pair(
        QStringList{QStringLiteral("S: 220 srv"), QStringLiteral("C: EHLO client.test"),
                    QStringLiteral("S: 250-srv"), QStringLiteral("S: 250 PIPELINING")} +
        groupe +
        QStringList{QStringLiteral("S: 550 5.1.1 Destinataire inconnu"),
                    QStringLiteral("S: 354 go"), QStringLiteral("C: ."),
                    QStringLiteral("S: 554 5.5.1 Pas de destinataire"), QStringLiteral("C: RSET"),
                    QStringLiteral("S: 250 ok")} +
        groupe +
        QStringList{QStringLiteral("S: 250 ok"), QStringLiteral("S: 354 go"), QStringLiteral("C*"),
                    QStringLiteral("S: 250 ok"), QStringLiteral("C: QUIT"),
                    QStringLiteral("S: 221 bye")});
    ClientSMTP client;
    Preparer(client, pair).Connecter();
    MessageCourriel m = MessageDeTest();
    // The outcome is the recipient refusal, not the later 554 given to the lone end of data.
    EXPECT_EQ(ResultatAppel([&] { client.Envoyer(m); }),
              QStringLiteral("Destinataire inconnu\r\n"));
    EXPECT_EQ(int(client.Etape()), int(EtapeSMTP::Destinataire));
    // The second message goes through on the same connection, which shows the replies stayed
    // matched to their commands.
    EXPECT_EQ(ResultatAppel([&] { client.Envoyer(m); }), QString());
    client.Deconnecter(true);
    pair.Terminer();
    EXPECT_TRUE(pair.Ecarts().isEmpty()) << pair.Ecarts().join(QLatin1Char('\n')).toStdString();
}
