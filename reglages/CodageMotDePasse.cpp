/*
 * Each output character is the input's low byte XOR bits 8 to 15 of the key; with 0x9B5A, 'A'
 * (0x41) gives 0xDA.
 */
#include "reglages/CodageMotDePasse.h"

QString CodageMotDePasse(const QString& texte, int cle) {
    const char16_t masque = static_cast<char16_t>(((cle >> 8) & 0xFFFF) & 0xFF);
    QString resultat(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i)
        resultat[i] = QChar(static_cast<char16_t>((texte[i].unicode() & 0xFF) ^ masque));
    return resultat;
}
