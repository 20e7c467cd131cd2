/*
 * Checks the password disguise: applied twice with the same key it gives back the text, and the
 * disguised form crosses a settings file write and read unchanged.
 */
#include "reglages/CodageMotDePasse.h"
#include "reglages/FichierParametres.h"
#include "tests/support/RepertoireTemporaire.h"

#include <gtest/gtest.h>

TEST(CodageMotDePasse, ChaqueCaractereImprimableSurvitAuFichier) {
    RepertoireTemporaire rep;
    QString tous;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        tous += QChar(c);
    // Each character alone, at both ends of the value, and all of them together.
    QStringList motsDePasse{tous};
    for (const QChar c : tous)
        motsDePasse << QString(c) << QString(c) + "x" + QString(c);
    for (const QString& mdp : motsDePasse) {
        FichierParametres(rep.Fichier("p.ini"))
            .Ecrire("Parametres", "SMTPPassword", CodageMotDePasse(mdp, kCleMotDePasse));
        const QString lu =
            FichierParametres(rep.Fichier("p.ini")).Lire("parametres", "SMTPPassword", "");
        EXPECT_EQ(CodageMotDePasse(lu, kCleMotDePasse), mdp);
        EXPECT_NE(lu, mdp);
    }
}

TEST(CodageMotDePasse, GardeLOctetBasEtSeulLOctetHautDeLaCle) {
    EXPECT_EQ(CodageMotDePasse("", kCleMotDePasse), "");
    EXPECT_EQ(CodageMotDePasse("AZ", 0x00FF), "AZ");
    // Only each character's low byte is kept, and only the key's high byte alters it: 0x41 with
    // 0x0100 gives 0x40, while 0x00FF changes nothing.
    EXPECT_EQ(CodageMotDePasse(QString(QChar(0x2603)), 0), QString(QChar(0x03)));
    EXPECT_EQ(CodageMotDePasse("A", 0x0100), "@");
}
