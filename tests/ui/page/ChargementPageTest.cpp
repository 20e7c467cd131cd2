/*
 * Drives the main window's page-loading tab through its buttons and checks what each load leaves
 * behind: the editor text, the status sentence and its colour, the status image index, the remarks
 * combo and the path remembered in Lettrova.ini. Every load goes through FenetrePage's Charger,
 * which picks the file with "..." and then clicks "Charger". A page that passes records its path
 * and disables "Charger". A failing one keeps the earlier path and leaves "Charger" enabled, so
 * the text can be repaired and loaded again. Pictures, stylesheets, fields and the message size
 * come back as remarks and in the status sentence.
 */
#include "page/ui/ChargementPage.h"
#include "commun/ui/Forme.h"
#include "commun/ui/ImageMarque.h"
#include "page/ui/TexteEditeur.h"
#include "tests/ui/page/FenetrePage.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

namespace {

using Boite = DialoguesScriptes::Boite;

// Fixture adding read-only accessors over the window's widgets, so each expectation compares a
// plain value.
class ChargementPageTest : public FenetrePage {
protected:
    // Index of the image beside the status, compared with ChargementPage's MarqueAucune,
    // MarqueCorrecte and MarqueFautive.
    int Marque() const { return f->LMDLImageStatusChargement->Index(); }
    QString Statut() const { return f->LabStatusInfos->text(); }
    // Read from the label palette's WindowText role. The cases below expect green (0,128,0) for a
    // correct page, red (255,0,0) for a fault and orange (255,89,0) for warnings.
    QColor CouleurStatut() const {
        return f->LabStatusInfos->palette().color(QPalette::WindowText);
    }
    // Every combo item in order. The size sentence comes last, which the table test below relies
    // on when it takes it off.
    QStringList Remarques() const {
        QStringList r;
        for (int i = 0; i < f->ComboBoxRemarquesPage->count(); ++i)
            r << f->ComboBoxRemarquesPage->itemText(i);
        return r;
    }
};

// A comment holding the three closing tags is enough to pass, so the tags are found as text and
// not by parsing; the bytes reach the editor unchanged.
TEST_F(ChargementPageTest, PageCorrecteRetenueEtChargerDesactive) {
    const QString chemin = Fichier("bonne.html", "<!-- </body> </head> </html> -->");
    Charger(chemin);
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), "<!-- </body> </head> </html> -->");
    EXPECT_EQ(Statut(), "Le Fichier HTML Chargé Semble Correct.");
    EXPECT_EQ(CouleurStatut(), QColor(0, 128, 0));
    EXPECT_EQ(Marque(), ChargementPage::MarqueCorrecte);
    // Parametre reads the ini file again from disk, so this shows the path was written and not
    // only held in memory.
    EXPECT_EQ(Parametre("DernierFichierChargé"), chemin);
    EXPECT_FALSE(f->SpeedButCharger->isEnabled());
}

// The tags are searched with their case, so an all-capitals page fails on the first check, which
// is </html>.
TEST_F(ChargementPageTest, BalisesEnCapitalesEchouentSansToucherAuxParametres) {
    const QString bonne = Fichier("bonne.html", kPageCorrecte);
    Charger(bonne);
    const QByteArray capitales = "<HTML><HEAD></HEAD><BODY></BODY></HTML>";
    Charger(Fichier("capitales.html", capitales));
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), capitales) << "the text stays for repair";
    EXPECT_EQ(Statut(), "La Balise </html> N'A Pas Eté Trouvée.");
    EXPECT_EQ(CouleurStatut(), QColor(255, 0, 0));
    EXPECT_EQ(Marque(), ChargementPage::MarqueFautive);
    // "Charger" stays enabled after a fault and the faulty text stays in the editor, so the page
    // can be loaded again once repaired.
    EXPECT_TRUE(f->SpeedButCharger->isEnabled());
    EXPECT_EQ(Parametre("DernierFichierChargé"), bonne);
    // The next start offers the last page that passed.
    Ouvrir(true);
    EXPECT_EQ(f->EditFichierACharger->text(), bonne);
}

// The tags are checked in the order </html>, </head>, </body>, and the first one missing names the
// status. The first case has </html> but no </head>; the second has those two but no </body>.
TEST_F(ChargementPageTest, ChaqueBaliseManquanteASonMessage) {
    const struct {
        const char* texte;
        const char* statut;
    } cas[] = {{"<html></html><body></body>", "La Balise </head> N'A Pas Eté Trouvée."},
               {"</html></head>", "La Balise </body> N'A Pas Eté Trouvée."}};
    for (const auto& c : cas) {
        Charger(Fichier("p.html", c.texte));
        EXPECT_EQ(Statut(), QString::fromUtf8(c.statut));
        EXPECT_EQ(Marque(), ChargementPage::MarqueFautive);
    }
    // No file at the path: the editor stays empty and the first check fails.
    Charger(rep.Fichier("absente.html"));
    // A missing file reaches the tag check with an empty text and opens no error box, unlike the
    // unreadable file further down.
    EXPECT_TRUE(f->MemoHtmlBrut->document()->isEmpty());
    EXPECT_EQ(Statut(), "La Balise </html> N'A Pas Eté Trouvée.");
}

// The timer is stopped first so it cannot re-enable "Envoyer" between this setup and the load. Any
// load, even a correct one, then has to turn "Envoyer" off and make the bar dotted.
TEST_F(ChargementPageTest, LeChargementDesactiveEnvoyerEtPointilleLaBarre) {
    f->TimerAcitveEnvoyer->stop();
    f->SpeedButEnvoyer->setEnabled(true);
    f->ShapeEnvoiValide->DefinirPointille(false);
    Charger(Fichier("bonne.html", kPageCorrecte));
    EXPECT_FALSE(f->SpeedButEnvoyer->isEnabled());
    EXPECT_TRUE(f->ShapeEnvoiValide->Pointille());
}

// Three encodings give the same accented text: UTF-8 with its byte order mark (dropped), valid
// UTF-8 without one, and single-byte Windows-1252 as the fallback when the bytes are not valid
// UTF-8.
TEST_F(ChargementPageTest, Utf8AvecEtSansMarque) {
    const QByteArray page = "<html><head></head><body>d\xC3\xA9j\xC3\xA0</body></html>";
    Charger(Fichier("avec.html", "\xEF\xBB\xBF" + page));
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut),
              QString::fromUtf8("<html><head></head><body>déjà</body></html>"));
    Charger(Fichier("sans.html", page));
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut),
              QString::fromUtf8("<html><head></head><body>déjà</body></html>"))
        << "valid UTF-8 without a mark";
    Charger(Fichier("ansi.html", "<html><head></head><body>d\xE9j\xE0</body></html>"));
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut),
              QString::fromUtf8("<html><head></head><body>déjà</body></html>"))
        << "Windows-1252";
}

// Choosing a file only prepares it. The editor is emptied, the mark goes back to none and
// "Charger" is enabled, but the parameters keep the last good path until the file is read.
TEST_F(ChargementPageTest, ChoisirUnFichierVideEditeurEtMarque) {
    const QString bonne = Fichier("bonne.html", kPageCorrecte);
    Charger(bonne);
    const QString autre = Fichier("autre.html", "x");
    boites.fichiers << autre;
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    // When the field holds an existing file, the dialog starts in that file's directory, with a
    // trailing slash.
    EXPECT_EQ(boites.Textes(Boite::Fichier).last(), rep.Chemin() + "/")
        << "the dialog opens in the current file's directory";
    EXPECT_EQ(f->EditFichierACharger->text(), autre);
    EXPECT_TRUE(f->MemoHtmlBrut->document()->isEmpty());
    EXPECT_EQ(Marque(), ChargementPage::MarqueAucune);
    EXPECT_TRUE(f->SpeedButCharger->isEnabled());
    EXPECT_EQ(Parametre("DernierFichierChargé"), bonne) << "nothing is read yet";
}

// No file is queued, so the dialog comes back empty and the page keeps everything from the
// previous load.
TEST_F(ChargementPageTest, DialogueAnnuleNeChangeRien) {
    const QString bonne = Fichier("bonne.html", kPageCorrecte);
    Charger(bonne);
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(boites.Textes(Boite::Fichier).last(), rep.Chemin() + "/");
    EXPECT_EQ(f->EditFichierACharger->text(), bonne);
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), kPageCorrecte);
    EXPECT_EQ(Marque(), ChargementPage::MarqueCorrecte);
    EXPECT_FALSE(f->SpeedButCharger->isEnabled());
    // Without an existing file in the path field, the dialog opens in the program's directory.
    f->EditFichierACharger->setText(rep.Fichier("nulle-part/x.html"));
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(boites.Textes(Boite::Fichier).last(), f->Repertoire());
}

// A read error shows the quoted path in the error box. The editor, mark and status are left empty
// as if nothing had been chosen, and "Envoyer" is still turned off.
TEST_F(ChargementPageTest, FichierIlliseAllantALaBoiteDErreur) {
    Charger(Fichier("bonne.html", kPageCorrecte));
    const QString avant = Parametre("DernierFichierChargé");
    // Enabled by hand so the test can see the failed load disable it.
    f->SpeedButEnvoyer->setEnabled(true);
    // A regular file whose reading fails, even for root.
    Charger(QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(boites.Textes(Boite::Erreur),
              QStringList{"Impossible de lire le fichier \"/proc/self/mem\"."});
    EXPECT_TRUE(f->MemoHtmlBrut->document()->isEmpty());
    EXPECT_EQ(Marque(), ChargementPage::MarqueAucune);
    EXPECT_EQ(Statut(), "");
    EXPECT_FALSE(f->SpeedButEnvoyer->isEnabled());
    EXPECT_TRUE(f->ShapeEnvoiValide->Pointille());
    EXPECT_EQ(Parametre("DernierFichierChargé"), avant);
}

// With ChrgtHtmlAuto set to "Oui", opening the window reads the remembered file at once, with no
// click.
TEST_F(ChargementPageTest, ChargementAutomatiqueAuDemarrage) {
    const QString chemin = Fichier("bonne.html", kPageCorrecte);
    FichierParametres p(rep.Fichier("Lettrova.ini"));
    p.Ecrire("Parametres", "ChrgtHtmlAuto", "Oui");
    p.Ecrire("Parametres", "DernierFichierChargé", chemin);
    Ouvrir(true);
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), kPageCorrecte);
    EXPECT_EQ(Marque(), ChargementPage::MarqueCorrecte);

    // The remembered file deleted since: the field starts empty and nothing is loaded.
    ASSERT_TRUE(QFile::remove(chemin));
    Ouvrir(true);
    EXPECT_EQ(f->EditFichierACharger->text(), "");
    EXPECT_TRUE(f->MemoHtmlBrut->document()->isEmpty());
    EXPECT_EQ(Marque(), ChargementPage::MarqueAucune);
    // The </html> failure must not show, because it would mean an empty text had been checked as a
    // page.
    EXPECT_NE(Statut(), "La Balise </html> N'A Pas Eté Trouvée.");
}

// Four pages checked against the same two files on disk, a present picture and a local stylesheet.
// Each row gives the picture-joining setting and the expected status, colour, mark and remarks;
// several warnings are joined in the status with " ; ".
TEST_F(ChargementPageTest, CeQueLesDestinatairesVerraientOuPas) {
    // The signature of a PNG, then 2 000 bytes.
    rep.Ecrire("logo.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(2000, 'x'));
    rep.Ecrire("style.css", "h1{color:red}");
    const QString bonne = Fichier("bonne.html", kPageCorrecte);
    Charger(bonne);
    const struct {
        const char* nom;
        QByteArray page;
        bool joindre;
        QString statut;
        QColor couleur;
        int marque;
        QStringList remarques;
    } cas[] = {
        {"two missing pictures",
         "<html><head></head><body><img src=\"logo.png\"><img src=\"manque.png\">"
         "<img src=\"fond.jpg\"></body></html>",
         true,
         "2 images introuvables : manque.png, fond.jpg",
         QColor(255, 0, 0),
         ChargementPage::MarqueFautive,
         {
             "2 images introuvables : manque.png, fond.jpg",
             "1 image jointe au message : logo.png",
         }},
        {"warnings",
         "<html><head><link rel=\"stylesheet\" href=\"https://exemple.org/s.css\"></head>"
         "<body><script>var a;</script><img src=\"logo.png\"></body></html>",
         true,
         "1 feuille de style liée, que beaucoup de messageries ignorent : "
         "https://exemple.org/s.css ; 1 script, que les messageries n'exécutent pas",
         QColor(255, 89, 0),
         ChargementPage::MarqueCorrecte,
         {
             "1 feuille de style liée, que beaucoup de messageries ignorent : "
             "https://exemple.org/s.css",
             "1 script, que les messageries n'exécutent pas",
             "1 image jointe au message : logo.png",
         }},
        {"all is well",
         "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>"
         "<body><img src=\"logo.png\"></body></html>",
         true,
         "Le Fichier HTML Chargé Semble Correct.",
         QColor(0, 128, 0),
         ChargementPage::MarqueCorrecte,
         {"1 image jointe au message : logo.png",
          "1 feuille de style mise dans la page : style.css"}},
        {"pictures not joined",
         "<html><head></head><body><img src=\"logo.png\"></body></html>",
         false,
         "1 image locale non jointe, que les destinataires ne verront pas : logo.png",
         QColor(255, 89, 0),
         ChargementPage::MarqueCorrecte,
         {
             "1 image locale non jointe, que les destinataires ne verront pas : logo.png",
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Set in memory just before the load, so the setting is read at load time.
        f->ReglagesActifs.ValJoindreImages = c.joindre;
        const QString chemin = Fichier("images.html", c.page);
        Charger(chemin);
        EXPECT_EQ(Statut(), c.statut);
        EXPECT_EQ(CouleurStatut(), c.couleur);
        EXPECT_EQ(Marque(), c.marque);
        // The size last, measured on the message as a campaign would make it: the picture's
        // 2 KB (2.7 in base64) are in it when it is joined.
        QStringList remarques = Remarques();
        // ASSERT rather than EXPECT, because takeLast on an empty list must not run.
        ASSERT_FALSE(remarques.isEmpty());
        const QString taille = remarques.takeLast();
        EXPECT_EQ(remarques, c.remarques);
        static const QRegularExpression forme(
            QStringLiteral("^Message de (\\d+) (octets|Ko) par destinataire$"));
        const QRegularExpressionMatch lu = forme.match(taille);
        ASSERT_TRUE(lu.hasMatch()) << taille.toStdString();
        // Converts the size sentence to bytes. For example, "Message de 3 Ko par destinataire"
        // gives 3 × 1000 = 3000, above 2700, which is what a joined 2 000-byte picture must
        // produce; without joining the size must stay at or under 2700.
        const int octets = lu.captured(1).toInt() * (lu.captured(2) == "Ko" ? 1000 : 1);
        EXPECT_EQ(octets > 2700, c.joindre) << taille.toStdString();
        const bool correcte = c.marque == ChargementPage::MarqueCorrecte;
        // Only a correct mark records the new path, and warnings still count as correct. A red
        // fault leaves the good page remembered and "Charger" enabled.
        EXPECT_EQ(Parametre("DernierFichierChargé"), correcte ? chemin : bonne);
        EXPECT_EQ(f->SpeedButCharger->isEnabled(), !correcte);
        EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), QString::fromUtf8(c.page));
        // Loading the correct page between rows must leave only its size remark, so no row sees
        // remarks from the one before.
        Charger(bonne);
        ASSERT_EQ(Remarques().size(), 1) << "a new load forgets the remarks of the last";
    }
}

// An accented sender must neither stop the load nor open an error box.
TEST_F(ChargementPageTest, UnExpediteurAccentueNEmpechePasDeCharger) {
    // A mailbox that only SMTPUTF8 carries: the size is measured all the same.
    f->ReglagesActifs.ValEditMailEXP = QString::fromUtf8("Élise <élise@exemple.fr>");
    Charger(Fichier("bonne.html", kPageCorrecte));
    EXPECT_EQ(Statut(), "Le Fichier HTML Chargé Semble Correct.");
    EXPECT_EQ(Marque(), ChargementPage::MarqueCorrecte);
    EXPECT_TRUE(boites.Textes(Boite::Erreur).isEmpty());
}

} // namespace

// A page whose fields cannot be filled is refused at "Charger" with the field named; a page
// whose fields are right loads as any other.
TEST_F(ChargementPageTest, UnChampInconnuOuNonFermeEstNomme) {
    // Three bodies: a field name with an accent that is not in the list, an opening "{{" never
    // closed, and known fields, one of them with text after "|". The unclosed message quotes
    // everything from "{{" to the end of the file.
    const struct {
        const char* corps;
        const char* statut;
    } cas[] = {
        {"<p>Bonjour {{prénom}}</p>",
         "Champ inconnu dans la page : {{prénom}} (les champs sont {{prenom}}, {{nom}}, "
         "{{adresse}} et {{desinscription}})"},
        {"<p>Bonjour {{prenom|à vous</p>",
         "Champ non fermé dans la page : {{prenom|à vous</p></body></html> (il manque « }} »)"},
        {"<p>Bonjour {{prenom|à vous}}, {{nom}} &lt;{{adresse}}&gt;</p>",
         "Le Fichier HTML Chargé Semble Correct."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.corps);
        Charger(Fichier("champs.html",
                        QByteArray("<html><head></head><body>") + c.corps + "</body></html>"));
        EXPECT_EQ(Statut(), QString::fromUtf8(c.statut));
        // The mark is faulty exactly when the expected status names a field problem, so one table
        // drives both checks.
        EXPECT_EQ(Marque(), QString::fromUtf8(c.statut).startsWith("Champ")
                                ? ChargementPage::MarqueFautive
                                : ChargementPage::MarqueCorrecte);
    }
}
