#include "sending/ui/EnvoiTest.h"
#include "app/ui/TForm1.h"
#include "tests/support/ServeurSMTPReel.h"
#include "tests/ui/sending/FenetreCampagne.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QColor kVert(0, 128, 0), kRouge(255, 0, 0);

using EnvoiTest = FenetreCampagne;

void EnvoyerUnTest(TForm1& f) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.SpeedButEnvoyerTest->isEnabled(); }, 5000));
    EXPECT_TRUE(f.SpeedButEnvoyer->isEnabled());
    QTest::mouseClick(f.SpeedButEnvoyerTest, Qt::LeftButton);
    // The click returns at once; the test ends on its own.
    EXPECT_TRUE(f.envoiTest->EnCours());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.envoiTest->EnCours(); }, 60000));
}

bool OngletErreurs(TForm1& f) {
    return f.PageControlPrinc->isTabVisible(f.PageControlPrinc->indexOf(f.TabSheetErreur));
}

TEST_F(EnvoiTest, LeMessageDeLaCampagneAuSeulExpediteur) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr", "b@exemple.fr"});
    EnvoyerUnTest(*f);
    EXPECT_EQ(Statut(), "Test envoyé à lettre@exemple.fr : le serveur l'a accepté.");
    EXPECT_EQ(CouleurStatut(), kVert);
    ASSERT_EQ(serveur.NombreMessages(), 1);
    EXPECT_EQ(serveur.Enveloppe(1)["rcpt_tos"].toArray(), QJsonArray{"lettre@exemple.fr"});
    EXPECT_EQ(serveur.Message(1)["to"].toString(), "lettre@exemple.fr");
    EXPECT_FALSE(OngletErreurs(*f));

    // The campaign afterwards: its own state untouched, and the very same text.
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(f->LabNbEnvois->text(), "2 / 2");
    ASSERT_EQ(serveur.NombreMessages(), 3);
    const QJsonObject test = serveur.Message(1), campagne = serveur.Message(2);
    for (const char* champ : {"from", "subject", "type", "parties"})
        EXPECT_EQ(test[champ], campagne[champ]) << champ;
    EXPECT_EQ(serveur.Enveloppe(2)["rcpt_tos"].toArray(), QJsonArray{"a@exemple.fr"});
}

TEST_F(EnvoiTest, RefusAvecLaReponseDuServeurEtRienDansLesErreurs) {
    ServeurSMTPReel serveur({.refuser = {"lettre@exemple.fr"}});
    Preparer(serveur.Port(), {"a@exemple.fr"});
    EnvoyerUnTest(*f);
    EXPECT_EQ(Statut(),
              "Test non envoyé à lettre@exemple.fr : Destinataire inconnu: lettre@exemple.fr");
    EXPECT_EQ(CouleurStatut(), kRouge);
    EXPECT_EQ(serveur.NombreMessages(), 0);
    EXPECT_EQ(f->ListBoxErrAdresse->count(), 0);
    EXPECT_FALSE(OngletErreurs(*f));
    // The readiness indicator runs again: the campaign can follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->SpeedButEnvoyer->isEnabled(); }, 5000));
}

// Files joined on "Envois Mail", one removed again: the list and its total follow, and the
// test send carries the one left, whole.
TEST_F(EnvoiTest, LesPiecesJointesChoisiesPartentAvecLeTest) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr"});
    QFile source(qEnvironmentVariable("LETTROVA_DONNEES") + "/mail/ordre-du-jour.pdf");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray pdf = source.readAll();
    rep.Ecrire("ordre du jour.pdf", pdf);
    rep.Ecrire("brouillon.txt", QByteArray(3000, 'x'));
    auto* joindre = f->findChild<QPushButton*>("SpeedButJoindre");
    auto* retirer = f->findChild<QPushButton*>("SpeedButRetirer");
    auto* liste = f->findChild<QListWidget*>("ListBoxPiecesJointes");
    auto* total = f->findChild<QLabel*>("LabTotalPiecesJointes");
    ASSERT_TRUE(joindre && retirer && liste && total);
    for (const char* nom : {"ordre du jour.pdf", "brouillon.txt"}) {
        boites.fichiers << rep.Fichier(nom);
        QTest::mouseClick(joindre, Qt::LeftButton);
    }
    ASSERT_EQ(liste->count(), 2);
    EXPECT_TRUE(total->text().startsWith("2 fichiers, "));
    EXPECT_FALSE(retirer->isEnabled()) << "nothing chosen yet";
    liste->setCurrentRow(1);
    QTest::mouseClick(retirer, Qt::LeftButton);
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), "ordre du jour.pdf");
    EXPECT_TRUE(total->text().startsWith("1 fichier, "));

    EnvoyerUnTest(*f);
    EXPECT_EQ(Statut(), "Test envoyé à lettre@exemple.fr : le serveur l'a accepté.");
    ASSERT_EQ(serveur.NombreMessages(), 1);
    const QJsonArray pieces = serveur.Message(1)["pieces"].toArray();
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces[0].toObject()["nom"].toString(), "ordre du jour.pdf");
    EXPECT_EQ(pieces[0].toObject()["type"].toString(), "application/pdf");
    EXPECT_EQ(
        pieces[0].toObject()["sha256"].toString(),
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()));
}

} // namespace
