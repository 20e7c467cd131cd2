/*
 * Names the first fault that keeps an item's address from being sent, or returns an empty string.
 */
#include "lists/DefautAdresse.h"

#include "commun/DomaineAscii.h"
#include "lists/AdresseElement.h"

QString DefautAdresse(const QString& element) {
    const QString adresse = AdresseElement(element);
    for (QChar c : adresse) {
        if (c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return QStringLiteral("l'adresse contient un caractère de contrôle");
        if (c.isSpace())
            return QStringLiteral("l'adresse contient un espace");
    }
    // The last "@" is taken, so the domain follows it. Without an "@" or with nothing after it,
    // the domain is not judged here.
    const qsizetype arobase = adresse.lastIndexOf(u'@');
    if (arobase >= 0 && arobase + 1 < adresse.size() &&
        DomaineAscii(adresse.mid(arobase + 1)).isEmpty())
        return QStringLiteral("le domaine n'est pas un nom de domaine valide (IDNA)");
    return {};
}
