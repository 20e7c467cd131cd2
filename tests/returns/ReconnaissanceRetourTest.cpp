// Bounces of many mail systems through the real Sisimai (its helper process), put together with
// GMime's reading: the recipient, whose fault, the campaign's message found; a complaint; and
// what GMime alone reads when Sisimai is missing.
#include "returns/ReconnaissanceRetour.h"
#include "tests/support/FixtureRetour.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/ScriptSisimai.h"

#include <gtest/gtest.h>

namespace {
const QString kDesinscription = QStringLiteral("desinscription@example.org");

// Every message through one helper process, as a reading does; the answers in their order.
QList<Retour> Lire(const QString& script, const QList<QByteArray>& messages) {
    QList<Retour> retours;
    ProcessusSisimai sisimai(script);
    for (const QByteArray& m : messages)
        Reconnaitre(sisimai, m, kDesinscription, [&](const Retour& r) { retours << r; });
    sisimai.Terminer();
    return retours;
}
} // namespace

TEST(ReconnaissanceRetour, RebondsDeNombreuxSystemes) {
    using enum NatureEchec;
    const struct {
        const char* fichier;
        GenreRetour genre;
        QString adresse;
        NatureEchec nature;
        QString raison;
        QString origine;
    } cas[] = {
        // Postfix's own notification, as the test suite's Postfix writes it.
        {"postfix_echec.eml", GenreRetour::Notification, "a@rebond.test", AdresseMorte,
         "userunknown", "abc.123@example.org"},
        // Plain text, no notification part: qmail, OpenSMTPD, Gmail's relay.
        {"qmail_inconnu.eml", GenreRetour::Notification, "perdu@qmail.example", AdresseMorte,
         "userunknown", "q1.juin@example.org"},
        {"opensmtpd_inconnu.eml", GenreRetour::Notification, "inconnu@opensmtpd.example",
         AdresseMorte, "userunknown", "o1.juin@example.org"},
        {"gmail_bloque.eml", GenreRetour::Notification, "bloque@entreprise.example", RefusEnvoi,
         "blocked", "g1.juin@example.org"},
        // Exim says "Auto-Submitted: auto-replied": a bounce all the same.
        {"exim_boite_pleine.eml", GenreRetour::Notification, "plein@exim.example", Indisponible,
         "mailboxfull", "e1.juin@example.org"},
        {"spam_refuse.eml", GenreRetour::Notification, "filtre@spam.example", RefusEnvoi,
         "spamdetected", "s1.juin@example.org"},
        // Sisimai's reason is "filtered", the status says the address does not exist.
        {"plusieurs_destinataires.eml", GenreRetour::Notification, "Inconnu@Grand.example",
         AdresseMorte, "filtered", "ghi.789@example.org"},
        {"retard_entetes.eml", GenreRetour::Notification, "lent@lointain.example", Indisponible,
         "expired", "def.456@example.org"},
    };
    QList<QByteArray> messages;
    for (const auto& c : cas)
        messages << FixtureRetour(c.fichier);
    ASSERT_TRUE(ProcessusSisimai(ScriptSisimai()).Disponible()) << "libsisimai-perl is missing";
    const QList<Retour> retours = Lire(ScriptSisimai(), messages);
    ASSERT_EQ(retours.size(), messages.size());
    for (qsizetype i = 0; i < retours.size(); ++i) {
        const auto& c = cas[i];
        const Retour& r = retours[i];
        SCOPED_TRACE(c.fichier);
        EXPECT_EQ(r.Genre, c.genre);
        ASSERT_EQ(r.Destinataires.size() > 0, true);
        EXPECT_EQ(r.Destinataires[0].Adresse, c.adresse);
        EXPECT_EQ(r.Destinataires[0].Nature(), c.nature);
        EXPECT_EQ(r.Destinataires[0].Raison, c.raison);
        EXPECT_FALSE(r.Destinataires[0].Diagnostic.isEmpty());
        EXPECT_EQ(r.IdentifiantOrigine, c.origine);
    }
}

// A complaint, an unsubscribe request, an automatic reply, a plain reply: none a bounce.
TEST(ReconnaissanceRetour, PlainteDesinscriptionReponses) {
    const struct {
        const char* fichier;
        GenreRetour genre;
        QString demandeur;
    } cas[] = {
        {"arf_plainte.eml", GenreRetour::Plainte, "plaignant@hotmail.example"},
        {"desinscription.eml", GenreRetour::Desinscription, "jean.martin@exemple.fr"},
        {"absence.eml", GenreRetour::ReponseAutomatique, ""},
        {"reponse.eml", GenreRetour::Autre, ""},
    };
    QList<QByteArray> messages;
    for (const auto& c : cas)
        messages << FixtureRetour(c.fichier);
    const QList<Retour> retours = Lire(ScriptSisimai(), messages);
    ASSERT_EQ(retours.size(), messages.size());
    for (qsizetype i = 0; i < retours.size(); ++i) {
        SCOPED_TRACE(cas[i].fichier);
        EXPECT_EQ(retours[i].Genre, cas[i].genre);
        EXPECT_EQ(retours[i].Demandeur, cas[i].demandeur);
        EXPECT_TRUE(retours[i].Destinataires.isEmpty());
    }
}

// Without Sisimai (a script that is not there): every message is handed back, and GMime's
// reading stands: the RFC 3464 notifications are read, the plain-text bounces are not.
TEST(ReconnaissanceRetour, SansSisimai) {
    const QString absent = QStringLiteral("/nulle/part/lettrova-sisimai.pl");
    EXPECT_FALSE(ProcessusSisimai(absent).Disponible());
    const QList<Retour> retours =
        Lire(absent, {FixtureRetour("postfix_echec.eml"), FixtureRetour("qmail_inconnu.eml"),
                      FixtureRetour("spam_refuse.eml")});
    ASSERT_EQ(retours.size(), 3);
    EXPECT_EQ(retours[0].Genre, GenreRetour::Notification);
    EXPECT_EQ(retours[0].Destinataires[0].Nature(), NatureEchec::AdresseMorte);
    EXPECT_EQ(retours[1].Genre, GenreRetour::Autre);
    // The status alone (5.7.1) says it is the sending's problem.
    EXPECT_EQ(retours[2].Destinataires[0].Nature(), NatureEchec::RefusEnvoi);
}

// A person's mail, not handed to Sisimai, between bounces that are: every message is told in
// the order it came, each what it is.
TEST(ReconnaissanceRetour, LeCourrierDesPersonnesGardeSaPlace) {
    const QByteArray reponse = "Return-Path: <paul@exemple.fr>\r\nFrom: Paul <paul@exemple.fr>\r\n"
                               "Subject: Re: Lettre\r\n\r\nMerci !\r\n";
    const QByteArray demande = "Return-Path: <jean@exemple.fr>\r\nFrom: jean@exemple.fr\r\n"
                               "To: desinscription@example.org\r\nSubject: stop\r\n\r\nstop\r\n";
    const QList<Retour> retours =
        Lire(ScriptSisimai(), {reponse, FixtureRetour("qmail_inconnu.eml"), demande, reponse,
                               FixtureRetour("postfix_echec.eml")});
    ASSERT_EQ(retours.size(), 5);
    EXPECT_EQ(retours[0].Genre, GenreRetour::Autre);
    EXPECT_EQ(retours[1].Genre, GenreRetour::Notification);
    EXPECT_EQ(retours[1].Destinataires.value(0).Adresse, QStringLiteral("perdu@qmail.example"));
    EXPECT_EQ(retours[2].Genre, GenreRetour::Desinscription);
    EXPECT_EQ(retours[2].Demandeur, QStringLiteral("jean@exemple.fr"));
    EXPECT_EQ(retours[3].Genre, GenreRetour::Autre);
    EXPECT_EQ(retours[4].Genre, GenreRetour::Notification);
    EXPECT_EQ(retours[4].Destinataires.value(0).Adresse, QStringLiteral("a@rebond.test"));
}
