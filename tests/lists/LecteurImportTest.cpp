/*
 * Checks LecteurImport, which turns an exported address book or free text into list items. Each
 * item is "Nom <adresse>" where a name is known, or a bare address otherwise. It also checks
 * LecteurCsv::Genre, which classes CSV column titles. Lire collects, in order, every item that
 * LireTout hands to its callback. Fichier reads a sample through LireFichierImport. For a
 * recognised export, both values of Genre must give the same items; for other text, the Genre
 * chosen decides how it is read.
 */
#include "lists/LecteurImport.h"

#include "lists/LectureImport.h"
#include "tests/support/ImpressionQt.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList Lire(LecteurImport::Genre genre, const QString& texte) {
    QStringList r;
    const auto trouve = [&](QString t) { r.append(std::move(t)); };
    LecteurImport::LireTout(genre, texte, trouve);
    return r;
}

// The path is taken under the directory named by LETTROVA_DONNEES, so the variable must point at
// the data directory.
QString Fichier(const QString& nom) {
    return LireFichierImport(
        QDir(qEnvironmentVariable("LETTROVA_DONNEES")).filePath(QStringLiteral("lists/") + nom));
}

} // namespace

// Each export as its program writes it, read by either kind of the page: the names it gives
// are kept, the addresses are bare.
TEST(LecteurImport, ExportsDesCarnetsDAdresses) {
    const struct {
        QString fichier;
        QStringList elements;
    } cas[] = {
        {"google.csv",
         {"Hélène Martin <helene@example.org>", "Hélène Martin <h.martin@travail.example.com>",
          "Jean-Paul Dupont <jp@example.org>", "Jean-Paul Dupont <jpd@example.net>",
          "anonyme@example.org"}},
        {"outlook.csv",
         {"Élodie Lefèvre <elodie.lefevre@example.fr>", "Marc Antoine O'Brien <marc@example.ie>",
          "Marc Antoine O'Brien <marc.obrien@example.com>"}},
        {"tableur_fr.csv",
         {"Zoé Durand <zoe.durand@example.fr>", "\"Anne; Marie Du Pont\" <anne-marie@example.fr>"}},
        {"thunderbird.ldif",
         {"Jean Dupont <jean.dupont@exemple.fr>", "Marie Curie <marie.curie@exemple.org>",
          "Marie Curie <m.curie@labo.fr>"}},
        {"thunderbird_base64.ldif",
         {"Hélène Martin <helene@example.org>", "Bernard Lavilliers <bernard@example.org>",
          "Bernard Lavilliers <b.lavilliers@example.net>", "seul@example.org"}},
        {"telephone_21.vcf",
         {"Élodie Lefèvre <elodie@example.fr>", "Jürgen Müller <juergen@example.de>"}},
        {"carnet_30_40.vcf",
         {"Hélène Martin <helene@example.org>", "Hélène Martin <h.martin@travail.example.com>",
          "Hélène Martin <lena@example.net>", "Paul Éluard <paul@example.org>",
          "Paul Éluard <p.eluard@example.com>"}},
    };
    for (const auto& c : cas) {
        const QString texte = Fichier(c.fichier);
        // If the file were not found, an empty text would give no items. The test stops here
        // instead of comparing that against the expected list.
        ASSERT_FALSE(texte.isEmpty()) << c.fichier.toStdString();
        for (const auto genre : {LecteurImport::Genre::Ldif, LecteurImport::Genre::Brut})
            EXPECT_EQ(Lire(genre, texte), c.elements) << c.fichier.toStdString();
    }
}

// Text that is no export: lines naming their addresses keep the names; the rest is read as
// before by the kind chosen.
TEST(LecteurImport, AutresTextes) {
    using G = LecteurImport::Genre;
    const struct {
        G genre;
        QString texte;
        // Semicolons and line breaks separate addresses, and angle brackets around a bare address
        // are dropped. In a CSV with a header, a row with no name and no address gives nothing. An
        // unclosed quote does not lose the rows before it. A vCard without END still yields its
        // address. In LDIF, "mail:" and "mail=" are both read, while a value holding a space or
        // "<" is skipped.
        QStringList elements;
    } cas[] = {
        {G::Brut,
         Fichier("noms.txt"),
         {"\"Martin, Hélène\" <helene@example.org>", "Paul Dupont <paul@example.org>",
          "zoe@example.fr", "simple@example.org", "Écrivez à <contact@example.org>"}},
        {G::Brut,
         Fichier("tableur.csv"),
         {"jean.dupont@exemple.fr", "élodie@exemple.fr", "\"marc@exemple.fr\""}},
        {G::Brut, "a@x.fr;b@y.fr\r\n<c@z.fr>", {"a@x.fr", "b@y.fr", "c@z.fr"}},
        {G::Ldif, "cn: J\r\nmail: j@x.fr\r\nmail=k@x.fr", {"j@x.fr", "k@x.fr"}},
        {G::Brut, "Nom,Adresse\r\nJean,j@x.fr", {"j@x.fr"}},
        {G::Brut,
         "Name,E-mail\r\n\"Dupont, Jean\",\"<j@x.fr>\"\r\n,sans-arobase\r\n",
         {"\"Dupont, Jean\" <j@x.fr>"}},
        {G::Brut, "Display Name\tPrimary Email\r\nJean D.\tj@x.fr\r\n", {"Jean D. <j@x.fr>"}},
        {G::Brut, "E-mail,Notes\r\nj@x.fr,\"jamais fermé\r\n", {"j@x.fr"}},
        {G::Brut, "BEGIN:VCARD\r\nEMAIL:paul@example.org\r\n", {"paul@example.org"}},
        {G::Brut,
         "BEGIN:VCARD\r\nN:;Ève\r\nEMAIL:eve@example.org\r\nEND:VCARD",
         {"Ève <eve@example.org>"}},
        {G::Ldif, "version: 1\r\n\r\ndn: cn=x\r\nmail:: ajB4LmZy\r\n", {}},
        {G::Ldif, "dn: cn=x\r\nmail:: akB4LmZy\r\n", {"j@x.fr"}},
        {G::Ldif,
         "dn: cn=X\r\ncn: X\r\nmail: a b@x.fr\r\nmail: a<b@x.fr\r\nmail: ok@x.fr",
         {"X <ok@x.fr>"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Lire(c.genre, c.texte), c.elements) << c.texte.toStdString();
}

TEST(LecteurImport, TitresDesColonnes) {
    using C = LecteurCsv::Colonne;
    const std::pair<const char*, C> cas[] = {
        {"E-mail 1 - Value", C::Courriel},
        {"E-mail 1 - Type", C::Autre},
        {"E-mail 2 - Label", C::Autre},
        {"E-mail Address", C::Courriel},
        {"E-mail 3 Address", C::Courriel},
        {"E-mail Display Name", C::Autre},
        {"Primary Email", C::Courriel},
        {"Secondary Email", C::Courriel},
        {"Adresse e-mail", C::Courriel},
        {"Adresse de messagerie 2", C::Courriel},
        {"Courriel", C::Courriel},
        {"Mail", C::Courriel},
        {"Name", C::NomComplet},
        {"Display Name", C::NomComplet},
        {"Nom complet", C::NomComplet},
        {"Given Name", C::Prenom},
        {"First Name", C::Prenom},
        {"Prénom", C::Prenom},
        {"Additional Name", C::SecondPrenom},
        {"Middle Name", C::SecondPrenom},
        {"Family Name", C::NomFamille},
        {"Last Name", C::NomFamille},
        {"NOM", C::NomFamille},
        {"Téléphone", C::Autre},
        {"Adresse", C::Autre},
    };
    // An "E-mail" title counts as an address only when it names the value ("Value", "Address"),
    // not its type, label or display name. English and French titles are both known, and "NOM" in
    // capitals is matched. "Adresse" alone and "Téléphone" are Autre.
    for (const auto& [titre, genre] : cas)
        EXPECT_EQ(LecteurCsv::Genre(QString::fromUtf8(titre)), genre) << titre;
}
