// What the messages that come back to the sender say: a real Postfix notification and others in
// the shapes large providers write, an unsubscribe request, an automatic reply, a plain reply.
#include "returns/AnalyseRetour.h"
#include "tests/support/FixtureRetour.h"
#include "tests/support/ImpressionQt.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString desinscription = QStringLiteral("desinscription@example.org");
} // namespace

TEST(AnalyseRetour, NotificationsDeDistribution) {
    const struct {
        const char* fichier;
        QString origine;
        QList<DestinataireNotifie> destinataires;
        QList<bool> definitifs;
    } cas[] = {
        {"postfix_echec.eml",
         "abc.123@example.org",
         {{"a@rebond.test", "failed", "5.1.1", "Utilisateur inconnu ici"},
          {"b@rebond.test", "failed", "5.1.1", "Utilisateur inconnu ici"}},
         {true, true}},
        // A delay; only the headers came back; a diagnostic folded on two lines.
        {"retard_entetes.eml",
         "def.456@example.org",
         {{"lent@lointain.example", "delayed", "4.4.1",
           "421 4.4.1 Connection timed out after 3 tries"}},
         {false}},
        // The original recipient as sent, a full mailbox, one delivered; the human text in an
        // alternative of its own.
        {"plusieurs_destinataires.eml",
         "ghi.789@example.org",
         {{"Inconnu@Grand.example", "failed", "5.1.10",
           "550 5.1.10 RESOLVER.ADR.RecipientNotFound; not found"},
          {"plein@grand.example", "failed", "5.2.2", "552 5.2.2 Mailbox full"},
          {"arrive@grand.example", "delivered", "2.0.0", ""}},
         {true, true, false}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const QByteArray message = FixtureRetour(c.fichier);
        ASSERT_FALSE(message.isEmpty());
        const Retour r = AnalyserRetour(message, desinscription);
        EXPECT_EQ(r.Genre, GenreRetour::Notification);
        EXPECT_EQ(r.IdentifiantOrigine, c.origine);
        ASSERT_EQ(r.Destinataires.size(), c.destinataires.size());
        for (qsizetype i = 0; i < c.destinataires.size(); ++i) {
            const DestinataireNotifie& lu = r.Destinataires[i];
            const DestinataireNotifie& attendu = c.destinataires[i];
            EXPECT_EQ(lu.Adresse, attendu.Adresse);
            EXPECT_EQ(lu.Action, attendu.Action);
            EXPECT_EQ(lu.Statut, attendu.Statut);
            EXPECT_EQ(lu.Diagnostic, attendu.Diagnostic);
            EXPECT_EQ(lu.Definitif(), c.definitifs[i]);
        }
    }
    EXPECT_TRUE(AnalyserRetour(FixtureRetour("retard_entetes.eml"), desinscription)
                    .Destinataires.first()
                    .Temporaire());
}

TEST(AnalyseRetour, DesinscriptionReponseAutomatiqueEtLeReste) {
    const struct {
        QByteArray message;
        QString adresseDesinscription;
        GenreRetour genre;
        QString demandeur;
    } cas[] = {
        {FixtureRetour("desinscription.eml"), desinscription, GenreRetour::Desinscription,
         "jean.martin@exemple.fr"},
        // Without an unsubscribe address, nothing is an unsubscribe request.
        {FixtureRetour("desinscription.eml"), "", GenreRetour::Autre, ""},
        {FixtureRetour("absence.eml"), desinscription, GenreRetour::ReponseAutomatique, ""},
        {FixtureRetour("reponse.eml"), desinscription, GenreRetour::Autre, ""},
        {"", desinscription, GenreRetour::Autre, ""},
        {"pas un message du tout\r\n", desinscription, GenreRetour::Autre, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message.left(60).toStdString());
        const Retour r = AnalyserRetour(c.message, c.adresseDesinscription);
        EXPECT_EQ(r.Genre, c.genre);
        EXPECT_EQ(r.Demandeur, c.demandeur);
        EXPECT_TRUE(r.Destinataires.isEmpty());
    }
}

// A person's own mail, told apart from what a mail system may have written: only the first is
// left out of Sisimai's reading.
TEST(AnalyseRetour, DUnePersonneOuDUnSysteme) {
    const QByteArray corps = "\r\nA bientot.\r\n";
    const struct {
        QByteArray entetes;
        bool personne;
    } cas[] = {
        {"Return-Path: <paul@exemple.fr>\r\nFrom: Paul <paul@exemple.fr>\r\n"
         "Subject: Re: Lettre de juin\r\n",
         true},
        // Delivered by hand, no return path: who sent it is unknown.
        {"From: Paul <paul@exemple.fr>\r\n", false},
        {"Return-Path: <>\r\nFrom: Paul <paul@exemple.fr>\r\n", false},
        {"Return-Path: <MAILER-DAEMON>\r\nFrom: Paul <paul@exemple.fr>\r\n", false},
        {"Return-Path: <paul@exemple.fr>\r\nFrom: postmaster@exemple.fr\r\n", false},
        {"Return-Path: <paul@exemple.fr>\r\nFrom: Mail Delivery Subsystem <noreply@exemple.fr>\r\n",
         false},
        {"Return-Path: <rebonds+x@exemple.fr>\r\nFrom: bounces@exemple.fr\r\n", false},
        {"Return-Path: <paul@exemple.fr>\r\nFrom: Paul <paul@exemple.fr>\r\n"
         "X-Failed-Recipients: perdu@ailleurs.example\r\n",
         false},
        {"Return-Path: <paul@exemple.fr>\r\nFrom: Paul <paul@exemple.fr>\r\n"
         "Auto-Submitted: auto-replied\r\n",
         false},
        // A mail system that signs as a person, but says what it is in its subject.
        {"Return-Path: <admin@exemple.fr>\r\nFrom: Admin <admin@exemple.fr>\r\n"
         "Subject: Undeliverable: Lettre de juin\r\n",
         false},
        // A provider's report, sent from an ordinary address.
        {"Return-Path: <staff@hotmail.example>\r\nFrom: staff@hotmail.example\r\n"
         "MIME-Version: 1.0\r\nContent-Type: multipart/report; report-type=feedback-report; "
         "boundary=\"b\"\r\n",
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entetes.toStdString());
        EXPECT_EQ(AnalyserRetour(c.entetes + corps, desinscription).DUnePersonne, c.personne);
    }
    for (const char* fichier :
         {"postfix_echec.eml", "qmail_inconnu.eml", "opensmtpd_inconnu.eml", "gmail_bloque.eml",
          "exim_boite_pleine.eml", "spam_refuse.eml", "plusieurs_destinataires.eml",
          "retard_entetes.eml", "arf_plainte.eml"}) {
        SCOPED_TRACE(fichier);
        EXPECT_FALSE(AnalyserRetour(FixtureRetour(fichier), desinscription).DUnePersonne);
    }
}
