/*
 * Tests the list catalogue in the full lists window through the FenetreListes fixture. The checks
 * cover filling both list selectors from the directory, loading a list with its counts and status,
 * level errors, the case-sensitive favourite, creating and trashing lists, and the width of the
 * sending tab's count. Each test writes its files in rep before Ouvrir or OuvrirAvec builds the
 * window. It then drives the window by choosing names, clicking buttons or emitting signals.
 */
#include "tests/ui/lists/FenetreListes.h"

#include "commun/ui/ImageMarque.h"
#include "lists/ui/PageListes.h"
#include "reglages/FichierParametres.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using Boite = DialoguesScriptes::Boite;

namespace {
// Returns every item text of the combo in order, so both selectors can be compared with one
// expected list.
QStringList Elements(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r.append(c->itemText(i));
    return r;
}
} // namespace

TEST_F(FenetreListes, RepertoireSansListe) {
    Ouvrir();
    // An empty directory fills both selectors with three placeholder items, and none is selected.
    const QStringList attendu = {"Aucune", "Liste", "Détectée"};
    EXPECT_EQ(Elements(f->ComboBoxListe1), attendu);
    EXPECT_EQ(Elements(f->ComboBoxListe2), attendu);
    EXPECT_EQ(f->ComboBoxListe2->currentIndex(), -1);
    Choisir("Aucune");
    EXPECT_TRUE(Arbre().isEmpty());
    EXPECT_FALSE(f->SpeedButAjouterAdresse->isEnabled()) << "a placeholder enables nothing";
    EXPECT_EQ(f->LabTotalAdresse->text(), " 0 ");
}

TEST_F(FenetreListes, CatalogueDansLesDeuxSelecteurs) {
    // Only regular files whose name ends in .list, in any case, are listed. The .bak file and the
    // directory named e.list are left out.
    for (const char* nom : {"A.LIST", "b.List", "c.list", "d.list.bak"})
        rep.Ecrire(nom, "");
    QDir(rep.Chemin()).mkdir("e.list");
    Ouvrir();
    const QStringList attendu = {"A.LIST", "b.List", "c.list"};
    EXPECT_EQ(Elements(f->ComboBoxListe1), attendu);
    EXPECT_EQ(Elements(f->ComboBoxListe2), attendu);
}

// The count shown, the status line, and the items left once the trailing empty ones go.
TEST_F(FenetreListes, ChargementEtComptes) {
    // Each case runs the same checks. The count includes trailing empty lines: the first five-line
    // case shows 5 but keeps 3 sorted items, and three blank lines show 3 with an empty tree. Only
    // a count of 0 gets the singular wording.
    const struct {
        QByteArray contenu;
        QString statut;
        QString compte;
        QStringList arbre;
    } cas[] = {
        {"", "0 adresse chargée", " 0 ", {}},
        {"a@b.fr", "1 adresses chargées", " 1 ", {"a@b.fr"}},
        {"c@x.fr\r\na@x.fr\r\nb@x.fr\r\n\r\n\r\n",
         "5 adresses chargées",
         " 5 ",
         {"a@x.fr", "b@x.fr", "c@x.fr"}},
        {"\r\n\r\n\r\n", "3 adresses chargées", " 3 ", {}},
        {"a\r\n\tb\r\n\t\tc\r\nd\r\n", "4 adresses chargées", " 4 ", {"a", "\tb", "\t\tc", "d"}},
        {"\xEF\xBB\xBF\xC3\xA9lise@x.fr\r\n", "1 adresses chargées", " 1 ", {"élise@x.fr"}},
    };
    Ouvrir();
    for (const auto& c : cas) {
        rep.Ecrire("l.list", c.contenu);
        // The catalogue is read again on each pass, so the rewritten file is loaded fresh when it
        // is chosen.
        f->pageListes->ChargeListe();
        Choisir("l.list");
        EXPECT_EQ(Statut(), c.statut) << c.contenu.toStdString();
        EXPECT_EQ(CouleurStatut(), QColor(0, 0, 0));
        EXPECT_EQ(f->LabTotalAdresse->text(), c.compte);
        EXPECT_EQ(Arbre(), c.arbre);
        EXPECT_TRUE(f->SpeedButSupDoublon->isEnabled());
        EXPECT_TRUE(f->EditFindAdresse->isEnabled());
        // A fresh load counts as unchanged, so save stays disabled.
        EXPECT_FALSE(f->SpeedButSaveGestionAdresse->isEnabled());
    }
    EXPECT_TRUE(boites.boites.isEmpty());
}

TEST_F(FenetreListes, SautDeNiveauSignaleEtElementsGardes) {
    // The jump from level 0 to level 2 raises one error naming level 2 and item b. Only the item
    // before it is kept, the count stays 0 and the editing buttons remain disabled.
    OuvrirAvec("l.list", "a\r\n\t\tb\r\nc\r\n");
    EXPECT_EQ(boites.Textes(Boite::Erreur),
              QStringList({QString::fromUtf8("Niveau incorrect (2) pour l'élément \"b\"")}));
    EXPECT_EQ(Arbre(), QStringList({"a"}));
    EXPECT_EQ(f->LabTotalAdresse->text(), " 0 ");
    EXPECT_FALSE(f->SpeedButSupDoublon->isEnabled());
    EXPECT_FALSE(f->SpeedButAnnuleModifGestionAdresse->isEnabled());
}

TEST_F(FenetreListes, ListeDisparue) {
    rep.Ecrire("l.list", "a@b.fr");
    Ouvrir();
    // The file is removed after the catalogue is built, so choosing it reaches the load-failure
    // message.
    QFile::remove(rep.Fichier("l.list"));
    Choisir("l.list");
    EXPECT_EQ(boites.Textes(Boite::Message),
              QStringList({"Erreur lors du Chargement de la Liste...\nSelectionner une Liste."}));
}

TEST_F(FenetreListes, ChoixDansListe1DeplaceListe2MaisPasLInverse) {
    rep.Ecrire("a.list", "x@a.fr\r\n");
    rep.Ecrire("b.list", "y@b.fr\r\nz@b.fr\r\n");
    Ouvrir();
    // A choice in the sending tab's selector moves ComboBoxListe2 and loads that list. The reverse
    // choice leaves ComboBoxListe1 alone but still updates its count.
    f->ComboBoxListe1->setCurrentIndex(1);
    emit f->ComboBoxListe1->activated(1);
    EXPECT_EQ(f->ComboBoxListe2->currentText(), "b.list");
    EXPECT_EQ(Arbre(), QStringList({"y@b.fr", "z@b.fr"}));
    EXPECT_EQ(f->LabTotalAdresse2->text(), " 2 ");
    Choisir("a.list");
    EXPECT_EQ(f->ComboBoxListe1->currentText(), "b.list");
    EXPECT_EQ(f->LabTotalAdresse2->text(), " 1 ") << "the sending tab's count follows the load";
}

TEST_F(FenetreListes, FavoriSensibleALaCasse) {
    rep.Ecrire("clients.list", "a@b.fr");
    // The stored favourite differs from the file name only in case. The comparison is
    // case-sensitive, so the list gets mark 3 rather than 4 until the settings hold the exact
    // name.
    FichierParametres(rep.Fichier("Lettrova.ini")).Ecrire("Parametres", "ListeFav", "Clients.list");
    Ouvrir();
    Choisir("clients.list");
    EXPECT_EQ(f->LMDLImageListe2->Index(), 3);
    f->ReglagesActifs.valListeFav = "clients.list";
    Choisir("clients.list");
    EXPECT_EQ(f->LMDLImageListe2->Index(), 4);
    // Clicking the mark toggles the favourite off and marks the page as changed, which enables
    // save and cancel.
    emit f->LMDLImageListe2->Clic();
    EXPECT_EQ(f->LMDLImageListe2->Index(), 3);
    EXPECT_TRUE(f->SpeedButSaveGestionAdresse->isEnabled());
    EXPECT_TRUE(f->SpeedButAnnuleModifGestionAdresse->isEnabled());
}

TEST_F(FenetreListes, CreationDeListes) {
    Ouvrir();
    // Return in the empty name field creates a file named only .list. It is added to the selector
    // without being selected.
    QTest::keyClick(f->EditNomNouvelleListe, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(rep.Fichier(".list"))) << "an empty name makes \".list\"";
    EXPECT_EQ(Statut(), QString::fromUtf8("Le Fichier A Bien Eté Créé"));
    EXPECT_EQ(CouleurStatut(), QColor(0, 128, 0));
    EXPECT_EQ(Elements(f->ComboBoxListe2), QStringList({".list"}));
    EXPECT_EQ(f->ComboBoxListe2->currentIndex(), -1);

    QTest::keyClicks(f->EditNomNouvelleListe, "Nouvelle");
    EXPECT_TRUE(f->SpeedButCreerFichier->isEnabled());
    Cliquer(f->SpeedButCreerFichier);
    EXPECT_EQ(rep.Lire("Nouvelle.list"), "");
    // Creating an existing name changes only the text: the colour stays green, and the name field
    // turns red.
    Cliquer(f->SpeedButCreerFichier);
    EXPECT_EQ(Statut(), QString::fromUtf8("Le Fichier Existe Déjà !"));
    EXPECT_EQ(CouleurStatut(), QColor(0, 128, 0)) << "the colour stays";
    EXPECT_EQ(f->EditNomNouvelleListe->palette().color(QPalette::Text), QColor(255, 0, 0));

    // Names the file system refuses: a separator, a name too long.
    for (const QString& nom : {QString("sous/x"), QString(300, u'n')}) {
        f->EditNomNouvelleListe->setText(nom);
        Cliquer(f->SpeedButCreerFichier);
    }
    EXPECT_EQ(boites.Textes(Boite::Erreur).size(), 2);
    EXPECT_FALSE(QFile::exists(rep.Fichier("sous/x.list")));
    EXPECT_EQ(Elements(f->ComboBoxListe2), QStringList({".list", "Nouvelle.list"}));
    f->EditNomNouvelleListe->clear();
    // An empty field disables the button, although Return created a file from an empty name above.
    EXPECT_FALSE(f->SpeedButCreerFichier->isEnabled());
}

TEST_F(FenetreListes, SuppressionVersLaCorbeille) {
    RepertoireTemporaire donnees;
    const QByteArray ancien = qgetenv("XDG_DATA_HOME");
    // Trashed files go under XDG_DATA_HOME, so it points at a temporary directory, and the test
    // checks Trash/files and Trash/info there.
    qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.Chemin()));
    rep.Ecrire("clients.list", "a@b.fr\r\n");
    OuvrirAvec("clients.list", "a@b.fr\r\n");

    // The first question is answered no, so the file stays.
    boites.reponses = {false};
    Cliquer(f->SpeedButSupprimerListe);
    EXPECT_TRUE(QFile::exists(rep.Fichier("clients.list")));

    Cliquer(f->SpeedButSupprimerListe);
    // The variable is restored right after the one call that needs it.
    qputenv("XDG_DATA_HOME", ancien);
    EXPECT_EQ(boites.Textes(Boite::Question).last(),
              "Envoyer La Liste \"clients.list\" Dans La Corbeille ?");
    EXPECT_FALSE(QFile::exists(rep.Fichier("clients.list")));
    EXPECT_EQ(donnees.Lire("Trash/files/clients.list"), "a@b.fr\r\n");
    EXPECT_TRUE(QFile::exists(donnees.Fichier("Trash/info/clients.list.trashinfo")));
    EXPECT_EQ(Statut(),
              QString::fromUtf8("Le Fichier \"clients.list\" A Eté Envoyé Dans La Corbeille."));
    EXPECT_TRUE(Arbre().isEmpty());
    // With the last list gone, both selectors fall back to the placeholders.
    EXPECT_EQ(Elements(f->ComboBoxListe2),
              QStringList({"Aucune", "Liste", QString::fromUtf8("Détectée")}));

    Choisir("Aucune");
    // A placeholder name is looked up as a file, and the not-found status shows in red.
    Cliquer(f->SpeedButSupprimerListe);
    EXPECT_EQ(Statut(), "Le Fichier \"Aucune\" N'A PAS ETE TROUVE.");
    EXPECT_EQ(CouleurStatut(), QColor(255, 0, 0));
}

// The count beside "Liste D'Adresses:" shows every digit of any count up to a million.
TEST_F(FenetreListes, LeCompteDeLEnvoiMontreChaqueChiffre) {
    // Twenty thousand addresses give a five-digit count. The loop also checks that a seven-digit
    // count padded with spaces fits within the label's contents width.
    QByteArray contenu;
    for (int i = 0; i < 20000; ++i)
        contenu += "membre" + QByteArray::number(i) + "@club.fr\r\n";
    rep.Ecrire("grande.list", contenu);
    Ouvrir();
    f->ComboBoxListe1->setCurrentIndex(0);
    emit f->ComboBoxListe1->activated(0);
    QLabel* compte = f->LabTotalAdresse2;
    EXPECT_EQ(compte->text(), " 20000 ");
    for (const QString& texte : {compte->text(), QStringLiteral(" 1000000 ")}) {
        SCOPED_TRACE(texte.toStdString());
        EXPECT_LE(compte->fontMetrics().horizontalAdvance(texte), compte->contentsRect().width());
    }
}
