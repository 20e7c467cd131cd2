/*
 * Checks template field filling. ValeursElement splits one recipient entry into a first name, a
 * full name and an address. ModeleChamps is built from the template's lines, the place the text
 * goes (page, text alternative or subject) and an unsubscribe address, and its Remplir puts those
 * values in place of {{prenom}}, {{nom}}, {{adresse}} and {{desinscription}}, or the fallback
 * written after "|". VerifierChamps returns as text the same fault for which the constructor
 * throws Erreur. A template without fields comes back as the very strings it was given.
 */
#include "mail/ModeleChamps.h"

#include "commun/Erreur.h"
#include "tests/support/ImpressionQt.h"

#include <gtest/gtest.h>

namespace {
// Unsubscribe address used by Remplir and by the cases that give none; a mailto with a query, to
// show what the page link keeps of it.
const QString kMailto = QStringLiteral("mailto:stop@club.fr?subject=stop");
const QString kWeb = QStringLiteral("https://club.fr/d?a=1&b=2");

// Splits the template on '\n' and joins the filled lines back, so one case string can cover
// several template lines.
QString Remplir(const QString& modele, LieuChamps lieu, const QString& element,
                const QString& desinscription = kMailto) {
    return ModeleChamps(modele.split(u'\n'), lieu, desinscription)
        .Remplir(ValeursElement(element))
        .join(u'\n');
}
} // namespace

// The first name is the first word of the display name, or the word after the comma in a quoted
// "Last, First" name. The full name has its spaces collapsed and its quotes removed. A bare
// address, with or without angle brackets, gives empty names.
TEST(ModeleChamps, ValeursDesElements) {
    const struct {
        QString element, prenom, nom, adresse;
    } cas[] = {
        {"h@x.fr", "", "", "h@x.fr"},
        {"Hélène Martin <h@x.fr>", "Hélène", "Hélène Martin", "h@x.fr"},
        {"\"Martin, Hélène\" <h@x.fr>", "Hélène", "Martin, Hélène", "h@x.fr"},
        {"  Jean   Pierre  Dupont   <jp@x.fr>", "Jean", "Jean Pierre Dupont", "jp@x.fr"},
        {"<h@x.fr>", "", "", "h@x.fr"},
    };
    for (const auto& c : cas) {
        const ValeursChamps v = ValeursElement(c.element);
        EXPECT_EQ(v.prenom, c.prenom) << c.element.toStdString();
        EXPECT_EQ(v.nom, c.nom) << c.element.toStdString();
        EXPECT_EQ(v.adresse, c.adresse) << c.element.toStdString();
    }
}

TEST(ModeleChamps, Remplissage) {
    const auto P = LieuChamps::Page;
    const auto T = LieuChamps::TexteAlternatif;
    const auto S = LieuChamps::Sujet;
    // desinscription defaults to kMailto, so only the cases that end with a fifth value change it;
    // the empty one tests a subject with no address but a fallback.
    const struct {
        LieuChamps lieu;
        QString modele, element, attendu;
        QString desinscription = kMailto;
    } cas[] = {
        {P, "<p>Bonjour {{prenom}},</p>", "Hélène Martin <h@x.fr>", "<p>Bonjour Hélène,</p>"},
        {P, "<p>Bonjour {{prenom|à vous}},</p>", "h@x.fr", "<p>Bonjour à vous,</p>"},
        {P, "<p>Bonjour {{prenom|à vous}},</p>", "Paul <p@x.fr>", "<p>Bonjour Paul,</p>"},
        {P, "{{ Prenom }} {{NOM}} {{adresse}}", "Jean Dupont <j@x.fr>", "Jean Jean Dupont j@x.fr"},
        {P, "{{nom}}", "\"Tom & <Jerry>\" <t@x.fr>", "Tom &amp; &lt;Jerry&gt;"},
        {T, "{{nom}}", "\"Tom & <Jerry>\" <t@x.fr>", "Tom & <Jerry>"},
        {S, "Pour {{nom}}", "\"Tom & <Jerry>\" <t@x.fr>", "Pour Tom & <Jerry>"},
        {P, "<img alt=\"{{prenom}}\">", "\"O'Hara \\\"Bob\\\"\" <b@x.fr>",
         "<img alt=\"O&#39;Hara\">"},
        {P, "{{nom}}", "\"Bob \\\"le chef\\\"\" <b@x.fr>", "Bob &quot;le chef&quot;"},
        {P, "{{prenom|&eacute;l&egrave;ve}}", "e@x.fr", "&eacute;l&egrave;ve"},
        {P, "a {{prenom}}{{nom}} b\nsans\n{{adresse}}", "Ève Lune <e@x.fr>",
         "a ÈveÈve Lune b\nsans\ne@x.fr"},
        {P, "Se désinscrire : {{desinscription}}", "e@x.fr",
         "Se désinscrire : <a href=\"mailto:stop@club.fr?subject=stop\">stop@club.fr</a>"},
        {P, "{{desinscription}}", "e@x.fr",
         "<a href=\"https://club.fr/d?a=1&amp;b=2\">https://club.fr/d?a=1&amp;b=2</a>", kWeb},
        {T, "{{desinscription}}", "e@x.fr", kMailto},
        {S, "{{desinscription|non}}", "e@x.fr", "non", ""},
        {P, "{{prenom|}}!", "e@x.fr", "!"},
        {P, "un } et { seuls, }} aussi", "e@x.fr", "un } et { seuls, }} aussi"},
    };
    // In the page, values are HTML-escaped ("'" becomes &#39;), but a fallback goes in as written,
    // entities included. Text and subject get raw values. Field names ignore case and inner
    // spaces, and an empty fallback gives nothing. {{desinscription}} becomes a link in the page,
    // whose text is the address without "mailto:" and its query. Stray braces stay as they are.
    for (const auto& c : cas)
        EXPECT_EQ(Remplir(c.modele, c.lieu, c.element, c.desinscription), c.attendu)
            << c.modele.toStdString();
}

// An unknown field is quoted whole, fallback included, with the list of known ones. An unclosed
// field is quoted only up to the end of its line, so a field cannot go on over a line break. Here
// 50 x's after "{{nom" are cut to 35 and an ellipsis. {{desinscription}} with no address and no
// fallback is a fault in the page.
TEST(ModeleChamps, ErreursNommentLeChamp) {
    const struct {
        LieuChamps lieu;
        QString modele, message, desinscription = kMailto;
    } cas[] = {
        {LieuChamps::Page, "<p>Bonjour {{prénom}}</p>",
         "Champ inconnu dans la page : {{prénom}} (les champs sont {{prenom}}, {{nom}}, "
         "{{adresse}} et {{desinscription}})"},
        {LieuChamps::Sujet, "Lettre {{date|x}}",
         "Champ inconnu dans le sujet : {{date|x}} (les champs sont {{prenom}}, {{nom}}, "
         "{{adresse}} et {{desinscription}})"},
        {LieuChamps::Page, "ok\n<p>Bonjour {{prenom|à vous</p>\n}}",
         "Champ non fermé dans la page : {{prenom|à vous</p> (il manque « }} »)"},
        {LieuChamps::Page, "{{nom" + QString(50, u'x'),
         "Champ non fermé dans la page : {{nom" + QString(35, u'x') + QChar(0x2026) +
             " (il manque « }} »)"},
        {LieuChamps::Page, "{{desinscription}}",
         "Champ {{desinscription}} dans la page sans adresse de désinscription : réglez-la "
         "dans les paramètres ou donnez un texte de secours.",
         ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(VerifierChamps(c.modele.split(u'\n'), c.lieu, c.desinscription), c.message);
        EXPECT_THROW(ModeleChamps(c.modele.split(u'\n'), c.lieu, c.desinscription), Erreur);
    }
    // With a fallback, {{desinscription}} needs no address, and the two fields together give no
    // fault.
    EXPECT_EQ(VerifierChamps({"{{prenom}}", "{{desinscription|x}}"}, LieuChamps::Page, ""),
              QString());
}

TEST(ModeleChamps, SansChampsRienNeChange) {
    // "}} {" is not a field, and "&" is left as it is, since no filling happens.
    const QStringList page{"<!DOCTYPE html>", "<p>Bonjour à tous & à toutes</p>", "", "}} {"};
    EXPECT_FALSE(ContientChamps(page));
    const ModeleChamps modele(page, LieuChamps::Page, QString());
    EXPECT_TRUE(modele.SansChamps());
    const QStringList rempli = modele.Remplir(ValeursElement("Jean <j@x.fr>"));
    EXPECT_EQ(rempli, page);
    // The lines are the page's own, shared, not copies.
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (!page[i].isEmpty()) {
            EXPECT_TRUE(rempli[i].isSharedWith(page[i])) << i;
        }
    }

    // One field is enough for both ContientChamps and the built model to see it.
    const QStringList avec{"<p>{{prenom}}</p>"};
    EXPECT_TRUE(ContientChamps(avec));
    EXPECT_FALSE(ModeleChamps(avec, LieuChamps::Page, QString()).SansChamps());
}
