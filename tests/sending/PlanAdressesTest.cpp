#include "sending/PlanAdresses.h"

#include <QList>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The items go in the list's order; one given back comes first; a temporary outcome waits
// each back-off in turn, then has no try left; the items due come back in the list's order.
TEST(PlanAdresses, OrdreRemiseEtReprises) {
    const Horloge::Instant t0{};
    PlanAdresses plan(4, {.ordinaires = {1min, 5min}});
    EXPECT_EQ(plan.Prendre(), 0);
    EXPECT_EQ(plan.Prendre(), 1);
    plan.Remettre(1);
    EXPECT_EQ(plan.Prendre(), 1);
    EXPECT_TRUE(plan.Differer(1, {}, t0));
    EXPECT_TRUE(plan.Differer(0, {}, t0 + 10s));
    EXPECT_EQ(plan.ProchaineEcheance(), t0 + 1min);
    EXPECT_EQ(plan.Prendre(), 2);
    EXPECT_EQ(plan.Prendre(), 3);
    EXPECT_TRUE(plan.RienAEssayer());
    EXPECT_FALSE(plan.Echus(t0 + 59s));
    EXPECT_TRUE(plan.Echus(t0 + 2min));
    EXPECT_EQ(plan.Prendre(), 0) << "the due ones in the list's order";
    EXPECT_EQ(plan.Prendre(), 1);
    EXPECT_TRUE(plan.Attentes().empty());
    EXPECT_TRUE(plan.Differer(1, {}, t0 + 2min));
    EXPECT_EQ(plan.Attentes().front().echeance, t0 + 7min) << "the second back-off";
    EXPECT_TRUE(plan.Echus(t0 + 7min));
    EXPECT_EQ(plan.Prendre(), 1);
    EXPECT_FALSE(plan.Differer(1, {}, t0 + 7min)) << "no try left";
}

// Greylisting waits its own back-offs (5, 10, 20, 40 minutes, then hourly) for as long as a
// server keeps a message queued; any other temporary refusal those of the settings. An item
// deferred by an earlier run waits until its date with its tries counted.
TEST(PlanAdresses, GrisageEtReport) {
    const Horloge::Instant t0{};
    const PlanAdresses::Reprises reprises{
        .ordinaires = {1min}, .grisees = {5min, 10min, 20min, 40min, 60min}, .griseesMax = 120h};
    const ResultatEnvoi grise{.adresse = "a", .grisee = true};
    PlanAdresses plan(1, reprises);
    Horloge::Instant t = t0;
    std::chrono::minutes total{0};
    std::vector<std::chrono::minutes> attentes;
    EXPECT_EQ(plan.Prendre(), 0);
    while (plan.Differer(0, grise, t)) {
        const auto attente =
            std::chrono::duration_cast<std::chrono::minutes>(plan.Attentes().back().echeance - t);
        attentes.push_back(attente);
        total += attente;
        t += attente;
        ASSERT_TRUE(plan.Echus(t));
        ASSERT_EQ(plan.Prendre(), 0);
    }
    ASSERT_GT(attentes.size(), 6u);
    EXPECT_EQ(std::vector(attentes.begin(), attentes.begin() + 6),
              std::vector<std::chrono::minutes>({5min, 10min, 20min, 40min, 60min, 60min}));
    EXPECT_EQ(attentes.back(), 60min) << "hourly";
    EXPECT_LE(total, std::chrono::minutes(120h));
    EXPECT_GT(total + 60min, std::chrono::minutes(120h)) << "given up after five days";

    PlanAdresses autre(1, reprises);
    EXPECT_EQ(autre.Prendre(), 0);
    EXPECT_TRUE(autre.Differer(0, {.adresse = "b"}, t0));
    EXPECT_EQ(autre.Attentes().back().echeance, t0 + 1min) << "the settings' back-off";
    ASSERT_TRUE(autre.Echus(t0 + 1min));
    EXPECT_EQ(autre.Prendre(), 0);
    EXPECT_FALSE(autre.Differer(0, {.adresse = "b"}, t0)) << "one try of the settings";

    PlanAdresses repris(2, reprises);
    repris.Reporter(1, 3, t0 + 7min, {.adresse = "c", .grisee = true});
    EXPECT_EQ(repris.Essais(1), 3);
    EXPECT_EQ(repris.Prendre(), 0);
    EXPECT_TRUE(repris.RienAEssayer()) << "c waits, it is not to try now";
    EXPECT_FALSE(repris.Echus(t0 + 6min));
    ASSERT_TRUE(repris.Echus(t0 + 7min));
    EXPECT_EQ(repris.Prendre(), 1);
    EXPECT_TRUE(repris.Differer(1, {.adresse = "c", .grisee = true}, t0 + 7min));
    EXPECT_EQ(repris.Attentes().back().echeance, t0 + 7min + 40min) << "its fourth back-off";
}
