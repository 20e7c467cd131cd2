// A whole campaign with the keyboard alone, from the settings to the error tab, against the
// suite's SMTP server.
#include "commun/CodageFichier.h"
#include "sending/ui/Campagne.h"
#include "tests/support/ServeurSMTPReel.h"
#include "tests/ui/sending/FenetreCampagne.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

class CampagneAuClavier : public FenetreCampagne {
protected:
    void Touche(Qt::Key touche, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : f.get(), touche, mod);
    }
    // Tab until `cible` has the focus: it must be reached within a page's controls.
    void Atteindre(QWidget* cible) {
        for (int i = 0; i < 60 && QApplication::focusWidget() != cible; ++i)
            Touche(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cible) << cible->objectName().toStdString();
    }
    void Taper(QWidget* champ, const QString& texte) {
        Atteindre(champ);
        Touche(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), texte);
    }
    void Page(QWidget* page) {
        for (int i = 0; i < 10 && f->PageControlPrinc->currentWidget() != page; ++i)
            Touche(Qt::Key_PageDown, Qt::ControlModifier);
        ASSERT_EQ(f->PageControlPrinc->currentWidget(), page);
    }
};

TEST_F(CampagneAuClavier, DesParametresALOngletDesErreurs) {
    ServeurSMTPReel serveur({.refuser = {"refuse@exemple.fr"}});
    EcrireFichiersCampagne(rep, serveur.Port(), {"a@exemple.fr", "refuse@exemple.fr"});
    // Nothing of the server saved yet: the window opens on "Paramètres".
    rep.Ecrire("Lettrova.ini",
               CodageFichier::Coder(QStringLiteral("[Parametres]\r\nVersionAppli=1.0.4.42\r\n"
                                                   "ListeFav=test.list\r\n")));
    Ouvrir(true);
    ASSERT_EQ(f->PageControlPrinc->currentWidget(), f->TabSheetParamètres);

    Taper(f->EditSMTPServeur, "127.0.0.1");
    Taper(f->EditSMTPPort, QString::number(serveur.Port()));
    Taper(f->EditSMTPUser, "jean");
    Taper(f->EditSMTPPassword, "secret");
    Taper(f->EditMailEXP, "lettre@exemple.fr");
    Atteindre(f->SpeedButEnrServeur);
    Touche(Qt::Key_Space);
    EXPECT_TRUE(Parametres().contains("SMTPServeur=127.0.0.1"));

    Page(f->TabSheetPrincipale);
    EXPECT_EQ(f->ComboBoxListe1->currentText(), "test.list");
    Taper(f->EditSujetMessage, "Lettre du club");
    Taper(f->EditFichierACharger, rep.Fichier("page.html"));
    Atteindre(f->SpeedButCharger);
    Touche(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->SpeedButEnvoyer->isEnabled(); }, 5000));
    Atteindre(f->SpeedButEnvoyer);
    Touche(Qt::Key_Space);
    ASSERT_TRUE(f->PanelConfirmeEnvois->isVisible());
    Touche(Qt::Key_Return);
    EXPECT_FALSE(f->PanelConfirmeEnvois->isVisible());
    while (f->campagne->EnCours())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(serveur.NombreMessages(), 1);

    // The ended campaign's panel keeps the keys: the buttons under it are out of reach, and a
    // space sent to "Envoyer" asks no new question.
    ASSERT_TRUE(f->PanelVisuEnvoisMail->isVisible());
    for (int i = 0; i < 10; ++i) {
        Touche(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f->SpeedButEnvoyer);
        EXPECT_NE(QApplication::focusWidget(), f->SpeedButEnvoyerTest);
    }
    QTest::keyClick(f->SpeedButEnvoyer, Qt::Key_Space);
    EXPECT_FALSE(f->PanelConfirmeEnvois->isVisible());
    // Escape in the panel closes it, never a stop.
    Atteindre(f->SpeedButFermerVisuEnvoisMail);
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(f->PanelVisuEnvoisMail->isVisible());

    Page(f->TabSheetErreur);
    Atteindre(f->ListBoxErrAdresse);
    Touche(Qt::Key_Space);
    EXPECT_EQ(f->ListBoxErrAdresse->currentItem()->text(), "refuse@exemple.fr");
    EXPECT_TRUE(f->LabErrDiscription->text().contains("refuse@exemple.fr"))
        << f->LabErrDiscription->text().toStdString();
    // Return does the double click: the address is looked for in the list editor.
    Touche(Qt::Key_Return);
    EXPECT_EQ(f->PageControlPrinc->currentWidget(), f->TabSheetAdresseMail);
}

} // namespace
