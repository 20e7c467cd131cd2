/*
 * Formats a byte count in French units: bytes under 1000, rounded kilobytes under 999 500,
 * otherwise megabytes with one decimal and a decimal comma.
 */
#include "commun/TexteTaille.h"

#include <QLocale>

QString TexteTaille(qsizetype octets) {
    const QLocale francais(QLocale::French, QLocale::France);
    if (octets < 1000)
        return QStringLiteral("%1 octets").arg(octets);
    // Rounded to the kilobyte, 999 500 bytes would read "1000 Ko".
    if (octets < 999'500)
        return QStringLiteral("%1 Ko").arg(qRound(octets / 1000.0));
    return francais.toString(octets / 1'000'000.0, 'f', 1) + QStringLiteral(" Mo");
}
