// A campaign whose page and subject greet each list item: every message the server received
// greets its own recipient, in the subject, the HTML part and the text part; an item without a
// name gets the fallbacks. The same message without fields goes out as it always did.
#include "mail/PersonnalisationMessage.h"
#include "mail/QuotedPrintable.h"
#include "page/TexteAlternatif.h"
#include "sending/PreparationCampagne.h"
#include "tests/support/BancMoteur.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

MessageCourriel Lettre(const QString& sujet, const QString& corps) {
    const QStringList page = PreparationCampagne::TextePage(
        QStringLiteral("<html><head></head><body>%1<p>Des nouvelles du club.</p></body></html>")
            .arg(corps));
    MessageCourriel m;
    PreparationCampagne::ConstruireMessage(m,
                                           {QStringLiteral("club@exemple.org"),
                                            QStringLiteral("Le club"),
                                            QStringLiteral("mailto:stop@exemple.org")},
                                           sujet, page, TexteAlternatif(page.join(u'\n')));
    PreparerChamps(m, QStringLiteral("mailto:stop@exemple.org"));
    return m;
}

struct Recu {
    QString sujet;
    QString texte;
    QString html;
};

Recu Lire(const ServeurSMTPReel& serveur, int n) {
    const QJsonObject lu = serveur.Message(n);
    const QJsonArray parties = lu["parties"].toArray();
    return {lu["subject"].toString(), parties[0].toObject()["texte"].toString(),
            parties[1].toObject()["texte"].toString()};
}

} // namespace

TEST(CampagnePersonnalisee, ChaqueDestinataireSaluePourLuiMeme) {
    ServeurSMTPReel serveur({.pipelining = true});
    Banc b(serveur.Port());
    b.moteur.LimitesEnVigueur().connexions = 2;
    const MessageCourriel m =
        Lettre(QStringLiteral("Bonjour {{prenom|à vous}} : l'agenda"),
               QStringLiteral("<p>Bonjour {{prenom|à vous}},</p><p>{{nom|Cher membre}} &lt;"
                              "{{adresse}}&gt;</p><p>{{desinscription}}</p>"));
    ASSERT_TRUE(m.Champs);
    const QStringList elements{"Hélène Martin <helene@exemple.fr>", "paul@exemple.fr",
                               "\"Dupont & <Fils>\" <dupont@exemple.fr>"};
    ASSERT_EQ(b.Executer(elements, m), FinCampagne::Terminee);
    ASSERT_EQ(serveur.NombreMessages(), 3);
    QMap<QString, Recu> recus;
    for (int n = 1; n <= 3; ++n)
        recus[serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString()] = Lire(serveur, n);

    const Recu helene = recus["helene@exemple.fr"];
    EXPECT_EQ(helene.sujet, "Bonjour Hélène : l'agenda");
    EXPECT_TRUE(helene.html.contains("<p>Bonjour Hélène,</p><p>Hélène Martin &lt;"
                                     "helene@exemple.fr&gt;</p>"))
        << helene.html.toStdString();
    EXPECT_TRUE(helene.html.contains("<a href=\"mailto:stop@exemple.org\">stop@exemple.org</a>"));
    EXPECT_TRUE(helene.texte.contains("Bonjour Hélène,")) << helene.texte.toStdString();
    EXPECT_TRUE(helene.texte.contains("Hélène Martin <helene@exemple.fr>"));
    EXPECT_FALSE(helene.texte.contains("{{"));

    const Recu paul = recus["paul@exemple.fr"];
    EXPECT_EQ(paul.sujet, "Bonjour à vous : l'agenda");
    EXPECT_TRUE(paul.html.contains("<p>Bonjour à vous,</p><p>Cher membre &lt;paul@exemple.fr&gt;"))
        << paul.html.toStdString();
    EXPECT_TRUE(paul.texte.contains("Bonjour à vous,"));

    // A name is text, never markup, in the page; as it is in the text and the subject.
    const Recu dupont = recus["dupont@exemple.fr"];
    EXPECT_EQ(dupont.sujet, "Bonjour Dupont : l'agenda");
    EXPECT_TRUE(dupont.html.contains("Dupont &amp; &lt;Fils&gt;")) << dupont.html.toStdString();
    EXPECT_TRUE(dupont.texte.contains("Dupont & <Fils>"));
}

// Without fields the message keeps no template, and its bytes are those of a message that
// never went through a campaign of fields: only the headers of each transfer differ.
TEST(CampagnePersonnalisee, SansChampsRienNeChange) {
    MessageCourriel m = Lettre(QStringLiteral("L'agenda"), QStringLiteral("<p>Bonjour,</p>"));
    EXPECT_FALSE(m.Champs);
    const QByteArray avant = m.Parties[1].CorpsCode();
    Personnaliser(m, ValeursElement(QStringLiteral("Hélène <helene@exemple.fr>")));
    EXPECT_EQ(m.Objet, "L'agenda");
    EXPECT_EQ(m.Parties[1].CorpsCode(), avant);
}

// A body filled for an item encodes again only its changed lines: the result is the whole
// body's encoding.
TEST(CampagnePersonnalisee, LeCodageParLigneEstCeluiDuCorpsEntier) {
    MessageCourriel m =
        Lettre(QStringLiteral("Sujet"),
               QStringLiteral("<p>Bonjour {{prenom|à vous}} ; une ligne plus longue que soixante-"
                              "seize caractères pour voir la coupure douce = ici, é à ù.</p>\n"
                              ".point en tête\n  {{nom}}  <p>avant\raprès {{prenom}}</p>"));
    ASSERT_TRUE(m.Champs);
    for (const QString& element : {QStringLiteral("Éloïse Duval <e@exemple.fr>"),
                                   QStringLiteral("f@exemple.fr"), QStringLiteral("G <g@x.fr>")}) {
        SCOPED_TRACE(element.toStdString());
        Personnaliser(m, ValeursElement(element));
        for (const PartieTexte& p : m.Parties) {
            // The whole body, its lines cut again at every CR LF, CR and LF they hold.
            QByteArray octets = p.Corps.join(u'\n').toUtf8() + '\n';
            octets.replace("\r\n", "\n").replace('\r', '\n');
            EXPECT_EQ(p.CorpsCode(), CoderQuotedPrintable(octets));
        }
    }
}
