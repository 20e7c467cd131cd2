/*
 * Encodes text as quoted-printable one line at a time, writing through a raw pointer into a buffer
 * grown once to the worst case and cut back to what was written at the end. CoderQuotedPrintable
 * is the same call into an empty array.
 */
#include "mail/QuotedPrintable.h"

namespace {
constexpr char hexa[] = "0123456789ABCDEF";

char* Echapper(char* sortie, unsigned char c) {
    *sortie++ = '=';
    *sortie++ = hexa[c >> 4];
    *sortie++ = hexa[c & 15];
    return sortie;
}
} // namespace

void AjouterQuotedPrintable(QByteArray& sortie, QByteArrayView octets) {
    // Written through a pointer into room for the worst case (every byte escaped, a soft break
    // every 70 characters): a page of megabytes is encoded at memory speed.
    const qsizetype n = octets.size();
    const qsizetype avant = sortie.size();
    // Worst case: 3 bytes for each input byte, plus 3 bytes of soft break for about every 70
    // output characters, which n / 7 covers; the 16 leave room for the final CR LF.
    sortie.resize(avant + 3 * n + n / 7 + 16);
    char* const depart = sortie.data() + avant;
    char* s = depart;
    const auto* const texte = reinterpret_cast<const unsigned char*>(octets.data());
    qsizetype debut = 0;
    while (debut < n) {
        qsizetype fin = octets.indexOf('\n', debut);
        const qsizetype suivant = fin < 0 ? n : fin + 1;
        if (fin < 0)
            fin = n;
        if (fin > debut && texte[fin - 1] == '\r')
            --fin;
        char* debutLigne = s;
        for (qsizetype i = debut; i < fin; ++i) {
            const unsigned char c = texte[i];
            // A dot that opens an output line, soft-broken ones included, is escaped as "=2E", so
            // an SMTP server can never read a line holding only "." as the end of the data.
            if (c == '.' && s == debutLigne)
                s = Echapper(s, c);
            else if (c >= 33 && c <= 126 && c != '=')
                *s++ = static_cast<char>(c);
            else if ((c == ' ' || c == '\t') && i + 1 != fin)
                *s++ = static_cast<char>(c);
            else
                s = Echapper(s, c);
            // The check runs after each character, and an escape adds 3. For example, 69
            // characters plus an escape make 72, and the "=" of the soft break makes 73, the most
            // a line can hold.
            if (s - debutLigne >= 70) {
                *s++ = '=';
                *s++ = '\r';
                *s++ = '\n';
                debutLigne = s;
            }
        }
        *s++ = '\r';
        *s++ = '\n';
        debut = suivant;
    }
    sortie.truncate(avant + (s - depart));
}

QByteArray CoderQuotedPrintable(const QByteArray& octets) {
    QByteArray sortie;
    AjouterQuotedPrintable(sortie, octets);
    return sortie;
}
