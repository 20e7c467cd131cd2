/*
 * Collects a record's lines as UTF-8, each with its line end, until a blank line, then reads the
 * record with OpenLDAP's ldif_getline and ldif_parse_line2. Terminer both closes a record at a
 * blank line and gives the last one at the end of the text.
 */
#include "lists/LecteurLdif.h"

#include "lists/AdresseElement.h"
#include "lists/DecoupageLignes.h"

#include <QStringList>
#include <cstring>
#include <lber.h>
#include <ldif.h>

bool EstLdif(QStringView texte) {
    DecoupageLignes lignes(texte);
    QStringView ligne;
    while (lignes.Suivante(ligne)) {
        // Only the first significant line decides.
        if (ligne.trimmed().isEmpty() || ligne.startsWith(u'#'))
            continue;
        return ligne.startsWith(u"dn:", Qt::CaseInsensitive) ||
               ligne.startsWith(u"version:", Qt::CaseInsensitive);
    }
    return false;
}

void LecteurLdif::Ligne(QStringView ligne, const std::function<void(QString)>& trouve) {
    if (ligne.isEmpty()) {
        Terminer(trouve);
        return;
    }
    enregistrement_ += ligne.toUtf8();
    enregistrement_ += '\n';
}

void LecteurLdif::Terminer(const std::function<void(QString)>& trouve) {
    // Two blank lines in a row, or a text ending with one, give nothing more.
    if (enregistrement_.isEmpty())
        return;
    QString cn, prenom, sn;
    QStringList adresses;
    // ldif_getline unfolds in place and skips comments; it stops at the record's end.
    char* suite = enregistrement_.data();
    while (char* ligne = ldif_getline(&suite)) {
        const char* deuxPoints = std::strchr(ligne, ':');
        if (deuxPoints == nullptr || deuxPoints[1] == '<')
            continue;
        berval type{}, valeur{};
        int liberer = 0;
        // `liberer` is set when the parsed value was allocated, as for base64; it is freed once
        // copied into `texte`.
        if (ldif_parse_line2(ligne, &type, &valeur, &liberer) != 0)
            continue;
        const QString texte =
            QString::fromUtf8(valeur.bv_val, static_cast<qsizetype>(valeur.bv_len)).trimmed();
        if (liberer)
            ber_memfree(valeur.bv_val);
        const QByteArray nom =
            QByteArray(type.bv_val, static_cast<qsizetype>(type.bv_len)).toLower();
        // Attribute names are compared in lower case, so "givenName" matches; a repeated cn,
        // givenName or sn keeps its last value.
        if (nom == "cn")
            cn = texte;
        else if (nom == "givenname")
            prenom = texte;
        else if (nom == "sn")
            sn = texte;
        else if ((nom == "mail" || nom == "mozillasecondemail") && AdresseImportable(texte))
            adresses.append(texte);
    }
    enregistrement_.clear();
    // "Hélène" with no sn gives "Hélène"; with neither given name nor sn, cn is used.
    const QString compose = (prenom + u' ' + sn).trimmed();
    const QString nomComplet = compose.isEmpty() ? cn : compose;
    for (const QString& a : std::as_const(adresses))
        trouve(ElementContact(nomComplet, a));
}
