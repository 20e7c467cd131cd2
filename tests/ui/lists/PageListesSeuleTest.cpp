// The list catalogue page built alone: its controls, the loaded list and fake services, with
// no main window. What it does reaches the rest of the program only through what it was given.
#include "commun/ui/ImageMarque.h"
#include "commun/ui/ListeImages.h"
#include "lists/ListeAdresses.h"
#include "lists/ui/ControlesListes.h"
#include "lists/ui/DispositionAdresses.h"
#include "lists/ui/ListeChargee.h"
#include "lists/ui/PageListes.h"
#include "reglages/Reglages.h"
#include "sending/ui/ControlesEnvois.h"
#include "sending/ui/DispositionEnvois.h"
#include "tests/support/PageSeule.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Lays out both pages' controls on bare widgets and builds the loaded list and the page from them.
// The rep, images, gestionnaires, statut and dialogues used here come from PageSeule.
class PageListesSeule : public ::testing::Test, protected PageSeule {
protected:
    // Controls must be laid out before ListeChargee takes the tree view and PageListes takes the
    // controls. The page borrows the sending page's combo and count label as its SelecteurEnvoi.
    PageListesSeule() {
        DisposerEnvois(&pageEnvois, images, envois);
        DisposerAdresses(&pageListes, images, controles);
        liste = std::make_unique<ListeChargee>(*controles.TreeViewListingListe,
                                               images.ImageListTreeview->Icone(0),
                                               images.ImageListTreeview->Icone(1));
        page = std::make_unique<PageListes>(
            controles, SelecteurEnvoi{envois.ComboBoxListe1, envois.LabTotalAdresse2}, *liste,
            gestionnaires, statut, dialogues, reglages, rep.Chemin());
    }

    // findText gives -1 for an unknown name, which leaves nothing selected.
    void Choisir(const QString& nom) {
        controles.ComboBoxListe2->setCurrentIndex(controles.ComboBoxListe2->findText(nom));
    }

    QWidget pageEnvois, pageListes;
    ControlesEnvois envois;
    ControlesListes controles;
    Reglages reglages;
    // Members are destroyed in reverse order, so the page goes before the list, and the list
    // before the controls it refers to.
    std::unique_ptr<ListeChargee> liste;
    std::unique_ptr<PageListes> page;
};
} // namespace

TEST_F(PageListesSeule, ChargeLaListeAvecSesSeulsServices) {
    rep.Ecrire("a.list", "x@a.fr\r\ny@a.fr\r\n");
    rep.Ecrire("b.list", "z@b.fr\r\n");
    // The favourite is set in the settings object only, with nothing written to disk.
    reglages.valListeFav = "b.list";
    page->ChargeListe();
    ASSERT_EQ(controles.ComboBoxListe2->count(), 2);
    ASSERT_EQ(envois.ComboBoxListe1->count(), 2) << "the selector of the other page is lent";
    // b.list is the favourite, so its mark index is 4; a.list gets 3. When announcing is off, no
    // status message is posted.
    const struct {
        const char* nom;
        bool annoncer;
        int nombre;
        int marque;
        const char* statut;
    } cas[] = {{"a.list", true, 2, 3, "2 adresses chargées"},
               {"b.list", true, 1, 4, "1 adresses chargées"},
               {"a.list", false, 2, 3, nullptr}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        statut.messages.clear();
        Choisir(c.nom);
        page->Charger(c.annoncer);
        EXPECT_EQ(liste->Liste().Nombre(), c.nombre);
        EXPECT_EQ(controles.LabTotalAdresse->text(), QStringLiteral(" %1 ").arg(c.nombre));
        EXPECT_EQ(controles.LMDLImageListe2->Index(), c.marque) << "the favourite, from settings";
        EXPECT_EQ(statut.messages, c.statut ? QStringList{c.statut} : QStringList{});
    }
    // Loading must not open any dialogue.
    EXPECT_TRUE(dialogues.boites.isEmpty());
}

TEST_F(PageListesSeule, UneErreurDUnGestionnairePasseParLesGestionnairesDonnes) {
    pageListes.show();
    // A name holding a separator must fail through the dialogues given to the page, and no file is
    // created.
    controles.EditNomNouvelleListe->setText("sous/dossier");
    QTest::mouseClick(controles.SpeedButCreerFichier, Qt::LeftButton);
    ASSERT_EQ(dialogues.Textes(DialoguesScriptes::Boite::Erreur).size(), 1);
    EXPECT_EQ(dialogues.Textes(DialoguesScriptes::Boite::Erreur).first(),
              "La syntaxe du nom de fichier, de répertoire ou de volume est incorrecte.");
    EXPECT_FALSE(QFile::exists(rep.Fichier("sous/dossier.list")));
}
