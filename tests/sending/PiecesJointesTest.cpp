// Files joined to a campaign's message: they arrive whole, named as on the user's disk, after
// the text and pictures; a message too big for the server never starts; a journal keeps their
// copies for a resume, and lets them go with it.
#include "commun/Erreur.h"
#include "mail/CodageMessage.h"
#include "mail/LectureAdresses.h"
#include "mail/TaillePiecesJointes.h"
#include "page/TexteAlternatif.h"
#include "sending/JournalCampagne.h"
#include "sending/LectureJournal.h"
#include "sending/PiecesJournal.h"
#include "sending/PreparationCampagne.h"
#include "tests/support/BancMoteur.h"
#include "tests/support/RepertoireTemporaire.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray Pdf() {
    QFile f(ServeurSMTPReel::Script("ordre-du-jour.pdf"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray Hasard(qsizetype taille, quint32 graine) {
    QByteArray octets(taille, Qt::Uninitialized);
    QRandomGenerator hasard(graine);
    for (char& o : octets)
        o = char(hasard.bounded(256));
    return octets;
}

QString Sha256(const QByteArray& octets) {
    return QString::fromLatin1(
        QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
}

MessageCourriel Lettre(QList<PieceJointe> pieces) {
    const QStringList page = PreparationCampagne::TextePage(
        QStringLiteral("<html><body><p>L'ordre du jour est joint.</p></body></html>"));
    MessageCourriel m;
    PreparationCampagne::ConstruireMessage(
        m, {QStringLiteral("club@exemple.org"), QStringLiteral("Le club"), QString()},
        QStringLiteral("Réunion"), page, TexteAlternatif(page.join(u'\n')));
    m.PiecesJointes = std::move(pieces);
    return m;
}

// A name long enough to be cut into RFC 2231 sections, with accents, a blank and a quote.
const QString nomAccentue =
    QStringLiteral("Procès-verbal de l'assemblée générale « été » du club de randonnée.txt");

} // namespace

TEST(PiecesJointes, ArriventEntieresApresLeTexte) {
    const QByteArray pdf = Pdf();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QByteArray texte = "Présents : 12\nExcusés : 3\n";
    const MessageCourriel m = Lettre(
        {PieceJointe(QStringLiteral("ordre-du-jour.pdf"), pdf), PieceJointe(nomAccentue, texte)});
    // Each copy of the message (one per connection) shares the bytes encoded once.
    const MessageCourriel copie = m;
    EXPECT_EQ(copie.PiecesJointes[0].CorpsCode().constData(),
              m.PiecesJointes[0].CorpsCode().constData());

    ServeurSMTPReel serveur({.pipelining = true});
    Banc b(serveur.Port());
    b.moteur.LimitesEnVigueur().connexions = 2;
    ASSERT_EQ(b.Executer({"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"}, m),
              FinCampagne::Terminee)
        << b.journal.lignes.join(u'\n').toStdString();
    ASSERT_EQ(serveur.NombreMessages(), 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QJsonObject lu = serveur.Message(n);
        EXPECT_EQ(lu["type"].toString(), "multipart/mixed");
        EXPECT_TRUE(lu["defauts"].toArray().isEmpty())
            << QJsonDocument(lu["defauts"].toArray()).toJson().constData();
        const QJsonArray parties = lu["parties"].toArray();
        ASSERT_EQ(parties.size(), 2);
        EXPECT_EQ(parties[0].toObject()["type"].toString(), "text/plain");
        EXPECT_EQ(parties[1].toObject()["type"].toString(), "text/html");
        EXPECT_TRUE(
            parties[1].toObject()["texte"].toString().contains("L'ordre du jour est joint."));
        const QJsonArray pieces = lu["pieces"].toArray();
        ASSERT_EQ(pieces.size(), 2);
        EXPECT_EQ(pieces[0].toObject()["nom"].toString(), "ordre-du-jour.pdf");
        EXPECT_EQ(pieces[0].toObject()["type"].toString(), "application/pdf");
        EXPECT_EQ(pieces[0].toObject()["sha256"].toString(), Sha256(pdf));
        EXPECT_EQ(pieces[1].toObject()["nom"].toString(), nomAccentue);
        EXPECT_EQ(pieces[1].toObject()["type"].toString(), "text/plain");
        EXPECT_EQ(pieces[1].toObject()["sha256"].toString(), Sha256(texte));
        // 7-bit, no line a server would refuse, the long name in RFC 2231 sections.
        const QByteArray brut = serveur.Brut(n);
        EXPECT_FALSE(std::any_of(brut.begin(), brut.end(), [](char o) { return o & 0x80; }));
        for (const QByteArray& l : brut.split('\n'))
            EXPECT_LE(l.size(), 999) << l.left(60).constData();
        EXPECT_TRUE(brut.contains("\r\n filename*1*=")) << brut.right(600).constData();
    }
}

// The type comes from the bytes; the name only says more of them, never the contrary.
TEST(PiecesJointes, TypeDuContenuDAbord) {
    const QByteArray pdf = Pdf();
    const struct {
        const char* nom;
        QByteArray octets;
        const char* type;
    } cas[] = {
        {"ordre-du-jour.pdf", pdf, "application/pdf"},
        {"ordre-du-jour.txt", pdf, "application/pdf"},
        {"sans extension", pdf, "application/pdf"},
        {"membres.csv", "nom,adresse\nJean,jean@exemple.fr\n", "text/csv"},
        {"note.txt", "Bonjour\n", "text/plain"},
        {"donnees.bin", Hasard(300, 1), "application/octet-stream"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(PieceJointe(QString::fromUtf8(c.nom), c.octets).TypeContenu(), c.type) << c.nom;
}

// Too big for the server: the campaign ends once connected, before any message, with the
// reason; nothing reaches the server and no address is at fault.
TEST(PiecesJointes, TropGrossesPourLeServeur) {
    const struct {
        qint64 annoncee;
        qsizetype octets;
        bool refuse;
        const char* motif;
    } cas[] = {
        {1'000'000, 900'000, true,
         "Les pièces jointes (900 Ko) dépassent la taille que le serveur accepte (1,0 Mo) : "
         "encodé, le message pèse 1,2 Mo."},
        {1'000'000, 600'000, false, ""},
        // None announced: 10 Mo at most.
        {0, 7'600'000, true,
         "Les pièces jointes (7,6 Mo) dépassent la taille que le serveur accepte (10,0 Mo) : "
         "encodé, le message pèse 10,4 Mo."},
        {0, 7'000'000, false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.octets);
        ServeurSMTPReel serveur({.taille = c.annoncee});
        Banc b(serveur.Port());
        const MessageCourriel m =
            Lettre({PieceJointe(QStringLiteral("photos.zip"), Hasard(c.octets, 2))});
        const FinCampagne fin = b.Executer({"a@exemple.fr", "b@exemple.fr"}, m);
        if (!c.refuse) {
            EXPECT_EQ(fin, FinCampagne::Terminee) << b.journal.motif.toStdString();
            EXPECT_EQ(serveur.NombreMessages(), 2);
            continue;
        }
        EXPECT_EQ(fin, FinCampagne::SessionRefusee);
        EXPECT_EQ(b.journal.motif, QString::fromUtf8(c.motif));
        EXPECT_EQ(serveur.NombreMessages(), 0);
        EXPECT_FALSE(b.journal.lignes.join(u'\n').contains("refusé"))
            << b.journal.lignes.join(u'\n').toStdString();
    }
}

// The journal copies the files when it is made; a resume reads the copies, the originals gone;
// an archived journal takes its copies with it.
TEST(PiecesJointes, CopiesDuJournal) {
    RepertoireTemporaire rep;
    const QByteArray pdf = Pdf();
    const QList<PieceJointe> pieces{PieceJointe(QStringLiteral("ordre-du-jour.pdf"), pdf),
                                    PieceJointe(nomAccentue, "Présents : 12\n")};
    QString chemin;
    {
        JournalCampagne journal;
        journal.Creer(rep.Chemin(),
                      {QStringLiteral("Réunion"), QStringLiteral("abc"),
                       QStringLiteral("Club.list"), QDateTime::currentDateTime(), pieces});
        journal.Essai(QStringLiteral("a@exemple.fr"));
        chemin = journal.Chemin();
        journal.Fermer();
    }
    const std::optional<LectureJournal::Etat> e = LectureJournal::Lire(chemin);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->pieces.size(), 2);
    EXPECT_EQ(e->pieces[1].nom, nomAccentue);
    EXPECT_EQ(e->incertaines.value("a@exemple.fr"), 1) << "the records after the files are read";
    const QList<PieceJointe> relues = PiecesJournal::Relire(chemin, e->pieces);
    ASSERT_EQ(relues.size(), 2);
    EXPECT_EQ(relues[0].Octets(), pdf);
    EXPECT_EQ(relues[1].Nom(), nomAccentue);
    EXPECT_EQ(relues[0].CorpsCode(), pieces[0].CorpsCode());

    // A copy changed behind the program's back is never sent as if it were the first one.
    const QString copie = QDir(PiecesJournal::Dossier(chemin)).filePath(e->pieces[0].fichier);
    {
        QFile f(copie);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    }
    EXPECT_THROW(PiecesJournal::Relire(chemin, e->pieces), Erreur);

    JournalCampagne::Abandonner(chemin, e->longueurValide);
    EXPECT_FALSE(QFileInfo::exists(PiecesJournal::Dossier(chemin)));
    EXPECT_FALSE(QFileInfo::exists(chemin));
}
