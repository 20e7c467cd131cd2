/*
 * Turns what composing a page found into a RemarquesPage: the fault (missing pictures), the
 * warnings, and the details. EvaluerPage fills faute and avertissements first, then builds details
 * from them in that order. It adds the attached pictures and inlined style sheets, and ends with
 * the message size when it was not already warned of. Each remark picks its one-item or many-item
 * wording by count, and the HTML size is counted in UTF-8 bytes.
 */
#include "page/RemarquesPage.h"

namespace {
// "1 image introuvable : a.png" or "2 images introuvables : a.png, b.png".
QString Liste(const QStringList& noms, const char* un, const char* plusieurs) {
    // Only the plural wording carries %1, so arg is applied to it alone; the singular is taken as
    // it stands.
    const QString debut =
        noms.size() == 1 ? QString::fromUtf8(un) : QString::fromUtf8(plusieurs).arg(noms.size());
    return debut + QStringLiteral(" : ") + noms.join(QStringLiteral(", "));
}

// The bytes of `texte` in UTF-8, counted without making them (a page of megabytes).
qsizetype TailleUtf8(QStringView texte) {
    // Starts at one byte per UTF-16 unit. Units from 0x80 add one, units from 0x800 add two, and
    // surrogates add one each, so a pair counts four. Example: "é" counts 2, "€" (0x20AC) counts
    // 3, and an emoji as a surrogate pair counts 2 + 2 = 4.
    qsizetype taille = texte.size();
    for (const QChar c : texte)
        if (c.unicode() >= 0x80)
            taille += c.unicode() >= 0x800 && !c.isSurrogate() ? 2 : 1;
    return taille;
}

QString Compte(int nombre, const char* un, const char* plusieurs) {
    return nombre == 1 ? QString::fromUtf8(un) : QString::fromUtf8(plusieurs).arg(nombre);
}
} // namespace

RemarquesPage EvaluerPage(const PageComposee& page, qsizetype octetsMessage) {
    RemarquesPage r;
    if (!page.introuvables.isEmpty())
        r.faute = Liste(page.introuvables, "1 image introuvable", "%1 images introuvables");
    QStringList& a = r.avertissements;
    if (!page.localesNonJointes.isEmpty())
        a += Liste(page.localesNonJointes,
                   "1 image locale non jointe, que les destinataires ne verront pas",
                   "%1 images locales non jointes, que les destinataires ne verront pas");
    if (!page.nonImages.isEmpty())
        a += Liste(page.nonImages, "1 fichier local qui n'est pas une image, non joint",
                   "%1 fichiers locaux qui ne sont pas des images, non joints");
    if (!page.feuillesLiees.isEmpty())
        a += Liste(page.feuillesLiees,
                   "1 feuille de style liée, que beaucoup de messageries ignorent",
                   "%1 feuilles de style liées, que beaucoup de messageries ignorent");
    if (page.scripts > 0)
        a += Compte(page.scripts, "1 script, que les messageries n'exécutent pas",
                    "%1 scripts, que les messageries n'exécutent pas");
    if (page.imagesData > 0)
        a += Compte(page.imagesData, "1 image data:, que beaucoup de messageries web bloquent",
                    "%1 images data:, que beaucoup de messageries web bloquent");
    // Compared with HtmlMax in bytes, strictly: a page of exactly 100000 bytes draws no warning.
    const qsizetype octetsHtml = TailleUtf8(page.html);
    if (octetsHtml > RemarquesPage::HtmlMax)
        a += QStringLiteral("Page HTML de %1 : au-delà de 100 Ko, Gmail n'en montre que le début")
                 .arg(TexteTaille(octetsHtml));
    // Built once for two uses: above MessageMax it begins a warning, and otherwise it is the last
    // line of details. Either way the size reaches details exactly once.
    const QString taille =
        QStringLiteral("Message de %1 par destinataire").arg(TexteTaille(octetsMessage));
    if (octetsMessage > RemarquesPage::MessageMax)
        a += taille + QStringLiteral(" : au-delà de 10 Mo, des messageries le refusent");

    // details repeats the fault and the warnings before listing what was done.
    if (!r.faute.isEmpty())
        r.details += r.faute;
    r.details += a;
    QStringList jointes;
    for (const ImageJointe& i : page.images)
        jointes += i.nom;
    if (!jointes.isEmpty())
        r.details += Liste(jointes, "1 image jointe au message", "%1 images jointes au message");
    if (!page.feuillesIntegrees.isEmpty())
        r.details += Liste(page.feuillesIntegrees, "1 feuille de style mise dans la page",
                           "%1 feuilles de style mises dans la page");
    if (octetsMessage <= RemarquesPage::MessageMax)
        r.details += taille;
    return r;
}
