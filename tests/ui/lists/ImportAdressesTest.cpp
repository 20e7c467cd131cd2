/*
 * Tests the address import panel of the lists window through the FenetreListes fixture. A scan
 * puts a path in the path field, picks a type in the type combo and emits its activated signal,
 * which fills a preview of the addresses found. The import button then merges that preview into
 * the loaded list's tree, and the save button writes the result. Each test opens a list with
 * OuvrirAvec first, then checks the preview, the status line and the state of the buttons after
 * each step.
 */
#include "tests/ui/lists/FenetreListes.h"

#include "lists/ui/ImportAdresses.h"
#include "lists/ui/ModeleListe.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

class Import : public FenetreListes {
protected:
    // Setting the index alone does not emit activated, because QComboBox emits it only for a
    // user's choice. Emitting it by hand runs the same scan a user's pick would. These tests use
    // index 0 for the LDIF export and 1 for text and CSV files.
    void Scanner(const QString& chemin, int genre) {
        f->EditCheminImportMAil->setText(chemin);
        f->ComboBoxTypeImport->setCurrentIndex(genre);
        emit f->ComboBoxTypeImport->activated(genre);
    }
    // Returns the preview's item texts in preview order. The expected lists are sorted: a file
    // holding d then c previews as c, d.
    QStringList Apercu() const {
        QStringList r;
        const ListeAdresses& l = f->importAdresses->Apercu().Liste();
        for (int i = 0; i < l.Nombre(); ++i)
            r.append(l.Texte(i).toString());
        return r;
    }
    // Shared test files live under lists/ in the directory named by LETTROVA_DONNEES.
    QString Donnee(const char* nom) const {
        return QDir(qEnvironmentVariable("LETTROVA_DONNEES"))
            .filePath(QStringLiteral("lists/") + nom);
    }
};

TEST_F(Import, TexteBrutAvecEtSansFinDeLigne) {
    OuvrirAvec("l.list", "a@x.fr\r\n");
    Cliquer(f->SpeedButImporterMail);
    EXPECT_TRUE(f->PanelImporterMAil->isVisible());
    // No import type is shown until a scan has run.
    EXPECT_EQ(f->ComboBoxTypeImport->currentIndex(), -1);
    // A CRLF file with a final line end and an LF file without one must give the same two
    // addresses. The second scan replaces the first preview rather than adding to it, so the count
    // stays at 2.
    for (const QByteArray& contenu :
         {QByteArray("d@x.fr\r\nc@x.fr\r\n"), QByteArray("d@x.fr\nc@x.fr")}) {
        rep.Ecrire("import.txt", contenu);
        Scanner(rep.Fichier("import.txt"), 1);
        EXPECT_EQ(Apercu(), QStringList({"c@x.fr", "d@x.fr"}));
        EXPECT_EQ(f->LabTotalAdresse3->text(), " 2 ");
        EXPECT_EQ(Statut(), QString::fromUtf8(" 2 Adresse(s) trouvée(s)"));
        EXPECT_TRUE(f->SpeedButImporterListeMail->isEnabled());
        EXPECT_EQ(f->ProgressBarImportFindAdresse->value(), 0);
    }
    Cliquer(f->SpeedButImporterListeMail);
    // The imported addresses join the existing one, and the tree stays sorted.
    EXPECT_EQ(Arbre(), QStringList({"a@x.fr", "c@x.fr", "d@x.fr"}));
    EXPECT_EQ(Statut(), QString::fromUtf8(" 2 Adresse(s) Importée(s) Avec Succes."));
    // A finished import empties the preview and resets its count. The list is now changed but not
    // yet written, so save is enabled.
    EXPECT_EQ(f->LabTotalAdresse3->text(), " 0 ");
    EXPECT_TRUE(Apercu().isEmpty());
    EXPECT_TRUE(f->SpeedButSaveGestionAdresse->isEnabled());
    EXPECT_TRUE(f->PanelImporterMAil->isVisible()) << "the panel stays open";
    Cliquer(f->SpeedButFermerImportMail);
    EXPECT_FALSE(f->PanelImporterMAil->isVisible());
}

// The export's names are kept; an address the list holds already, bare, is a double all the same.
TEST_F(Import, LdifEnDoubleRefuseALEnregistrement) {
    OuvrirAvec("l.list", "jean.dupont@exemple.fr\r\n");
    Cliquer(f->SpeedButImporterMail);
    Scanner(Donnee("thunderbird.ldif"), 0);
    EXPECT_EQ(Apercu(),
              QStringList({"Jean Dupont <jean.dupont@exemple.fr>", "Marie Curie <m.curie@labo.fr>",
                           "Marie Curie <marie.curie@exemple.org>"}));
    QString pendant;
    // A zero-delay timer fires only while an event loop runs. It therefore records the status
    // shown while the import is still working, before the final message replaces it.
    QTimer::singleShot(0, [&] { pendant = Statut(); });
    Cliquer(f->SpeedButImporterListeMail);
    EXPECT_EQ(pendant, "Importation Des Adresses En Cours...");
    // Saving finds the bare address the list already held, selects it and leaves the file as it
    // was.
    Cliquer(f->SpeedButSaveGestionAdresse);
    EXPECT_EQ(Statut(), "Adresse En Double Detectée");
    EXPECT_TRUE(TexteSelectionne().contains(QStringLiteral("jean.dupont@exemple.fr")))
        << TexteSelectionne().toStdString();
    EXPECT_EQ(rep.Lire("l.list"), "jean.dupont@exemple.fr\r\n");
}

TEST_F(Import, UneSeuleAdresse) {
    OuvrirAvec("l.list", "a@x.fr\r\n");
    rep.Ecrire("un.csv", "Nom;Adresse\r\nJean;\"j@x.fr\"\r\n");
    Scanner(rep.Fichier("un.csv"), 1);
    QString pendant;
    QTimer::singleShot(0, [&] { pendant = Statut(); });
    Cliquer(f->SpeedButImporterListeMail);
    // With a single address the in-progress message is worded in the singular.
    EXPECT_EQ(pendant, "Importation De L'Adresse En Cours...");
    // The quoted CSV field enters with its quotes, and the header line adds nothing. The quote
    // character sorts before the letter a.
    EXPECT_EQ(Arbre(), QStringList({"\"j@x.fr\"", "a@x.fr"}));
    EXPECT_EQ(Statut(), QString::fromUtf8(" 1 Adresse(s) Importée(s) Avec Succes."));
}

TEST_F(Import, CsvUtf8SansMarqueEtWindows1252) {
    OuvrirAvec("l.list", "a@x.fr\r\n");
    const QString csv = QString::fromUtf8("Nom;Adresse\r\nÉlodie;élodie@x.fr\r\n");
    // The same text is scanned once as UTF-8 without a mark and once as Latin-1 bytes. Both must
    // preview the same accented address.
    for (const QByteArray& octets : {csv.toUtf8(), csv.toLatin1()}) {
        rep.Ecrire("export.csv", octets);
        Scanner(rep.Fichier("export.csv"), 1);
        EXPECT_EQ(Apercu(), QStringList({QString::fromUtf8("élodie@x.fr")}));
    }
}

TEST_F(Import, FichierAbsentVideOuIllisible) {
    OuvrirAvec("l.list", "a@x.fr\r\n");
    // A missing file turns the status red and clears the type combo. The import button stays
    // enabled, yet clicking it adds nothing to the tree.
    Scanner(rep.Fichier("absent.csv"), 1);
    EXPECT_EQ(Statut(), "Le Fichier A Importer N'Existe Pas.");
    EXPECT_EQ(CouleurStatut(), QColor(255, 0, 0));
    EXPECT_EQ(f->ComboBoxTypeImport->currentIndex(), -1);
    EXPECT_TRUE(f->SpeedButImporterListeMail->isEnabled());
    Cliquer(f->SpeedButImporterListeMail);
    EXPECT_EQ(Arbre(), QStringList({"a@x.fr"}));

    rep.Ecrire("vide.txt", "");
    Scanner(rep.Fichier("vide.txt"), 1);
    // An empty file leaves the in-progress text in orange, and the status reset timer is not
    // started.
    EXPECT_EQ(Statut(), "Recherche D'Adresses En Cours...");
    EXPECT_EQ(CouleurStatut(), QColor(255, 89, 0));
    EXPECT_FALSE(f->TimerResetStatusInfos->isActive());
    EXPECT_TRUE(Apercu().isEmpty());

    // A file that opens but whose reading fails, whoever runs the test.
    f->SpeedButImporterListeMail->setEnabled(false);
    Scanner("/proc/self/mem", 1);
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Erreur).size(), 1);
    EXPECT_FALSE(f->SpeedButImporterListeMail->isEnabled());
}

TEST_F(Import, DialogueDansLeRepertoireDuProgramme) {
    OuvrirAvec("l.list", "a@x.fr\r\n");
    // The scripted file dialogue returns this path once. The second click must leave the field
    // unchanged.
    boites.fichiers = {"/chemin/choisi.ldif"};
    Cliquer(f->SpeedButCheminImport);
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Fichier), QStringList({rep.Chemin()}));
    EXPECT_EQ(f->EditCheminImportMAil->text(), "/chemin/choisi.ldif");
    Cliquer(f->SpeedButCheminImport);
    EXPECT_EQ(f->EditCheminImportMAil->text(), "/chemin/choisi.ldif") << "cancelled: unchanged";
}
