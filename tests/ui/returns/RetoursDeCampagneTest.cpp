// The whole way, as a user goes it: a campaign to 20 addresses through a real Postfix, 5 of
// which it finds unknown later and bounces; an unsubscribe request meanwhile; "Relever les
// retours" from a real Dovecot; the 5 removed from the list and kept beside it; the requester
// never written to again, and the next campaign says so.
#include "commun/CodageFichier.h"
#include "mail/ClientSMTP.h"
#include "mail/LectureAdresses.h"
#include "reglages/CodageMotDePasse.h"
#include "returns/ui/PageRetours.h"
#include "tests/support/CourrielDeTest.h"
#include "tests/support/PostfixRetours.h"
#include "tests/support/ServeurIMAPReel.h"
#include "tests/ui/sending/FenetreCampagne.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class RetoursDeCampagne : public FenetreCampagne {};

// What the top-level rows and their groups say.
QStringList Groupes(const QTreeWidget& arbre) {
    QStringList lignes;
    for (int i = 0; i < arbre.topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = arbre.topLevelItem(i);
        lignes << e->text(0);
        for (int j = 0; j < e->childCount(); ++j)
            lignes << QStringLiteral("  ") + e->child(j)->text(0);
    }
    return lignes;
}

} // namespace

// Postfix only knows the "abonne" addresses and the unsubscribe mailbox. Dovecot reads the Maildir
// that Postfix delivers to, so the bounces and the request land where "Relever les retours"
// fetches.
TEST_F(RetoursDeCampagne, VingtAdressesCinqRetoursUneDesinscription) {
    // Both real servers must be able to start, otherwise the whole scenario is skipped rather than
    // failed.
    if (!ServeurIMAPReel::Possible() || !PostfixRetours::Possible())
        GTEST_SKIP() << "Postfix and Dovecot run as root only";
    QStringList connues, liste;
    // Every fourth index becomes a "parti" address unknown to Postfix: i = 4, 8, 12, 16, 20 gives
    // 5 bounced addresses, and the other 15 go into `connues`. `liste` keeps all 20 in order.
    for (int i = 1; i <= 20; ++i) {
        const QString a = i % 4 == 0 ? QStringLiteral("parti%1@example.org").arg(i)
                                     : QStringLiteral("abonne%1@example.org").arg(i);
        liste << a;
        if (i % 4 != 0)
            connues << a;
    }
    PostfixRetours postfix(connues, {QStringLiteral("desinscription@example.org")});
    ServeurIMAPReel dovecot({.maildir = postfix.Maildir()});
    rep.Ecrire("page.html", QByteArray("\xEF\xBB\xBF") + kPage);
    // The list is joined with CRLF plus a trailing CRLF and encoded the same way as the expected
    // file compared after the removal, so that comparison can be byte for byte.
    rep.Ecrire("abonnes.list", CodageFichier::Coder(liste.join("\r\n") + "\r\n"));
    // The arguments fill the placeholders by number, not by position in the text: %1 gets the
    // Postfix port, %2 the Dovecot TLS port, %3 the encoded password and %4 the page's path.
    rep.Ecrire(
        "Lettrova.ini",
        CodageFichier::Coder(
            QStringLiteral(
                "[Parametres]\r\nSMTPServeur=127.0.0.1\r\nSMTPPort=%1\r\n"
                // Postfix offers no AUTH: the user and password serve the mailbox.
                "SMTPUser=club@example.org\r\nSMTPPassword=%3\r\n"
                "MailEXP=Club <club@example.org>\r\nConnectTlS=Non\r\n"
                "Desinscription=mailto:desinscription@example.org?subject=unsubscribe\r\n"
                "IMAPServeur=127.0.0.1\r\nIMAPPort=%2\r\n"
                "ChrgtHtmlAuto=Oui\r\nDernierFichierChargé=%4\r\n"
                "ValSujet=Lettre de décembre\r\nListeFav=abonnes.list\r\n"
                "VersionAppli=1.0.4.42\r\n")
                .arg(postfix.Port())
                .arg(dovecot.PortTls())
                .arg(CodageMotDePasse("secret-Passe9", kCleMotDePasse), rep.Fichier("page.html"))));
    Ouvrir(true);
    Envoyer();
    ASSERT_EQ(Statut(), "Envois Terminé.");
    // 15 is the count of known subscribers. The 5 unknown ones are expected back later as bounces,
    // not as deliveries.
    ASSERT_TRUE(postfix.Attendre(15, "abonnes"));

    // A subscriber asks, by the header's mailto, to be left alone.
    {
        ClientSMTP client;
        client.Hote = QStringLiteral("127.0.0.1");
        client.Port = postfix.Port();
        client.NomHelo = QStringLiteral("abonne.test");
        client.Connecter();
        MessageCourriel demande = MessageDeTest(QStringLiteral("desinscription@example.org"),
                                                QStringLiteral("unsubscribe"));
        // abonne3 is both the From header and the envelope sender, which is why it appears under
        // "Demandes de désinscription".
        LireListeAdresses(QStringLiteral("abonne3@example.org"), demande.De);
        demande.Expediteur = LireAdresse(QStringLiteral("abonne3@example.org"));
        client.Envoyer(demande);
        client.Deconnecter(true);
    }
    // 6 matches the five bounces plus the one unsubscribe request that must be waiting before the
    // mailbox is read.
    ASSERT_TRUE(postfix.Attendre(6));

    f->PageControlPrinc->setCurrentWidget(f->TabSheetRetours);
    const ControlesRetours& c = f->pageRetours->Controles();
    QTest::mouseClick(c.SpeedButRelever, Qt::LeftButton);
    // The button is disabled while the fetch runs, so being enabled again marks the end of the
    // fetch, within 60 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.SpeedButRelever->isEnabled(); }, 60000));
    const QStringList groupes = Groupes(*c.TreeRetours);
    EXPECT_EQ(groupes, QStringList({"« Lettre de décembre »", "  Adresses mortes (5)",
                                    "Demandes de désinscription (1)", "  abonne3@example.org"}));
    QTreeWidgetItem* echecs = c.TreeRetours->topLevelItem(0)->child(0);
    // The five children are the five "parti" addresses, and each carries Postfix's rejection in
    // column 1.
    ASSERT_EQ(echecs->childCount(), 5);
    for (int i = 0; i < echecs->childCount(); ++i) {
        const QString a = echecs->child(i)->text(0);
        EXPECT_TRUE(a.startsWith("parti")) << a.toStdString();
        // Postfix's own words.
        EXPECT_EQ(echecs->child(i)->text(1),
                  QStringLiteral("Destinataire inconnu : 5.1.1 unknown user: \"%1\"").arg(a));
    }

    // Two Yes answers are queued for the confirmations that the removal and the "Ne plus écrire"
    // clicks may raise.
    boites.reponses = {true, true};
    QTest::mouseClick(c.SpeedButRetirerListe, Qt::LeftButton);
    // After removal the list holds exactly the 15 known addresses, in their original order and
    // encoding.
    EXPECT_EQ(CodageFichier::Coder(connues.join("\r\n") + "\r\n"), rep.Lire("abonnes.list"));
    EXPECT_EQ(rep.Lire("abonnes.retirees").count('\n'), 5);
    QTest::mouseClick(c.SpeedButNePlusEcrire, Qt::LeftButton);
    EXPECT_EQ(rep.Lire("Désinscrits.txt"), "abonne3@example.org\r\n");

    // The next campaign: the 15 left but the one who asked.
    f->PageControlPrinc->setCurrentWidget(f->TabSheetPrincipale);
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    QString statutALaQuestion;
    // The question callback captures the status shown while the confirmation waits, then answers
    // Yes.
    Envoyer({.question = [&] {
        statutALaQuestion = Statut();
        Repondre(true);
    }});
    EXPECT_EQ(statutALaQuestion, "1 adresse désinscrite ne recevra pas ce message.");
    EXPECT_EQ(Statut(), "Envois Terminé.");
    // 14 is the 15 remaining addresses minus abonne3, who asked to be left alone.
    EXPECT_EQ(f->LabNbEnvois->text(), "14 / 14");
    // 29 is the 15 first-campaign deliveries plus the 14 of the second.
    ASSERT_TRUE(postfix.Attendre(29, "abonnes"));
}
