// The page a campaign sends: the editor's lines after the fixed head, as a list of lines (the
// HTML part) and joined (what the parser reads), the two always the same text.
#include "sending/PreparationCampagne.h"
#include "tests/support/ImpressionQt.h"

#include <gtest/gtest.h>

TEST(TextePage, LesLignesEtLeTexteJointDisentLaMemePage) {
    const QStringList tete = PreparationCampagne::TextePage(QString());
    ASSERT_EQ(tete.size(), 5);
    const struct {
        const char* editeur;
        QStringList lignes;
    } cas[] = {
        {"", {}},
        {"\n", {""}},
        {"<p>a</p>", {"<p>a</p>"}},
        {"<p>a</p>\n", {"<p>a</p>"}},
        // Only the last line break closes a line; the one before opens an empty line.
        {"<p>a</p>\n\n", {"<p>a</p>", ""}},
        {"\n\n<p>b</p>", {"", "", "<p>b</p>"}},
        {"<p>a</p>\r\n<p>b</p>", {"<p>a</p>\r", "<p>b</p>"}},
    };
    for (const auto& c : cas) {
        const QString editeur = QString::fromUtf8(c.editeur);
        const QStringList page = PreparationCampagne::TextePage(editeur);
        EXPECT_EQ(page, tete + c.lignes) << c.editeur;
        EXPECT_EQ(PreparationCampagne::HtmlPage(editeur), page.join(u'\n')) << c.editeur;
    }
}
