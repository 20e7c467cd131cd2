/*
 * Checks duplicate removal on a ListeAdresses. Derouler drives a SuppressionDoublons one Etape at
 * a time until Fini, and collects the removal count, the texts left and the ids where SuivreVue
 * asks the view to follow. The cases fix which items count as copies: equal bare texts only in a
 * run; an address with a name against the same bare address wherever they stand; and
 * PremierDoublon, which reports the first such index.
 */
#include "lists/SuppressionDoublons.h"
#include "lists/FichierListe.h"
#include "lists/ListeAdresses.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Bilan {
    QStringList restants;
    int supprimees = 0;
    std::vector<std::uint32_t> vues; // items reached when the view is to follow
};

// Position is read only while the walk is unfinished, so the Etape that ends it records no id.
Bilan Derouler(ListeAdresses& l) {
    Bilan b;
    SuppressionDoublons s(l);
    while (!s.Fini()) {
        s.Etape();
        if (s.SuivreVue() && !s.Fini())
            b.vues.push_back(l.Id(s.Position()));
    }
    b.supprimees = s.Supprimees();
    for (int i = 0; i < l.Nombre(); ++i)
        b.restants.append(l.Texte(i).toString());
    return b;
}

} // namespace

TEST(SuppressionDoublons, CentVingtCopies) {
    ListeAdresses l;
    for (int i = 0; i < 120; ++i)
        l.Ajouter(u"a@b.fr", 0, 0);
    // Ids are taken before the run because removals shift the indexes: Id(52) is the 53rd copy,
    // the walk's position after the 51st removal.
    const auto premier = l.Id(0);
    const std::vector<std::uint32_t> attendues = {l.Id(52), l.Id(103)};
    const Bilan b = Derouler(l);
    EXPECT_EQ(b.restants, QStringList({"a@b.fr"}));
    EXPECT_EQ(l.Id(0), premier) << "the first of a run stays";
    EXPECT_EQ(b.supprimees, 119);
    // After the 51st removal the walk stands on the 53rd copy, after the 102nd on the 104th.
    EXPECT_EQ(b.vues, attendues);
}

TEST(SuppressionDoublons, CasEtVoisinage) {
    const struct {
        const char16_t* texte;
        QStringList restants;
        int supprimees;
    } cas[] = {
        {u"a\r\nA\r\na", {"a", "A", "a"}, 0},
        {u"a\r\na\r\nb\r\nb\r\nb\r\na", {"a", "b", "a"}, 3},
        {u"a\r\n\tx\r\na\r\n\ty\r\nb", {"a", "x", "a", "y", "b"}, 0},
        {u"a\r\n\ta\r\n\t\tc\r\nd", {"a", "d"}, 1},
        {u"", {}, 0},
        // An item that names its address is the same address as the bare one, wherever
        // sorting puts them.
        {u"Hélène <h@x.fr>\r\nb@x.fr\r\nh@x.fr\r\n\"Martin, H\" <b@x.fr>\r\nHélène <h@x.fr>",
         {"Hélène <h@x.fr>", "b@x.fr"},
         3},
        {u"Hélène <h@x.fr>\r\nH@x.fr\r\nh@y.fr", {"Hélène <h@x.fr>", "H@x.fr", "h@y.fr"}, 0},
    };
    // Indented lines are items too and show in restants; in the fourth case the indented copy of
    // its parent goes together with its own sub-line, and that counts as one removal.
    for (const auto& c : cas) {
        ListeAdresses l;
        FichierListe::Lire(QStringView(c.texte), l);
        const Bilan b = Derouler(l);
        EXPECT_EQ(b.restants, c.restants) << QString::fromUtf16(c.texte).toStdString();
        EXPECT_EQ(b.supprimees, c.supprimees);
    }
}

TEST(SuppressionDoublons, PremierDoublonParAdresse) {
    // Each expected value is the index of the first duplicate, or -1 when none is found. Two bare
    // copies apart ("a b a") give -1, but a named and a bare form of one address match wherever
    // they are.
    const std::pair<const char16_t*, int> cas[] = {
        {u"a@x.fr\r\nb@x.fr\r\nb@x.fr", 2},       {u"a@x.fr\r\nb@x.fr\r\na@x.fr", -1},
        {u"Ann <a@x.fr>\r\nb@x.fr\r\na@x.fr", 2}, {u"a@x.fr\r\n\"A, B\" <a@x.fr>", 1},
        {u"Ann <a@x.fr>\r\nBob <b@x.fr>", -1},    {u"", -1},
    };
    for (const auto& [texte, position] : cas) {
        ListeAdresses l;
        FichierListe::Lire(QStringView(texte), l);
        EXPECT_EQ(PremierDoublon(l), position) << QString::fromUtf16(texte).toStdString();
    }
}
