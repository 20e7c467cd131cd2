// Prints the time per item of filling a 100 KB page's fields, of encoding the filled
// "text/html" part, and of the page without fields (its part encoded once, then kept).
#include "mail/ModeleChamps.h"
#include "mail/PartieTexte.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
constexpr int kElements = 2000;

QStringList Page(bool champs) {
    QStringList page;
    for (int i = 0; i < 1000; ++i)
        page.append(i % 100 == 0 && champs
                        ? QStringLiteral("<p style=\"margin:0\">Bonjour {{prenom|à vous}}, voici "
                                         "la lettre du mois de {{nom}} !!!!</p>")
                        : QStringLiteral("<p class=\"texte\" style=\"margin:0\">Voici la "
                                         "newsletter du mois, avec nos nouvelles et offres !</p>"));
    return page;
}
} // namespace

int main() {
    // The loop alternates the two items with i % 2, one with a display name and one bare address,
    // so consecutive fillings get different values.
    const QStringList elements{QStringLiteral("Hélène Martin <h@x.fr>"), QStringLiteral("p@x.fr")};
    const ModeleChamps modele(Page(true), LieuChamps::Page, QString());
    qint64 remplir = 0, coder = 0;
    qsizetype octets = 0;
    for (int i = 0; i < kElements; ++i) {
        QElapsedTimer t;
        t.start();
        const QStringList rempli = modele.Remplir(ValeursElement(elements[i % 2]));
        remplir += t.nsecsElapsed();
        t.start();
        // A new part per item, since its lines differ; every size is summed into `octets`.
        PartieTexte partie(QStringLiteral("text/html"), rempli);
        octets += partie.CorpsCode().size();
        coder += t.nsecsElapsed();
    }
    // Built outside the timer, so the loop below times only fetching the encoded body of a part
    // kept across items.
    const PartieTexte fixe(QStringLiteral("text/html"), Page(false));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kElements; ++i)
        octets += fixe.CorpsCode().size();
    const qint64 sans = t.nsecsElapsed();
    std::printf("remplissage: %.1f us/element\n", remplir / 1e3 / kElements);
    std::printf("codage de la partie remplie: %.1f us/element\n", coder / 1e3 / kElements);
    std::printf("page sans champs (partie codee une fois): %.1f us/element\n",
                sans / 1e3 / kElements);
    // The return depends on `octets`, so the encoded bodies are used.
    return octets > 0 ? 0 : 1;
}
