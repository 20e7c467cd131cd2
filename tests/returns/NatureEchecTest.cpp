// Whose fault a failure is: Sisimai's reason when it decides, the enhanced status otherwise.
#include "returns/NatureEchec.h"

#include <gtest/gtest.h>

// Each row pairs a Sisimai reason and an enhanced status with the fault expected from NatureDe;
// the groups show when the reason decides alone and when the status takes over.
TEST(NatureEchec, RaisonPuisStatut) {
    using enum NatureEchec;
    const struct {
        const char* raison;
        // The enhanced status may be empty; with an empty reason too, the expected result is
        // Indisponible.
        const char* statut;
        // A vague reason can still weigh in: with status 5.0.0, "filtered" gives RefusEnvoi while
        // "undefined" gives Indisponible.
        NatureEchec nature;
    } cas[] = {
        {"userunknown", "5.1.1", AdresseMorte},
        {"hostunknown", "5.1.2", AdresseMorte},
        {"hasmoved", "5.1.6", AdresseMorte},
        {"notaccept", "5.1.0", AdresseMorte},
        {"mailboxfull", "5.2.2", Indisponible},
        {"mailboxfull", "4.2.2", Indisponible},
        {"suspend", "5.2.1", Indisponible},
        {"expired", "4.4.7", Indisponible},
        // The reason decides, whatever the status.
        {"blocked", "5.1.1", RefusEnvoi},
        {"spamdetected", "5.7.1", RefusEnvoi},
        {"policyviolation", "5.7.1", RefusEnvoi},
        {"contenterror", "5.6.0", RefusEnvoi},
        {"securityerror", "5.7.26", RefusEnvoi},
        {"toomanyconn", "4.7.0", RefusEnvoi},
        {"mesgtoobig", "5.3.4", RefusEnvoi},
        {"rejected", "5.1.8", RefusEnvoi},
        {"norelaying", "5.7.1", RefusEnvoi},
        // A reason that says too little: the status decides.
        {"filtered", "5.1.10", AdresseMorte},
        {"filtered", "5.0.0", RefusEnvoi},
        {"undefined", "5.1.1", AdresseMorte},
        {"undefined", "5.7.1", RefusEnvoi},
        {"undefined", "5.0.0", Indisponible},
        {"onhold", "", Indisponible},
        // Read without Sisimai: the status alone.
        {"", "5.1.1", AdresseMorte},
        {"", "5.1.7", RefusEnvoi},
        {"", "5.2.2", Indisponible},
        {"", "5.3.4", RefusEnvoi},
        {"", "5.7.1", RefusEnvoi},
        {"", "4.4.1", Indisponible},
        {"", "5.0.0", Indisponible},
        {"", "", Indisponible},
    };
    // The reason and status are streamed after the check so that a failure names its row.
    for (const auto& c : cas)
        EXPECT_EQ(NatureDe(QString::fromLatin1(c.raison), QString::fromLatin1(c.statut)), c.nature)
            << c.raison << " " << c.statut;
    // LibelleRaison turns a known reason into its French label.
    EXPECT_EQ(LibelleRaison(QStringLiteral("mailboxfull")), QStringLiteral("Boîte pleine"));
    // An unknown reason gets an empty label rather than an error.
    EXPECT_TRUE(LibelleRaison(QStringLiteral("inconnue")).isEmpty());
}
