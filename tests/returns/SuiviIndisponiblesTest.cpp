// The unavailable addresses counted across campaigns: a series of campaigns in a row, ended by a
// campaign that wrote to the address without a failure; kept in its file between readings.
#include "returns/SuiviIndisponibles.h"
#include "returns/BilanRetours.h"
#include "tests/support/ImpressionQt.h"
#include "tests/support/RepertoireTemporaire.h"

#include <gtest/gtest.h>

namespace {
QDateTime Campagne(int n) {
    return QDateTime(QDate(2026, 1, 1).addMonths(n), QTime(9, 0));
}

QList<QDateTime> Campagnes(std::initializer_list<int> numeros) {
    QList<QDateTime> d;
    for (const int n : numeros)
        d << Campagne(n);
    return d;
}
} // namespace

TEST(SuiviIndisponibles, CampagnesDeSuite) {
    const struct {
        const char* cas;
        // The campaigns that wrote to the address.
        QList<QDateTime> envois;
        // Those it failed in, in the order the failures are read.
        QList<int> echecs;
        int serie;
    } cas[] = {
        {"une fois", Campagnes({1}), {1}, 1},
        {"trois de suite", Campagnes({1, 2, 3}), {1, 2, 3}, 3},
        {"lues dans le désordre", Campagnes({1, 2, 3}), {3, 1, 2}, 3},
        {"une remise entre deux", Campagnes({1, 2, 3, 4}), {1, 2, 4}, 1},
        {"la remise avant", Campagnes({1, 2, 3, 4}), {2, 3, 4}, 3},
        {"une campagne plus récente pas encore revenue", Campagnes({1, 2, 3, 4}), {1, 2, 3}, 3},
        {"journaux effacés depuis", Campagnes({3}), {1, 2, 3}, 3},
    };
    for (const auto& c : cas) {
        RepertoireTemporaire rep;
        SuiviIndisponibles suivi(rep.Chemin());
        int serie = 0;
        for (const int n : c.echecs)
            serie = suivi.Ajouter(QStringLiteral("plein@exemple.fr"), Campagne(n), c.envois);
        EXPECT_EQ(serie, c.serie) << c.cas;
    }
}

// Each reading reads the file the last one wrote; the same failure read twice counts once.
TEST(SuiviIndisponibles, GardeEntreDeuxLectures) {
    RepertoireTemporaire rep;
    const QList<QDateTime> envois = Campagnes({1, 2, 3});
    for (int n = 1; n <= 3; ++n) {
        SuiviIndisponibles suivi(rep.Chemin());
        EXPECT_EQ(suivi.Ajouter(QStringLiteral("Plein@Exemple.fr"), Campagne(n), envois), n);
        EXPECT_EQ(suivi.Ajouter(QStringLiteral("plein@exemple.fr"), Campagne(n), envois), n);
        suivi.Enregistrer();
    }
    EXPECT_TRUE(QFile::exists(rep.Fichier(QString::fromLatin1(SuiviIndisponibles::kNomFichier))));
}
