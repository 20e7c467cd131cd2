// The reading order of a page's places: rows from top to bottom, a row's columns from left to
// right, each column read whole.
#include "commun/ui/OrdreLecture.h"

#include <gtest/gtest.h>

namespace {

TEST(OrdreLecture, LignesPuisColonnes) {
    const struct {
        const char* cas;
        QList<QRect> places;
        QList<int> ordre;
    } cas[] = {
        {"un champ et le bouton à sa droite, puis la ligne suivante",
         {{97, 96, 64, 21}, {252, 64, 78, 21}, {97, 64, 149, 21}, {170, 96, 160, 21}},
         {2, 1, 0, 3}},
        {"deux colonnes lues chacune en entier",
         {{358, 19, 307, 25},
          {6, 54, 319, 326},
          {6, 22, 187, 26},
          {358, 109, 307, 25},
          {358, 46, 163, 22}},
         {2, 1, 0, 4, 3}},
        {"une aide haute à droite des champs qu'elle longe",
         {{337, 0, 351, 205}, {97, 64, 149, 21}, {97, 96, 64, 21}, {13, 232, 220, 17}},
         {1, 2, 0, 3}},
        {"des places qui se chevauchent, par haut puis gauche",
         {{50, 10, 100, 30}, {0, 20, 100, 30}, {0, 10, 40, 15}},
         {2, 0, 1}},
        {"aucune place", {}, {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(OrdreDeLecture(c.places), c.ordre) << c.cas;
}

} // namespace
