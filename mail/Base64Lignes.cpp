/*
 * Splits the Base64 of the bytes into CR LF-ended lines of at most 76 characters.
 */
#include "mail/Base64Lignes.h"

namespace {
constexpr qsizetype largeur = 76;
}

QByteArray CoderBase64Lignes(const QByteArray& octets) {
    const QByteArray base64 = octets.toBase64();
    QByteArray code;
    code.reserve(base64.size() + (base64.size() / largeur + 1) * 2);
    // Empty input gives an empty result, with no CR LF.
    for (qsizetype i = 0; i < base64.size(); i += largeur) {
        code.append(base64.constData() + i, qMin(largeur, base64.size() - i));
        code.append("\r\n", 2);
    }
    return code;
}
