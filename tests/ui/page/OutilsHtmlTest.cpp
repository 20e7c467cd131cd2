/*
 * Tests the raw HTML tab's tools: search highlighting, replace-all, the Enter key in the editor,
 * line wrapping, and the full-screen toggle with exact widget geometry. The helpers fill the
 * search and replace fields and click their buttons. Surlignages reads the highlights back from
 * each text block's layout formats rather than from the text, and also checks that a highlight
 * sets a yellow background and nothing else. PleinEcranTest adds the normal and maximised
 * geometries, between which both the toggle and a change of tab must switch.
 */
#include "commun/ui/ImageMarque.h"
#include "page/ui/ChargementPage.h"
#include "page/ui/TexteEditeur.h"
#include "tests/ui/page/FenetrePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>

namespace {

class OutilsHtmlTest : public FenetrePage {
protected:
    // The tools live on TabSheet3, so it is made current before every test.
    void SetUp() override {
        FenetrePage::SetUp();
        f->PageControlPrinc->setCurrentWidget(f->TabSheet3);
    }
    void Texte(const QString& t) { f->MemoHtmlBrut->setPlainText(t); }
    void Chercher(const QString& mot) {
        f->EditChercherInHtmBrut->setText(mot);
        QTest::mouseClick(f->SpeedButFindInHtmlBrut, Qt::LeftButton);
    }
    void Remplacer(const QString& avant, const QString& apres) {
        f->EditBefore->setText(avant);
        f->EditAfter->setText(apres);
        QTest::mouseClick(f->SpeedButRemplacer, Qt::LeftButton);
    }
    // Positions of the highlighted characters; each highlight sets the yellow background
    // and nothing else.
    QList<int> Surlignages() const {
        QList<int> r;
        // Adds each block's start to each range start to get positions in the whole document. For
        // example, "<p>" at the start of a second block that begins at 10 gives 10, 11 and 12.
        for (QTextBlock b = f->MemoHtmlBrut->document()->begin(); b.isValid(); b = b.next())
            for (const QTextLayout::FormatRange& z : b.layout()->formats()) {
                EXPECT_EQ(z.format.background().color(), QColor(255, 255, 0));
                EXPECT_EQ(z.format.properties().size(), 1) << "only the background is set";
                for (int i = 0; i < z.length; ++i)
                    r.append(b.position() + z.start + i);
            }
        return r;
    }
};

// In "aaaa", "aa" is found at 0, 1 and 2, and together these cover 0 to 3. The selection is left
// on the match at 2, and focus moves to the editor.
TEST_F(OutilsHtmlTest, ChercherSurligneLesOccurrencesQuiSeChevauchent) {
    Texte("aaaa");
    Chercher("aa");
    EXPECT_EQ(Surlignages(), (QList<int>{0, 1, 2, 3}));
    const QTextCursor c = f->MemoHtmlBrut->textCursor();
    EXPECT_EQ(c.selectionStart(), 2);
    EXPECT_EQ(c.selectionEnd(), 4) << "the last occurrence stays selected";
    EXPECT_EQ(QApplication::focusWidget(), f->MemoHtmlBrut);
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), "aaaa");

    // Each search starts one character after the previous match.
    Texte("aaa");
    // In "aaa" the matches are at 0 and 1, so the last selection starts at 1.
    Chercher("aa");
    EXPECT_EQ(Surlignages(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(f->MemoHtmlBrut->textCursor().selectionStart(), 1);

    // A new search drops the earlier highlights; case counts.
    Chercher("A");
    EXPECT_TRUE(Surlignages().isEmpty());
    Chercher("");
    EXPECT_TRUE(Surlignages().isEmpty());
}

// Highlights follow the text as it is typed, and a loaded page clears them until the next search.
TEST_F(OutilsHtmlTest, LeSurlignageSuitLaSaisieEtPartAvecUnePageChargee) {
    Texte("un");
    Chercher("ab");
    EXPECT_TRUE(Surlignages().isEmpty());
    f->MemoHtmlBrut->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->MemoHtmlBrut, " ab");
    // After "un", the typed " ab" starts at 2, so the new "ab" sits at 3 and 4.
    EXPECT_EQ(Surlignages(), (QList<int>{3, 4})) << "a word typed while searched is shown";

    Chercher("html");
    Charger(Fichier("bonne.html", kPageCorrecte));
    EXPECT_TRUE(TexteEditeur(*f->MemoHtmlBrut).contains(QLatin1String("html")));
    EXPECT_TRUE(Surlignages().isEmpty()) << "a loaded page comes without highlights";
    Chercher("html");
    EXPECT_FALSE(Surlignages().isEmpty());
}

// Enter in the search field runs the search and leaves the field's text as it was.
TEST_F(OutilsHtmlTest, EntreeDansLeChampCherche) {
    Texte("<p>un</p>\n<p>deux</p>");
    QTest::keyClicks(f->EditChercherInHtmBrut, "<p>");
    QTest::keyClick(f->EditChercherInHtmBrut, Qt::Key_Return);
    EXPECT_EQ(Surlignages(), (QList<int>{0, 1, 2, 10, 11, 12}));
    EXPECT_EQ(f->EditChercherInHtmBrut->text(), "<p>");
}

// Right arrow puts the cursor between a and b. Return, Enter and Shift+Return all insert nothing,
// so only "x" lands there.
TEST_F(OutilsHtmlTest, EntreeNInserePasDeSautDeLigne) {
    Texte("ab");
    f->MemoHtmlBrut->setFocus();
    QTest::keyClick(f->MemoHtmlBrut, Qt::Key_Right);
    QTest::keyClick(f->MemoHtmlBrut, Qt::Key_Return);
    QTest::keyClick(f->MemoHtmlBrut, Qt::Key_Enter);
    QTest::keyClick(f->MemoHtmlBrut, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f->MemoHtmlBrut, "x");
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), "axb");
}

// Search keeps the case, so "Div" finds nothing, while replace ignores case and changes both tags.
TEST_F(OutilsHtmlTest, CasseDistincteAChercherMaisPasARemplacer) {
    Texte("<div>x</div>");
    Chercher("Div");
    EXPECT_TRUE(Surlignages().isEmpty());
    Remplacer("Div", "span");
    EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), "<span>x</span>");
}

// The cases cover: a replacement containing the searched text is not searched again (3 a become
// 6), an empty searched text changes nothing, case folding works on accented capitals, and a
// non-breaking space survives.
TEST_F(OutilsHtmlTest, ToutRemplacer) {
    const struct {
        const char* texte;
        const char* avant;
        const char* apres;
        const char* resultat;
    } cas[] = {{"aaa", "a", "aa", "aaaaaa"},
               {"aaa", "", "b", "aaa"},
               {"Été\nété", "ÉTÉ", "hiver", "hiver\nhiver"},
               {"a\u00A0b", "b", "c", "a\u00A0c"}};
    for (const auto& c : cas) {
        Texte(QString::fromUtf8(c.texte));
        Chercher("a");
        Remplacer(QString::fromUtf8(c.avant), QString::fromUtf8(c.apres));
        EXPECT_EQ(TexteEditeur(*f->MemoHtmlBrut), QString::fromUtf8(c.resultat)) << c.texte;
        // Every replace clears the highlights from the search just before it, even the one that
        // changes nothing.
        EXPECT_TRUE(Surlignages().isEmpty()) << "highlights go even when nothing changes";
    }
}

// A replace keeps the mark of the last load, even when it removes the </html> that the load
// checked.
TEST_F(OutilsHtmlTest, RemplacerGardeLaMarqueDeLaPage) {
    Charger(Fichier("bonne.html", kPageCorrecte));
    Remplacer("</html>", "");
    EXPECT_EQ(f->LMDLImageStatusChargement->Index(), ChargementPage::MarqueCorrecte);
}

// Each click switches both the wrap mode and the horizontal scrollbar policy, keeps the text, and
// drops the highlights.
TEST_F(OutilsHtmlTest, RetourChariotAutoGardeLeTexte) {
    QPlainTextEdit* memo = f->MemoHtmlBrut;
    Texte("une ligne\nune autre");
    Chercher("une");
    f->CheckBoxRetourChariotAuto->click();
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(TexteEditeur(*memo), "une ligne\nune autre");
    EXPECT_TRUE(Surlignages().isEmpty());
    f->CheckBoxRetourChariotAuto->click();
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(TexteEditeur(*memo), "une ligne\nune autre");
}

class PleinEcranTest : public OutilsHtmlTest {
protected:
    void VerifierNormal() {
        EXPECT_FALSE(f->isMaximized());
        // The normal layout is fixed pixel geometry, and the negative offsets are part of it.
        EXPECT_EQ(f->PageControlPrinc->geometry(), QRect(0, -1, 696, 437));
        EXPECT_EQ(f->MemoHtmlBrut->geometry(), QRect(-1, -5, 691, 291));
        EXPECT_EQ(f->PanelOutils->geometry(), QRect(-1, 292, 689, 116));
    }
    void VerifierPleinEcran() {
        EXPECT_TRUE(f->isMaximized());
        const QWidget* client = f->PageControlPrinc->parentWidget();
        EXPECT_GT(client->width(), 696);
        EXPECT_EQ(f->PageControlPrinc->geometry(), client->rect());
        const QRect onglets = f->PageControlPrinc->geometry();
        // Maximised, the editor takes the tab area's width less 10, and its height less the
        // 116-pixel tool panel and 30 more. The panel runs across the whole page at its bottom.
        EXPECT_EQ(f->MemoHtmlBrut->geometry(),
                  QRect(-1, -5, onglets.width() - 10, onglets.height() - 116 - 30));
        const QWidget* page = f->TabSheet3;
        EXPECT_EQ(f->PanelOutils->geometry(), QRect(0, page->height() - 116, page->width(), 116));
    }
    void Basculer() {
        // processEvents lets the new layout settle before geometry is read.
        QTest::mouseClick(f->SpeedButtonPleinEcran, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(PleinEcranTest, DeuxFoisRevientALaDispositionNormale) {
    Basculer();
    VerifierPleinEcran();
    Basculer();
    VerifierNormal();
    // Two toggles also bring the window back to 696×478.
    EXPECT_EQ(f->size(), QSize(696, 478));
}

// Clicking the first tab leaves full screen and restores the normal layout.
TEST_F(PleinEcranTest, ChangerDOngletQuitteLePleinEcran) {
    Basculer();
    VerifierPleinEcran();
    QTabBar* barre = f->PageControlPrinc->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(f->PageControlPrinc->currentWidget(), f->TabSheetPrincipale);
    VerifierNormal();
}

} // namespace
