/*
 * Checks the plain text made from an HTML page. Paragraphs and headings are set apart by blank
 * lines, and a link is followed by its URL in parentheses. List items start with "- " and are
 * indented two spaces per level, table cells are joined by " | ", and long lines are wrapped near
 * 76 columns. Preformatted text is kept, comments are dropped, entities are decoded and template
 * fields stay whole.
 */
#include "page/TexteAlternatif.h"

#include "tests/support/ImpressionQt.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Reads a file from the page folder under LETTROVA_DONNEES and returns an empty string when it
// cannot be opened. The empty string makes the check in the loop fail, rather than compare the
// rendering with nothing.
QString Donnee(const char* nom) {
    QFile f(qEnvironmentVariable("LETTROVA_DONNEES") + QStringLiteral("/page/") +
            QString::fromLatin1(nom));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
} // namespace

TEST(TexteAlternatif, Lettres) {
    struct Cas {
        const char* nom;
        QString page;
        const char* attendu;
    };
    // In the last case, the field's fallback has its spaces collapsed but is moved whole to the
    // next line rather than split, and the field in the href stays in the URL.
    const Cas cas[] = {
        {"lettre du club, deux colonnes", Donnee("lettre_club.html"),
         "Club des Amis\n\n"
         "Lettre d'été – n° 12\n\n"
         "Chères adhérentes, chers adhérents,\n"
         "voici les nouvelles du club pour l'été : réunions, sorties & inscriptions.\n\n"
         "Sorties\n\n"
         "Randonnée au lac le samedi 12 juillet.\n\n"
         "Réunions\n\n"
         "Assemblée générale le 20 juin à 20 h.\n\n"
         "- Inscriptions : en ligne (https://club.exemple.org/inscription)\n"
         "- Contact : club@exemple.org\n\n"
         "Se désinscrire (https://club.exemple.org/desinscription)"},
        {"agenda en tableau", Donnee("agenda.html"),
         "Agenda du mois\n\n"
         "Date | Activité | Lieu\n"
         "5 mai | Atelier photo | Salle B\n"
         "19 mai | Concert « Jazz » | Kiosque\n\n"
         "Une longue phrase qui doit être coupée près de soixante-seize colonnes parce\n"
         "qu'elle est bien trop longue pour une seule ligne de texte brut.\n\n"
         "https://exemple.org/programme.pdf"},
        {"listes imbriquées, texte préformaté, commentaire",
         QStringLiteral("<body><!-- <p>caché</p> --><ol><li>un<ul><li>sous-point assez long "
                        "pour être replié sous sa puce, avec un retrait qui suit le "
                        "niveau</li></ul></li><li>deux &lt;b&gt;</li></ol>"
                        "<pre>  a  b\n    c</pre><p>fin<br><br>après</p>"),
         "- un\n"
         "  - sous-point assez long pour être replié sous sa puce, avec un retrait qui\n"
         "    suit le niveau\n"
         "- deux <b>\n\n"
         "  a  b\n"
         "    c\n\n"
         "fin\n"
         "après"},
        {"champs de la campagne entiers",
         QStringLiteral("<p>Merci pour votre fidélité tout au long de cette belle "
                        "année, {{prenom|chère   amie du club}} !</p>"
                        "<p><a href=\"https://club.fr/?m={{adresse}}\">Votre profil</a></p>"),
         "Merci pour votre fidélité tout au long de cette belle année,\n"
         "{{prenom|chère amie du club}} !\n\n"
         "Votre profil (https://club.fr/?m={{adresse}})"},
    };
    for (const Cas& c : cas) {
        ASSERT_FALSE(c.page.isEmpty()) << c.nom;
        // The returned lines are joined with '\n' to compare them with one expected string.
        EXPECT_EQ(TexteAlternatif(c.page).join(u'\n'), QString::fromUtf8(c.attendu)) << c.nom;
    }
}
