#include "page/ArbrePage.h"
#include "page/CompositionPage.h"
#include "page/TexteAlternatif.h"

#include <gtest/gtest.h>

namespace {
const QString page = QStringLiteral("<html><body><p>Bonjour \u00e0 tous</p>"
                                    "<img src=\"https://exemple.fr/a.png\" alt=\"Logo\">"
                                    "</body></html>");
} // namespace

// While "Charger" shares the tree, one text is parsed once, whoever reads it; another text, or
// no share, gets a parse of its own; nothing is kept once the share ends.
TEST(ArbrePage, UnTexteLuUneFoisPendantLePartage) {
    EXPECT_NE(ArbrePage::De(page), ArbrePage::De(page)) << "no share: each reader parses";
    std::weak_ptr<const ArbrePage> garde;
    {
        const PartageArbre partage;
        const auto arbre = ArbrePage::De(page);
        garde = arbre;
        {
            const PartageArbre interieur;
            EXPECT_EQ(ArbrePage::De(QString(page)), arbre) << "the same text, another string";
        }
        EXPECT_EQ(ArbrePage::De(page), arbre) << "an inner share leaves the outer one";
        const QString autre = page + QStringLiteral(" ");
        EXPECT_EQ(ArbrePage::De(autre)->Texte(), autre);
    }
    EXPECT_TRUE(garde.expired()) << "the tree goes with the share";
}

// The pictures' scan and the text alternative read from a shared tree what they read alone.
TEST(ArbrePage, MemesResultatsAvecLePartage) {
    const PageComposee seule = ComposerPage(page, QStringLiteral("/tmp"), true);
    const QStringList texteSeul = TexteAlternatif(page);
    const PartageArbre partage;
    const PageComposee partagee = ComposerPage(page, QStringLiteral("/tmp"), true);
    EXPECT_EQ(partagee.html, seule.html);
    EXPECT_EQ(partagee.feuillesLiees, seule.feuillesLiees);
    EXPECT_EQ(TexteAlternatif(page), texteSeul);
    EXPECT_TRUE(texteSeul.join(u'\n').contains(QStringLiteral("Bonjour \u00e0 tous")));
}
