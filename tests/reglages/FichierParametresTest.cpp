/*
 * Exercises the INI reader and writer on real files in a temporary directory. The cases cover how
 * values are trimmed and unquoted, how sections and keys are looked up without regard to case,
 * where writes land in the file, which encoding a write picks, and whether a failed write keeps
 * the earlier file with nothing left beside it.
 */
#include "reglages/FichierParametres.h"
#include "commun/Erreur.h"
#include "tests/support/RepertoireTemporaire.h"

#include "tests/support/LimiteTailleFichiers.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FichierParametres, LitLesValeursSansBlancsNiGuillemets) {
    RepertoireTemporaire rep;
    rep.Ecrire("Lettrova.ini", "[PARAMETRES]\r\n"
                               "smtpserveur =  mail.exemple.fr  \r\n"
                               "SMTPUser=\"jean dupont\"\r\n"
                               "MailEXP='a@b.fr'\r\n"
                               "ValSujet=\"seul\r\n"
                               "ListeFav=\"\"\r\n"
                               "VersionAppli=\r\n");
    FichierParametres f(rep.Fichier("Lettrova.ini"));
    // Section and key match without case, blanks around the value are dropped, and one pair of
    // matching double or single quotes is removed.
    EXPECT_EQ(f.Lire("Parametres", "SMTPServeur", "x"), "mail.exemple.fr");
    EXPECT_EQ(f.Lire("parametres", "SMTPUser", "x"), "jean dupont");
    EXPECT_EQ(f.Lire("Parametres", "MailEXP", "x"), "a@b.fr");
    // A lone opening quote has no partner, so it stays part of the value.
    EXPECT_EQ(f.Lire("Parametres", "ValSujet", "x"), "\"seul");
    EXPECT_EQ(f.Lire("Parametres", "ListeFav", "x"), "");
    EXPECT_EQ(f.Lire("Parametres", "VersionAppli", "x"), "") << "an empty value is no missing key";
    // A missing key or a missing section yields the caller's default.
    EXPECT_EQ(f.Lire("Parametres", "SMTPPort", "25"), "25");
    EXPECT_EQ(f.Lire("Autre", "SMTPUser", "d"), "d");
}

TEST(FichierParametres, LongueurLimiteeA2047) {
    RepertoireTemporaire rep;
    rep.Ecrire("p.ini", "[s]\r\nk=" + QByteArray(3000, 'a') + "\r\n");
    // A 3000-byte value on disk comes back cut to 2047 characters.
    EXPECT_EQ(FichierParametres(rep.Fichier("p.ini")).Lire("s", "k", "").size(), 2047);
}

TEST(FichierParametres, PremiereEcritureCreeLaSectionAvecSonOrthographe) {
    RepertoireTemporaire rep;
    FichierParametres f(rep.Fichier("Lettrova.ini"));
    // The section is created with the first call's spelling, and the second call, in other case,
    // lands in that same section.
    f.Ecrire("parametres", "VersionAppli", "1.0.4.42");
    f.Ecrire("Parametres", "SMTPServeur", "smtp.exemple.fr");
    EXPECT_EQ(rep.Lire("Lettrova.ini"),
              "[parametres]\r\nVersionAppli=1.0.4.42\r\nSMTPServeur=smtp.exemple.fr\r\n");
}

TEST(FichierParametres, RemplaceSurPlaceEtAjouteEnFinDeSection) {
    RepertoireTemporaire rep;
    rep.Ecrire("Lettrova.ini", "; note\r\n[Parametres]\r\nSMTPServeur=a\r\nSMTPPort=25\r\n\r\n"
                               "[Autre]\r\ncle=v\r\n");
    FichierParametres f(rep.Fichier("Lettrova.ini"));
    // The matched line keeps its place but takes the call's spelling of the key; a new key goes
    // after the section's last entry, before its blank line.
    f.Ecrire("parametres", "smtpport", "587");
    f.Ecrire("parametres", "ListeFav", "amis.list");
    EXPECT_EQ(rep.Lire("Lettrova.ini"),
              "; note\r\n[Parametres]\r\nSMTPServeur=a\r\nsmtpport=587\r\n"
              "ListeFav=amis.list\r\n\r\n[Autre]\r\ncle=v\r\n");
    // A new reader of the same file sees one section.
    EXPECT_EQ(FichierParametres(rep.Fichier("Lettrova.ini")).Lire("PARAMETRES", "listefav", ""),
              "amis.list");
}

// Windows-1252 while every character fits; UTF-8 behind a mark as soon as one does not, so that
// no character of a setting is lost.
TEST(FichierParametres, TexteEnWindows1252OuUtf8) {
    const struct {
        const char* valeur;
        QByteArray fichier;
    } cas[] = {
        {"Été € – ok", "[s]\r\nValSujet=\xC9t\xE9 \x80 \x96 ok\r\n"},
        {"Été € – ok ☃", "\xEF\xBB\xBF[s]\r\nValSujet=\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93 "
                         "ok \xE2\x98\x83\r\n"},
    };
    for (const auto& c : cas) {
        // Each case gets a fresh directory, so the mark or its absence comes from this one write
        // only.
        RepertoireTemporaire rep;
        FichierParametres f(rep.Fichier("p.ini"));
        f.Ecrire("s", "ValSujet", QString::fromUtf8(c.valeur));
        EXPECT_EQ(rep.Lire("p.ini"), c.fichier);
        EXPECT_EQ(FichierParametres(rep.Fichier("p.ini")).Lire("s", "ValSujet", ""),
                  QString::fromUtf8(c.valeur));
    }
}

TEST(FichierParametres, EchecDEcritureGardeLAncienFichier) {
    RepertoireTemporaire rep;
    rep.Ecrire("p.ini", "[s]\r\nk=ancien\r\n");
    FichierParametres f(rep.Fichier("p.ini"));
    {
        // A file size limit makes the write fail part-way, as a full disk would.
        LimiteTailleFichiers limite(64);
        try {
            f.Ecrire("s", "k", QString(200, 'n'));
            ADD_FAILURE() << "the write should fail";
        } catch (const Erreur& e) {
            // The error message gives the file's path and the reason for the failure.
            EXPECT_EQ(e.Message(), QString::fromUtf8("Impossible d'écrire dans ") +
                                       rep.Fichier("p.ini") + ". Fichier trop grand");
        }
    }
    // The limit has ended with the block above, so this check reads the file freely; its old bytes
    // are still there.
    EXPECT_EQ(rep.Lire("p.ini"), "[s]\r\nk=ancien\r\n");
    EXPECT_EQ(QDir(rep.Chemin()).entryList(QDir::Files), QStringList{"p.ini"}) << "no leftover";
    // With the limit lifted, the same object writes again and appends after the untouched key.
    f.Ecrire("s", "k2", "v");
    EXPECT_EQ(rep.Lire("p.ini"), "[s]\r\nk=ancien\r\nk2=v\r\n");
}
