/*
 * Checks the text ComposerMessage and GenererEntetes write for a MessageCourriel, byte for byte
 * where the inputs allow. SourcesFixes feeds a fixed clock and a counting random source through
 * SourcesMessage, so the boundary, the Date and the Message-ID are known in advance. Campagne
 * builds the two-part message every test then alters. Further tests cover the faults refused
 * before writing, TailleMessage matching the composed length, and when PartieTexte's cached
 * encoded body is rebuilt or shared.
 */
#include "mail/EcritureMessage.h"
#include "commun/Erreur.h"
#include "mail/CodageMessage.h"
#include "mail/LectureAdresses.h"
#include "mail/PieceJointe.h"

#include "tests/support/ImpressionQt.h"

#include <gtest/gtest.h>

namespace {
// A fixed clock and a counter for the random draws: the whole text is known in advance.
struct SourcesFixes {
    quint32 compteur = 0;
    // An offset of 3600 seconds gives the "+0100" of the expected Date line.
    QDateTime moment{QDate(2012, 12, 8), QTime(21, 15, 3), Qt::OffsetFromUTC, 3600};
    // Both lambdas capture this, so the returned sources must not outlive the SourcesFixes; each
    // random draw returns the counter and then increments it.
    SourcesMessage Sources() {
        return {[this] { return moment; }, [this] { return compteur++; }};
    }
};

// The last line ends in a space, which quoted-printable writes as "=20" at the end of the line.
const QStringList pageFixe = {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html>"),
                              QStringLiteral("<head>"),
                              QStringLiteral("<meta charset=\"utf-8\" /> ")};

MessageCourriel Campagne(const QString& objet, const QString& expediteur,
                         const QStringList& editeur) {
    MessageCourriel m;
    m.De = {LireAdresse(expediteur)};
    m.Objet = objet;
    m.Corps = pageFixe + editeur;
    // The plain part holds one fixed line; the HTML part takes the same lines as Corps.
    m.Parties << PartieTexte(QStringLiteral("text/plain"), {QStringLiteral("Newsletter")});
    m.Parties << PartieTexte(QStringLiteral("text/html"), m.Corps);
    return m;
}

// The bytes of one transfer, as they go after DATA before dot-stuffing.
QByteArray Transfert(MessageCourriel& m, const SourcesMessage& sources) {
    return ComposerMessage(m, sources);
}
} // namespace

TEST(EcritureMessage, ExempleComplet) {
    SourcesFixes fixes;
    MessageCourriel m =
        Campagne(QStringLiteral("Lettre d'\u00e9t\u00e9"), QStringLiteral("club@exemple.org"),
                 {QStringLiteral("<head><title>Club</title></head>"),
                  QStringLiteral("<body><p>R\u00e9union \u00e0 20 h.</p></body></html>")});
    LireListeAdresses(QStringLiteral("membre@exemple.net"), m.Destinataires);
    // The boundary the counter-driven draws yield; it appears in Content-Type and in every
    // delimiter line.
    const QByteArray b = "0=_3456789ABCDEFGHIJKLMNOPQRSTUVWX";
    // A bare sender becomes its own quoted display name, and only the non-ASCII word of the
    // subject is encoded. The Message-ID ends with the clock's milliseconds in base 36 and the
    // sender's domain. "=" in the HTML becomes "=3D".
    const QByteArray attendu =
        "From: \"club@exemple.org\" <club@exemple.org>\r\n"
        "Subject: Lettre =?UTF-8?B?ZCfDqXTDqQ==?=\r\n"
        "To: membre@exemple.net\r\n"
        "Content-Type: multipart/alternative; boundary=\"" +
        b +
        "\"\r\n"
        "MIME-Version: 1.0\r\n"
        "Date: Sat, 8 Dec 2012 21:15:03 +0100\r\n"
        "Message-ID: <00000023000000240000002500000026." +
        QByteArray::number(fixes.moment.toMSecsSinceEpoch(), 36) +
        "@exemple.org>\r\n"
        "\r\n"
        "This is a multi-part message in MIME format.\r\n"
        "\r\n"
        "--" +
        b +
        "\r\n"
        "Content-Type: text/plain; charset=\"utf-8\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n"
        "Content-Disposition: inline\r\n"
        "\r\n"
        "Newsletter\r\n"
        "\r\n"
        "--" +
        b +
        "\r\n"
        "Content-Type: text/html; charset=\"utf-8\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n"
        "Content-Disposition: inline\r\n"
        "\r\n"
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=3D\"utf-8\" />=20\r\n"
        "<head><title>Club</title></head>\r\n"
        "<body><p>R=C3=A9union =C3=A0 20 h.</p></body></html>\r\n"
        "\r\n"
        "--" +
        b +
        "--\r\n"
        "\r\n";
    EXPECT_EQ(Transfert(m, fixes.Sources()), attendu);
    EXPECT_EQ(m.TypeContenu, QStringLiteral("multipart/alternative"));
    EXPECT_EQ(m.De[0].Nom, QStringLiteral("club@exemple.org"));
}

TEST(EcritureMessage, DeuxTransfertsNeDifferentQueParLaFrontiereLaDateLIdentifiantEtLeTo) {
    SourcesFixes fixes;
    MessageCourriel m = Campagne(QStringLiteral("Lettre"), QStringLiteral("club@exemple.org"),
                                 {QStringLiteral("<p>texte</p>")});
    LireListeAdresses(QStringLiteral("un@exemple.net"), m.Destinataires);
    const QByteArray premier = Transfert(m, fixes.Sources());
    fixes.moment = fixes.moment.addSecs(61);
    LireListeAdresses(QStringLiteral("deux@exemple.net"), m.Destinataires);
    const QByteArray second = Transfert(m, fixes.Sources());
    // The message keeps the identifier of its last transfer: what comes back is tied to it.
    EXPECT_TRUE(second.contains("\r\nMessage-ID: " + m.Identifiant.toLatin1() + "\r\n"));
    EXPECT_FALSE(premier.contains(m.Identifiant.toLatin1()));
    // Lines are compared pairwise. A header line keeps its name up to the colon, and a boundary
    // line with no colon gives indexOf -1, so qMax(0, 2) keeps "--": three delimiter lines differ,
    // along with four headers.
    const QList<QByteArray> l1 = premier.split('\n'), l2 = second.split('\n');
    ASSERT_EQ(l1.size(), l2.size());
    QList<QByteArray> differences;
    for (qsizetype i = 0; i < l1.size(); ++i)
        if (l1[i] != l2[i])
            differences << l1[i].left(qMax(l1[i].indexOf(':') + 1, 2));
    EXPECT_EQ(differences, (QList<QByteArray>{"To:", "Content-Type:", "Date:", "Message-ID:", "--",
                                              "--", "--"}));
}

TEST(EcritureMessage, PointsEtFinsDeLigne) {
    SourcesFixes fixes;
    MessageCourriel m =
        Campagne(QString(), QString(), {QStringLiteral(".point"), QStringLiteral("a\rb\nc\r\nd")});
    // A leading dot becomes "=2E", and a lone CR, a lone LF and a CRLF each end one line. With no
    // sender, the Message-ID takes a fallback .invalid domain.
    const QByteArray texte = Transfert(m, fixes.Sources());
    // No sender, no subject, no recipient: those headers are left out.
    EXPECT_TRUE(texte.startsWith("Content-Type: multipart/alternative;"));
    EXPECT_TRUE(texte.contains("Message-ID: <00000023000000240000002500000026."));
    EXPECT_TRUE(texte.contains("@lettrova.invalid>\r\n"));
    EXPECT_TRUE(texte.contains("\r\n=2Epoint\r\na\r\nb\r\nc\r\nd\r\n\r\n--"));
    // Every CR and every LF must belong to a CRLF pair.
    EXPECT_EQ(texte.count('\r'), texte.count("\r\n"));
    EXPECT_EQ(texte.count('\n'), texte.count("\r\n"));
}

TEST(EcritureMessage, NomsDExpediteur) {
    SourcesFixes fixes;
    // A quoted name with escaped quotes is written as given; in an unquoted name only the
    // non-ASCII word becomes a UTF-8 encoded-word.
    const std::pair<const char*, const char*> cas[] = {
        {"\"Club, section \\\"jeunes\\\"\" <c@exemple.org>",
         "From: \"Club, section \\\"jeunes\\\"\" <c@exemple.org>"},
        {"Club d'\xc3\xa9t\xc3\xa9 <c@exemple.org>",
         "From: Club =?UTF-8?B?ZCfDqXTDqQ==?= <c@exemple.org>"},
    };
    for (const auto& [expediteur, ligne] : cas) {
        MessageCourriel m = Campagne(QStringLiteral("x"), QString::fromUtf8(expediteur), {});
        const QStringList entetes = GenererEntetes(m, QStringLiteral("B"), fixes.Sources());
        EXPECT_EQ(entetes.value(0), QString::fromUtf8(ligne));
    }
}

TEST(EcritureMessage, TexteRefuseAvantToutEnvoi) {
    SourcesFixes fixes;
    // Each fault puts CR, LF or NUL into a header, or makes a subject too long to fold;
    // ComposerMessage must throw with the "Envoi impossible : " prefix.
    const std::function<void(MessageCourriel&)> fautes[] = {
        [](MessageCourriel& m) { m.Objet = QStringLiteral("Lettre\r\nBcc: x@y.z"); },
        [](MessageCourriel& m) {
            m.Destinataires = {{QString(), QStringLiteral("a@b.c\nX: y")}};
        },
        [](MessageCourriel& m) {
            m.De = {{QStringLiteral("Nom\r"), QStringLiteral("a@b.c")}};
        },
        [](MessageCourriel& m) { m.Objet = QStringLiteral("nul") + QChar(0); },
        // No blank to fold at: the line would pass the 998 octets a server takes.
        [](MessageCourriel& m) { m.Objet = QString(1200, QLatin1Char('x')); },
    };
    for (const auto& faute : fautes) {
        MessageCourriel m = Campagne(QStringLiteral("Lettre"), QStringLiteral("c@exemple.org"), {});
        faute(m);
        try {
            ComposerMessage(m, fixes.Sources());
            ADD_FAILURE() << "composed";
        } catch (const Erreur& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Envoi impossible : ")));
        }
    }
}

TEST(EcritureMessage, TailleCompteeEgaleAuTexteEcrit) {
    // Forms that stress the count: a long non-ASCII subject, a large accented body (copied to the
    // HTML part so both agree), an inline image, and an attachment with a non-ASCII name beside
    // another image.
    const std::function<void(MessageCourriel&)> formes[] = {
        [](MessageCourriel&) {},
        [](MessageCourriel& m) {
            m.Objet = QStringLiteral("Été à Noël, une lettre dont l'objet est long ") +
                      QString(200, QLatin1Char('x'));
            m.Corps += QString(5000, QChar(0x00E9));
            m.Parties[1].Corps = m.Corps;
        },
        [](MessageCourriel& m) {
            m.Images << PartieImage(QStringLiteral("image/png"),
                                    QStringLiteral("a@lettrova.invalid"), QStringLiteral("a.png"),
                                    QByteArray(3000, '\x89'));
        },
        [](MessageCourriel& m) {
            m.PiecesJointes << PieceJointe(QStringLiteral("Résumé.pdf"), QByteArray(2000, '%'));
            m.Images << PartieImage(QStringLiteral("image/gif"),
                                    QStringLiteral("b@lettrova.invalid"), QStringLiteral("b.gif"),
                                    QByteArray("GIF89a"));
        },
    };
    for (const auto& forme : formes) {
        MessageCourriel m =
            Campagne(QStringLiteral("Lettre"), QStringLiteral("Zoé <c@exemple.org>"),
                     {QStringLiteral("<p>Bonjour</p>"), QStringLiteral("<p>.point</p>")});
        forme(m);
        const qsizetype taille = TailleMessage(m);
        // Default sources are used here, so the count must hold whatever boundary and identifier
        // are drawn.
        EXPECT_EQ(taille, ComposerMessage(m).size());
    }
}

TEST(EcritureMessage, CorpsCodesRefaitsQuandLeTexteChange) {
    PartieTexte p(QStringLiteral("text/html"), {QStringLiteral("un=")});
    // CorpsCode follows Corps: changing one line or the whole list yields a freshly encoded body.
    EXPECT_EQ(p.CorpsCode(), QByteArray("un=3D\r\n"));
    p.Corps[0] = QStringLiteral("deux");
    EXPECT_EQ(p.CorpsCode(), QByteArray("deux\r\n"));
    p.Corps = {QStringLiteral("trois")};
    EXPECT_EQ(p.CorpsCode(), QByteArray("trois\r\n"));
}

TEST(EcritureMessage, CodeReprisDUnePartieDesMemesLignes) {
    const QStringList lignes{QStringLiteral("un="), QStringLiteral("deux")};
    const PartieTexte encodee(QString(), lignes);
    const QByteArray& code = encodee.CorpsCode();

    PartieTexte memes(QStringLiteral("text/html"), lignes);
    memes.ReprendreCode(encodee);
    // Equal data pointers show the bytes were taken over, not encoded again, when both parts hold
    // the same list.
    EXPECT_EQ(memes.CorpsCode().constData(), code.constData()) << "encoded again";
    // Lines equal but not the same list: nothing to take, the part encodes its own.
    PartieTexte egales(QStringLiteral("text/html"),
                       {QStringLiteral("un="), QStringLiteral("deux")});
    egales.ReprendreCode(encodee);
    EXPECT_NE(egales.CorpsCode().constData(), code.constData());
    EXPECT_EQ(egales.CorpsCode(), QByteArray("un=3D\r\ndeux\r\n"));
    // A line changed after: encoded again, the others kept.
    memes.Corps[1] = QStringLiteral("trois");
    EXPECT_EQ(memes.CorpsCode(), QByteArray("un=3D\r\ntrois\r\n"));
}

// The From and Subject lines are recomputed after the sender and subject change; the new display
// name comes out quoted and the accented subject fully encoded.
TEST(EcritureMessage, EntetesFixesRefaitesQuandObjetOuExpediteurChangent) {
    SourcesFixes fixes;
    MessageCourriel m = Campagne(QStringLiteral("Un"), QStringLiteral("a@exemple.org"), {});
    EXPECT_EQ(GenererEntetes(m, QStringLiteral("B"), fixes.Sources()).mid(0, 2),
              (QStringList{QStringLiteral("From: \"a@exemple.org\" <a@exemple.org>"),
                           QStringLiteral("Subject: Un")}));
    m.Objet = QStringLiteral("\u00c9t\u00e9");
    m.De = {LireAdresse(QStringLiteral("Club <b@exemple.org>"))};
    EXPECT_EQ(GenererEntetes(m, QStringLiteral("B"), fixes.Sources()).mid(0, 2),
              (QStringList{QStringLiteral("From: \"Club\" <b@exemple.org>"),
                           QStringLiteral("Subject: =?UTF-8?B?w4l0w6k=?=")}));
}
