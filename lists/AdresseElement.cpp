/*
 * Converts between list items and addresses. AdresseElement calls LireAdresse only for items
 * holding "<". ElementContact builds the item. AdresseImportable screens addresses from an import.
 */
#include "lists/AdresseElement.h"

#include "mail/LectureAdresses.h"

QString AdresseElement(QStringView element) {
    if (!ElementNomme(element))
        return element.toString();
    return LireAdresse(element.toString()).Adresse;
}

QString ElementContact(const QString& nom, const QString& adresse) {
    const QString propre = nom.simplified();
    if (propre.isEmpty())
        return adresse;
    bool guillemets = false;
    for (QChar c : propre)
        if (QStringView(u"\"\\,;:<>@()[]").contains(c))
            guillemets = true;
    if (!guillemets)
        return propre + QStringLiteral(" <") + adresse + u'>';
    QString cite = QStringLiteral("\"");
    for (QChar c : propre) {
        if (c == u'"' || c == u'\\')
            cite += u'\\';
        cite += c;
    }
    return cite + QStringLiteral("\" <") + adresse + u'>';
}

bool AdresseImportable(const QString& adresse) {
    if (!adresse.contains(u'@'))
        return false;
    for (QChar c : adresse)
        if (c.isSpace() || c == u'<' || c == u'>')
            return false;
    return true;
}
