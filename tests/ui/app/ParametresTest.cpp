/*
 * Drives the settings page of TForm1 with simulated typing and clicks, then checks the active
 * settings (ReglagesActifs), the status label and the exact bytes of Lettrova.ini in the test
 * directory held by FenetreDeTest. Typed values stay on the form until the save button is clicked.
 * The save copies them into ReglagesActifs and writes the file, while the cancel button refills
 * the fields from what is already active. A second FenetreDeTest seeded with the written file
 * shows what the next start reads back.
 */
#include "app/ui/TForm1.h"
#include "reglages/CodageMotDePasse.h"
#include "reglages/FichierParametres.h"
#include "tests/support/FenetreDeTest.h"
#include "tests/support/LimiteTailleFichiers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Clears the field and types the text key by key, so the edit reaches the field as key events, the
// way a user's typing does, rather than through setText.
void Saisir(QLineEdit* champ, const QString& texte) {
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Delete);
    QTest::keyClicks(champ, texte);
}

TEST(Parametres, EnregistrerEcritChaqueCleEtLesValeursActives) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    Saisir(f.EditSMTPServeur, "smtp.exemple.fr");
    // The stray letter is checked after the save: the field then shows 587 and the file holds
    // SMTPPort=587.
    Saisir(f.EditSMTPPort, "5x87");
    Saisir(f.EditSMTPUser, "jean");
    // A quote, a space and an equals sign inside the password check that the stored form survives
    // the key=value file and is read back unchanged.
    Saisir(f.EditSMTPPassword, "s3cr\"t =");
    Saisir(f.EditMailEXP, "jean@exemple.fr");
    // TLS starts unticked, so this click ticks it; the later expectations show ValConnectTlS true
    // and ConnectTlS=Oui.
    QTest::mouseClick(f.CheckBoxTLS, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(f.CheckBoxJoindreImages->isChecked()) << "pictures are joined by default";
    EXPECT_TRUE(f.CheckBoxPipelining->isChecked()) << "grouped commands by default";
    // Unticks image joining, which starts ticked.
    QTest::mouseClick(f.CheckBoxJoindreImages, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(f.SpeedButEnrServeur->isEnabled());
    EXPECT_TRUE(f.SpeedButAnnulerServeur->isEnabled());
    EXPECT_EQ(f.ReglagesActifs.ValSMTPServeur, "") << "the active values wait for Enregistrer";

    // Only now are the typed values taken into ReglagesActifs and written; after this the save
    // button is disabled until the next edit.
    QTest::mouseClick(f.SpeedButEnrServeur, Qt::LeftButton);
    EXPECT_EQ(f.EditSMTPPort->text(), "587") << "digits only";
    EXPECT_EQ(f.ReglagesActifs.ValSMTPServeur, "smtp.exemple.fr");
    EXPECT_EQ(f.ReglagesActifs.ValSMTPPassword, "s3cr\"t =");
    EXPECT_TRUE(f.ReglagesActifs.ValConnectTlS);
    // Never touched, so it keeps its starting value, written as ChrgtHtmlAuto=Non.
    EXPECT_FALSE(f.ReglagesActifs.ValChrgtHtmlAuto);
    EXPECT_FALSE(f.ReglagesActifs.ValJoindreImages);
    EXPECT_FALSE(f.SpeedButEnrServeur->isEnabled());
    EXPECT_EQ(f.LabStatusInfos->text(), "Paramètres Enregistrés Avec Succes.");
    // The expected stored password is built with the same encoding and key, then turned into
    // Latin-1 bytes because the file is compared byte for byte.
    const QByteArray motDePasse = CodageMotDePasse("s3cr\"t =", kCleMotDePasse).toLatin1();
    // Pins the whole file: section line, key order, Oui/Non for booleans, zero limits, one
    // simultaneous connection and CRLF after every line.
    EXPECT_EQ(
        t.rep.Lire("Lettrova.ini"),
        "[parametres]\r\nVersionAppli=1.0.4.42\r\nSMTPServeur=smtp.exemple.fr\r\n"
        "SMTPPort=587\r\nSMTPUser=jean\r\nSMTPPassword=" +
            motDePasse +
            "\r\nMailEXP=jean@exemple.fr\r\nNomExpediteur=\r\nDesinscription=\r\n"
            "ConnectTlS=Oui\r\nChrgtHtmlAuto=Non\r\nMessagesParMinute=0\r\nMessagesParHeure=0\r\n"
            "MessagesParJour=0\r\n"
            "MessagesParConnexion=0\r\nConnexionsSimultanees=1\r\nPipelining=Oui\r\n"
            "JoindreImages=Non\r\n");

    // The next start reads back exactly what was saved.
    FenetreDeTest u;
    // Copies the saved file into a fresh test directory so the new window starts from it alone.
    u.rep.Ecrire("Lettrova.ini", t.rep.Lire("Lettrova.ini"));
    TForm1& g = u.Ouvrir();
    EXPECT_EQ(g.EditSMTPPassword->text(), "s3cr\"t =");
    EXPECT_TRUE(g.CheckBoxTLS->isChecked());
    EXPECT_FALSE(g.CheckBoxJoindreImages->isChecked());
    EXPECT_FALSE(g.ReglagesActifs.ValJoindreImages);
    // Right after loading nothing is pending, so there is nothing to save.
    EXPECT_FALSE(g.SpeedButEnrServeur->isEnabled());
}

TEST(Parametres, NomDeLExpediteurEtAdresseDeDesinscription) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    Saisir(f.EditNomExpediteur, "Club des Amis");
    Saisir(f.EditDesinscription, "http://club.exemple.org/stop");
    QTest::mouseClick(f.SpeedButEnrServeur, Qt::LeftButton);
    EXPECT_EQ(f.LabStatusInfos->text(), "Adresse de désinscription incorrecte : une adresse "
                                        "mailto: ou https:// est attendue.");
    EXPECT_EQ(f.EditDesinscription->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The refusal discards the whole save, so even the valid sender name stays out of the active
    // values and the file gets no Desinscription key.
    EXPECT_EQ(f.ReglagesActifs.ValNomExpediteur, "") << "nothing is taken from a refused page";
    EXPECT_FALSE(t.Parametres().contains("Desinscription"));

    Saisir(f.EditDesinscription, "https://club.exemple.org/stop");
    QTest::mouseClick(f.SpeedButEnrServeur, Qt::LeftButton);
    EXPECT_EQ(f.LabStatusInfos->text(), "Paramètres Enregistrés Avec Succes.");
    EXPECT_EQ(f.ReglagesActifs.ValNomExpediteur, "Club des Amis");
    EXPECT_EQ(f.ReglagesActifs.ValDesinscription, "https://club.exemple.org/stop");
    // Both keys are written one after the other, each ended by CRLF.
    EXPECT_TRUE(t.Parametres().contains(
        "NomExpediteur=Club des Amis\r\nDesinscription=https://club.exemple.org/stop\r\n"));

    FenetreDeTest u;
    u.rep.Ecrire("Lettrova.ini", t.rep.Lire("Lettrova.ini"));
    TForm1& g = u.Ouvrir();
    EXPECT_EQ(g.EditNomExpediteur->text(), "Club des Amis");
    EXPECT_EQ(g.ReglagesActifs.ValDesinscription, "https://club.exemple.org/stop");
}

TEST(Parametres, AnnulerRestaureToutSansRelireLeFichier) {
    FenetreDeTest t;
    // ConnectTlS is written here as lower-case oui on purpose, and VersionAppli comes last.
    t.rep.Ecrire("Lettrova.ini", "[Parametres]\r\nSMTPServeur=a.fr\r\nSMTPPort=25\r\nSMTPUser=u\r\n"
                                 "SMTPPassword=\xF0\xF4\r\nMailEXP=e@a.fr\r\nConnectTlS=oui\r\n"
                                 "ChrgtHtmlAuto=Oui\r\nVersionAppli=1.0.4.42\r\n");
    TForm1& f = t.Ouvrir(true);
    EXPECT_FALSE(f.CheckBoxTLS->isChecked()) << "only the exact word Oui counts";
    EXPECT_FALSE(f.ReglagesActifs.ValConnectTlS) << "oui is no Oui: a plain connection";
    for (QLineEdit* champ :
         {f.EditSMTPServeur, f.EditSMTPPort, f.EditSMTPUser, f.EditSMTPPassword, f.EditMailEXP})
        Saisir(champ, "9");
    // Set directly rather than clicked; the cancel must undo these changes too.
    f.CheckBoxTLS->setChecked(true);
    f.CheckBoxChargeHtmlAuto->setChecked(false);
    // Emptying the file proves that the cancel below takes its values from memory; a reread would
    // find no key at all.
    t.rep.Ecrire("Lettrova.ini", "");
    QTest::mouseClick(f.SpeedButAnnulerServeur, Qt::LeftButton);
    EXPECT_EQ(f.EditSMTPServeur->text(), "a.fr");
    EXPECT_EQ(f.EditSMTPPort->text(), "25");
    EXPECT_EQ(f.EditSMTPUser->text(), "u");
    EXPECT_EQ(f.EditSMTPPassword->text(), "ko");
    EXPECT_EQ(f.EditMailEXP->text(), "e@a.fr");
    // The active value was false because oui is not Oui, so the cancel unticks the box again.
    EXPECT_FALSE(f.CheckBoxTLS->isChecked());
    EXPECT_TRUE(f.CheckBoxChargeHtmlAuto->isChecked());
    // After a cancel nothing is pending, so both buttons are disabled and the status turns green.
    EXPECT_FALSE(f.SpeedButAnnulerServeur->isEnabled());
    EXPECT_FALSE(f.SpeedButEnrServeur->isEnabled());
    EXPECT_EQ(f.LabStatusInfos->text(), "Paramètres Rechargés Avec Succes.");
    EXPECT_EQ(f.LabStatusInfos->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

TEST(Parametres, EchecDEnregistrementGardeLesValeursDejaPrises) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    // Snapshot of the file as the start left it, compared after the failed write.
    const QByteArray avant = t.rep.Lire("Lettrova.ini");
    Saisir(f.EditSMTPServeur, "smtp.exemple.fr");
    {
        // The size limit lives only inside this block, so only the click below meets a zero-byte
        // limit.
        LimiteTailleFichiers limite(0);
        QTest::mouseClick(f.SpeedButEnrServeur, Qt::LeftButton);
    }
    EXPECT_EQ(t.boites.Textes(DialoguesScriptes::Boite::Erreur),
              QStringList{QString::fromUtf8("Impossible d'écrire dans ") +
                          t.rep.Fichier("Lettrova.ini") + ". Fichier trop grand"});
    // The values are taken into ReglagesActifs before the write, so they stay taken even though
    // the file could not be written.
    EXPECT_EQ(f.ReglagesActifs.ValSMTPServeur, "smtp.exemple.fr");
    // The port was never typed, so it keeps 25.
    EXPECT_EQ(f.ReglagesActifs.ValSMTPPort.Texte, "25");
    EXPECT_FALSE(f.SpeedButEnrServeur->isEnabled());
    EXPECT_NE(f.LabStatusInfos->text(), "Paramètres Enregistrés Avec Succes.");
    // The failed write leaves the earlier file untouched.
    EXPECT_EQ(t.rep.Lire("Lettrova.ini"), avant) << "the file is whole";
}

// The file names a keyring entry, but no keyring answers (a bare session): the start says so,
// a save that does not retype the password leaves it where it is, a typed one goes to the file.
TEST(Parametres, MotDePasseDansUnTrousseauInjoignableNEstPasPerdu) {
    FenetreDeTest t;
    // The password itself is empty and only an entry naming a keyring location is given.
    t.rep.Ecrire("Lettrova.ini", "[Parametres]\r\nSMTPServeur=smtp.exemple.fr\r\nSMTPPassword=\r\n"
                                 "SMTPPasswordTrousseau=/ailleurs/Lettrova.ini\r\n");
    // No keyring answers, so the field stays empty and the status says the password was not read.
    TForm1& f = t.Ouvrir();
    EXPECT_EQ(f.EditSMTPPassword->text(), "");
    EXPECT_EQ(f.LabStatusInfos->text(),
              "Mot de passe non lu : le trousseau du bureau est verrouillé ou ne répond pas.");

    Saisir(f.EditSMTPServeur, "smtp2.exemple.fr");
    // A save that leaves the password field untouched must not blank the keyring entry.
    QTest::mouseClick(f.SpeedButEnrServeur, Qt::LeftButton);
    EXPECT_EQ(f.LabStatusInfos->text(), "Paramètres Enregistrés Avec Succes.");
    {
        FichierParametres fichier(t.rep.Fichier("Lettrova.ini"));
        EXPECT_EQ(fichier.Lire("Parametres", "SMTPServeur", ""), "smtp2.exemple.fr");
        EXPECT_EQ(fichier.Lire("Parametres", "SMTPPasswordTrousseau", ""),
                  "/ailleurs/Lettrova.ini");
        // The "absent" default tells a missing key from a present empty one; here the key is
        // present and empty.
        EXPECT_EQ(fichier.Lire("Parametres", "SMTPPassword", "absent"), "");
    }

    // A typed password goes to the file, encoded.
    Saisir(f.EditSMTPPassword, "neuf");
    QTest::mouseClick(f.SpeedButEnrServeur, Qt::LeftButton);
    FichierParametres fichier(t.rep.Fichier("Lettrova.ini"));
    // The keyring key is still written but blank, so the file no longer names a keyring entry.
    EXPECT_EQ(fichier.Lire("Parametres", "SMTPPasswordTrousseau", "absent"), "");
    EXPECT_EQ(fichier.Lire("Parametres", "SMTPPassword", ""),
              CodageMotDePasse("neuf", kCleMotDePasse));
}

} // namespace
