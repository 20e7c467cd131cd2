// "Retours" in the real window: the mailbox of a real Dovecot read off the window's thread,
// what came back shown by campaign, the failures removed from their list and kept beside it,
// the requests added to "Désinscrits"; each failure told in French.
#include "returns/ui/PageRetours.h"
#include "commun/CodageFichier.h"
#include "reglages/CodageMotDePasse.h"
#include "sending/JournalCampagne.h"
#include "tests/support/FenetreDeTest.h"
#include "tests/support/FixtureRetour.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/ServeurIMAPReel.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each line of the tree, indented by depth, its columns after " | ".
QStringList Arbre(const QTreeWidget& arbre) {
    // The lambda is held in a std::function so it can call itself. Depth n gives 2n spaces, and
    // column 1 is added only when it is not empty; for example, a child item "x" with column "y"
    // gives "  x | y".
    QStringList lignes;
    std::function<void(QTreeWidgetItem*, int)> parcourir = [&](QTreeWidgetItem* e, int n) {
        QString ligne = QString(n * 2, u' ') + e->text(0);
        if (!e->text(1).isEmpty())
            ligne += QStringLiteral(" | ") + e->text(1);
        lignes << ligne;
        for (int i = 0; i < e->childCount(); ++i)
            parcourir(e->child(i), n + 1);
    };
    for (int i = 0; i < arbre.topLevelItemCount(); ++i)
        parcourir(arbre.topLevelItem(i), 0);
    return lignes;
}

// Each test gets its own real IMAP server. The test is skipped where the server cannot be started.
class PageRetoursFenetre : public testing::Test, protected FenetreDeTest {
protected:
    void SetUp() override {
        if (!ServeurIMAPReel::Possible())
            GTEST_SKIP() << "Dovecot runs as root only";
        // Started with default options; its TLS port is what Ecrire writes into the settings.
        dovecot_ = std::make_unique<ServeurIMAPReel>(ServeurIMAPReel::Options{});
    }
    // Writes Lettrova.ini with the SMTP and IMAP settings pointing to the local server. The
    // password is encoded with kCleMotDePasse and the whole file with CodageFichier, so the window
    // reads it as it would read its own.
    void Ecrire(const QString& motDePasse) {
        const QString ini =
            QStringLiteral("[Parametres]\r\nSMTPServeur=127.0.0.1\r\nSMTPPort=25\r\n"
                           "SMTPUser=club@example.org\r\nSMTPPassword=%1\r\n"
                           "MailEXP=club@example.org\r\nDesinscription=mailto:"
                           "desinscription@example.org?subject=unsubscribe\r\n"
                           "IMAPServeur=127.0.0.1\r\nIMAPPort=%2\r\nVersionAppli=1.0.4.42\r\n")
                .arg(CodageMotDePasse(motDePasse, kCleMotDePasse))
                .arg(dovecot_->PortTls());
        rep.Ecrire("Lettrova.ini", CodageFichier::Coder(ini));
    }
    // Clicks "Relever les retours" and waits for the reading's end.
    void Relever() {
        f->PageControlPrinc->setCurrentWidget(f->TabSheetRetours);
        const ControlesRetours& c = f->pageRetours->Controles();
        QTest::mouseClick(c.SpeedButRelever, Qt::LeftButton);
        // The button is disabled while the reading runs, so its return marks the end. ASSERT stops
        // the test if that does not happen within 60 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.SpeedButRelever->isEnabled(); }, 60000));
    }
    std::unique_ptr<ServeurIMAPReel> dovecot_;
};

} // namespace

// One campaign is sent to three addresses, each accepted with code 250. Three messages are then
// deposited: a bounce for two of the addresses, an unsubscribe request and an automatic reply.
TEST_F(PageRetoursFenetre, ReleverRetirerNePlusEcrire) {
    Ecrire(QStringLiteral("secret-Passe9"));
    rep.Ecrire("clients.list", "a@rebond.test\r\nc@x.fr\r\nb@rebond.test\r\n");
    JournalCampagne j;
    j.Creer(rep.Chemin(), {"Lettre de juin", JournalCampagne::Empreinte({"p"}), "clients.list",
                           QDateTime(QDate(2026, 6, 1), QTime(9, 30))});
    for (const char* a : {"a@rebond.test", "b@rebond.test", "c@x.fr"}) {
        j.Essai(a);
        j.Resultat({.adresse = a,
                    .accepte = true,
                    .code = 250,
                    .identifiant = QStringLiteral("<abc.123@example.org>")});
    }
    j.Terminer();
    for (const char* m : {"postfix_echec.eml", "desinscription.eml", "absence.eml"})
        dovecot_->Deposer(FixtureRetour(m));
    // Opened only once the campaign journal and the mailbox are ready.
    Ouvrir(true);
    // After "Erreurs Envois"; the other pages keep their places.
    EXPECT_EQ(f->PageControlPrinc->indexOf(f->TabSheetErreur), 6);
    EXPECT_EQ(f->PageControlPrinc->indexOf(f->TabSheetRetours), 7);
    EXPECT_EQ(f->PageControlPrinc->tabText(7), "Retours");

    Relever();
    EXPECT_EQ(f->pageRetours->Controles().LabEtatRetours->text(),
              "3 messages lus : 2 adresses à retirer, 0 adresse indisponible, 0 envoi refusé, 1 "
              "demande de désinscription, 0 plainte pour spam, 1 réponse automatique ignorée.");
    // The status line, narrower, says only the count.
    EXPECT_EQ(f->LabStatusInfos->text(), "Retours relevés : 3 messages lus.");
    EXPECT_EQ(f->pageRetours->Controles().ProgressBarRetours->value(), 3);
    // Kept so it can be compared after the restart below.
    const QStringList trouves = Arbre(*f->pageRetours->Controles().TreeRetours);
    // Closed before anything is handled, the program shows the same at its next start, though
    // the reading position has moved past these messages.
    f.reset();
    Ouvrir(true);
    const ControlesRetours& c = f->pageRetours->Controles();
    EXPECT_EQ(Arbre(*c.TreeRetours), trouves);
    EXPECT_EQ(
        Arbre(*c.TreeRetours),
        QStringList({"« Lettre de juin » | clients.list, le 01/06/2026 09:30",
                     "  Adresses mortes (2)",
                     "    a@rebond.test | Destinataire inconnu : 5.1.1 Utilisateur inconnu ici",
                     "    b@rebond.test | Destinataire inconnu : 5.1.1 Utilisateur inconnu ici",
                     "Demandes de désinscription (1)", "  jean.martin@exemple.fr"}));
    // The certificate was pinned on first use, as for SMTP.
    EXPECT_TRUE(Parametres().contains("[EmpreintesTLS]"));

    // Two "yes" answers for the questions the removal asks; the last question asked is checked
    // next.
    boites.reponses = {true, true};
    QTest::mouseClick(c.SpeedButRetirerListe, Qt::LeftButton);
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Question).last(),
              "Retirer de leur liste 2 adresses en échec définitif ? Elles seront gardées dans "
              "le fichier « .retirees » à côté de chaque liste.");
    // The two dead addresses leave the list and are written, in order, to the ".retirees" file
    // beside it. The remaining line keeps its CRLF.
    EXPECT_EQ(rep.Lire("clients.list"), "c@x.fr\r\n");
    EXPECT_EQ(rep.Lire("clients.retirees"), "a@rebond.test\r\nb@rebond.test\r\n");
    EXPECT_EQ(f->LabStatusInfos->text(), "2 adresses retirées de la liste.");
    // With both its addresses gone the campaign disappears from the tree, leaving only the
    // unsubscribe group.
    EXPECT_EQ(Arbre(*c.TreeRetours),
              QStringList({"Demandes de désinscription (1)", "  jean.martin@exemple.fr"}));

    // The request is appended to Désinscrits.txt, the tree empties, and the button disables
    // itself.
    QTest::mouseClick(c.SpeedButNePlusEcrire, Qt::LeftButton);
    EXPECT_EQ(rep.Lire("Désinscrits.txt"), "jean.martin@exemple.fr\r\n");
    EXPECT_EQ(f->LabStatusInfos->text(), "1 adresse ajoutée aux Désinscrits.");
    EXPECT_TRUE(Arbre(*c.TreeRetours).isEmpty());
    EXPECT_FALSE(c.SpeedButNePlusEcrire->isEnabled());

    // Nothing new: nothing more.
    Relever();
    // The second reading starts after the messages already read, so nothing new comes back and the
    // count is zero.
    EXPECT_TRUE(Arbre(*c.TreeRetours).isEmpty());
    EXPECT_TRUE(c.LabEtatRetours->text().startsWith("0 message lu : "));
}

// Each fault where it belongs: a full mailbox counted across three campaigns and proposed only
// at the third, a block and a spam filter told once as problems of the sending and never
// proposed, a complaint beside the unsubscribe requests.
TEST_F(PageRetoursFenetre, TroisGenresDEchecEtUnePlainte) {
    // Each of the three campaigns sends to the full mailbox under its own identifier. Only the
    // third also sends to the other three addresses.
    Ecrire(QStringLiteral("secret-Passe9"));
    rep.Ecrire("clients.list", "plein@exim.example\r\nbloque@entreprise.example\r\n"
                               "filtre@spam.example\r\nplaignant@hotmail.example\r\n");
    for (int n = 1; n <= 3; ++n) {
        JournalCampagne j;
        j.Creer(rep.Chemin(),
                {QStringLiteral("Lettre %1").arg(n), JournalCampagne::Empreinte({"p"}),
                 "clients.list", QDateTime(QDate(2026, n, 1), QTime(9, 30))});
        QList<QPair<QString, QString>> envois = {
            {"plein@exim.example", QStringLiteral("<e%1.juin@example.org>").arg(n)}};
        if (n == 3)
            envois += {{"bloque@entreprise.example", "<g1.juin@example.org>"},
                       {"filtre@spam.example", "<s1.juin@example.org>"},
                       {"plaignant@hotmail.example", "<a1.juin@example.org>"}};
        for (const auto& [adresse, identifiant] : envois) {
            j.Essai(adresse);
            j.Resultat(
                {.adresse = adresse, .accepte = true, .code = 250, .identifiant = identifiant});
        }
        j.Terminer();
        // The fixture's identifier is replaced so that the n-th bounce answers the n-th campaign.
        dovecot_->Deposer(FixtureRetour("exim_boite_pleine.eml")
                              .replace("e1.juin@example.org",
                                       QStringLiteral("e%1.juin@example.org").arg(n).toUtf8()));
    }
    for (const char* m : {"gmail_bloque.eml", "spam_refuse.eml", "arf_plainte.eml"})
        dovecot_->Deposer(FixtureRetour(m));
    Ouvrir(true);
    Relever();
    const ControlesRetours& c = f->pageRetours->Controles();
    // Six messages in all: three full-mailbox bounces, a block, a spam refusal and a complaint.
    // Only the third full mailbox in a row counts as an address to remove; the three full-mailbox
    // bounces are also counted as unavailable.
    EXPECT_EQ(c.LabEtatRetours->text(),
              "6 messages lus : 1 adresse à retirer, 3 adresses indisponibles, 2 envois refusés, 0 "
              "demande de désinscription, 1 plainte pour spam, 0 réponse automatique ignorée.");
    const QStringList arbre = Arbre(*c.TreeRetours);
    // The server reply shared by the three full-mailbox lines.
    const QString plein =
        QStringLiteral(" : 5.2.2 host mx2.exim.example [192.0.2.25] SMTP error from remote mail "
                       "server after RCPT TO:<plein@exim.example>: 552 5.2.2 Mailbox full: quota "
                       "exceeded");
    // The full-mailbox count grows from 1 to 3 across the campaigns. The block and the spam
    // refusal appear once, under the third campaign, as sending problems with the server's reply
    // as a child line.
    EXPECT_EQ(
        arbre,
        QStringList(
            {"« Lettre 1 » | clients.list, le 01/01/2026 09:30",
             "  Indisponibles pour l'instant (1)",
             "    plein@exim.example | Boîte pleine depuis 1 campagne" + plein,
             "« Lettre 2 » | clients.list, le 01/02/2026 09:30",
             "  Indisponibles pour l'instant (1)",
             "    plein@exim.example | Boîte pleine depuis 2 campagnes" + plein,
             "« Lettre 3 » | clients.list, le 01/03/2026 09:30",
             "  Indisponibles pour l'instant (1)",
             "    plein@exim.example | Boîte pleine depuis 3 campagnes" + plein,
             "  Problème de l'envoi : Expéditeur bloqué (liste noire) | 1 destinataire touché",
             "    Réponse du serveur | 5.7.1 Delivery to the following recipient failed "
             "permanently: Technical details of permanent failure: Google tried to deliver your "
             "message, but it was rejected by the server for the recipient domain "
             "entreprise.example by mx.entreprise.example. [192.0.2.40]. The error that the other "
             "server returned was: 554 5.7.1 Service unavailable; Client host [198.51.100.7] "
             "blocked using zen.spamhaus.org",
             "  Problème de l'envoi : Message pris pour du spam | 1 destinataire touché",
             "    Réponse du serveur | 5.7.1 host mx.spam.example[192.0.2.60] said: 550 5.7.1 "
             "Message rejected as spam by Content Filtering (in reply to end of DATA command)",
             "Plaintes pour spam (1)", "  plaignant@hotmail.example"}));

    // Only the mailbox full three campaigns in a row leaves the list; the refused ones stay.
    boites.reponses = {true, true};
    // Only the full mailbox leaves; the other three lines keep their order in the list.
    QTest::mouseClick(c.SpeedButRetirerListe, Qt::LeftButton);
    EXPECT_EQ(rep.Lire("clients.list"), "bloque@entreprise.example\r\nfiltre@spam.example\r\n"
                                        "plaignant@hotmail.example\r\n");
    // Its earlier campaigns no longer show it; the problems of the sending stay in sight.
    EXPECT_FALSE(Arbre(*c.TreeRetours).join(u'\n').contains("plein@exim.example"));
    EXPECT_TRUE(Arbre(*c.TreeRetours).join(u'\n').contains("Problème de l'envoi"));
    // The complaint goes to Désinscrits just as an unsubscribe request does.
    QTest::mouseClick(c.SpeedButNePlusEcrire, Qt::LeftButton);
    EXPECT_EQ(rep.Lire("Désinscrits.txt"), "plaignant@hotmail.example\r\n");
}

// A wrong password gives a French message naming the server, repeated on the status line.
// "Relever" is usable again and "Retirer" stays off.
TEST_F(PageRetoursFenetre, EchecsDitsEnFrancais) {
    Ecrire(QStringLiteral("mauvais"));
    Ouvrir(true);
    Relever();
    const ControlesRetours& c = f->pageRetours->Controles();
    EXPECT_EQ(c.LabEtatRetours->text(),
              "Le serveur IMAP 127.0.0.1 a refusé l'identifiant ou le mot de passe.");
    EXPECT_EQ(f->LabStatusInfos->text(), c.LabEtatRetours->text());
    EXPECT_TRUE(c.SpeedButRelever->isEnabled());
    EXPECT_FALSE(c.SpeedButRetirerListe->isEnabled());
}

// Closing while a reading is running is held back until the reading ends.
TEST_F(PageRetoursFenetre, UneFermeturePendantLaLectureAttendSaFin) {
    Ecrire(QStringLiteral("secret-Passe9"));
    Ouvrir(true);
    f->PageControlPrinc->setCurrentWidget(f->TabSheetRetours);
    const ControlesRetours& c = f->pageRetours->Controles();
    QTest::mouseClick(c.SpeedButRelever, Qt::LeftButton);
    // The click has returned and the reading runs on: the window stays, answering, until the
    // reading has stopped, then closes.
    f->close();
    // Still visible right after close, because the reading has not finished yet.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible(); }, 60000));
}
