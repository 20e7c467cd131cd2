/*
 * Picks the reader of an import from the whole text, then sends each line to it. vCard is tested
 * first, then LDIF, then a CSV header on the first line with text; when none fits, lines go to the
 * LDIF scanner or to LigneBrute by the chosen kind. Only the format readers keep state, so
 * Terminer has nothing to do for the others.
 */
#include "lists/LecteurImport.h"

#include "lists/AdresseElement.h"
#include "lists/DecoupageLignes.h"
#include "lists/ScannersImport.h"
#include "mail/LectureAdresses.h"

LecteurImport::LecteurImport(Genre genre, QStringView texte) : genre_(genre) {
    if (EstVcard(texte)) {
        vcard_ = std::make_unique<LecteurVcard>();
    } else if (EstLdif(texte)) {
        ldif_ = std::make_unique<LecteurLdif>();
    } else {
        DecoupageLignes lignes(texte);
        QStringView entete;
        // Blank lines are skipped; a text with no line of text leaves `entete` empty, and Pour
        // then gives null.
        while (lignes.Suivante(entete) && entete.trimmed().isEmpty()) {
        }
        csv_ = LecteurCsv::Pour(entete);
    }
}

LecteurImport::~LecteurImport() = default;

void LecteurImport::Ligne(QStringView ligne, const std::function<void(QString)>& trouve) {
    if (vcard_)
        vcard_->Ligne(ligne, trouve);
    else if (ldif_)
        ldif_->Ligne(ligne, trouve);
    else if (csv_)
        csv_->Ligne(ligne, trouve);
    else if (genre_ == Genre::Ldif)
        ScannersImport::Ldif(ligne, trouve);
    else
        LigneBrute(ligne, trouve);
}

void LecteurImport::Terminer(const std::function<void(QString)>& trouve) {
    if (vcard_)
        vcard_->Terminer(trouve);
    else if (ldif_)
        ldif_->Terminer(trouve);
    else if (csv_)
        csv_->Terminer(trouve);
}

void LecteurImport::LigneBrute(QStringView ligne, const std::function<void(QString)>& trouve) {
    // Only the first kLongueurExaminee characters are searched and read for bracketed addresses;
    // the raw scanner still gets the whole line.
    const QStringView examinee =
        ligne.first(std::min(ligne.size(), ScannersImport::kLongueurExaminee));
    const qsizetype ouvrant = examinee.indexOf(u'<');
    // Needs a '<', a '>' after it and an '@': "voir <page>" has no '@' and goes to the raw
    // scanner.
    if (ouvrant < 0 || examinee.indexOf(u'>', ouvrant) < 0 || !examinee.contains(u'@')) {
        ScannersImport::Brut(ligne, trouve);
        return;
    }
    // "<mailto:a@b.fr>": its colon would read as a group's name.
    QString texte = examinee.toString();
    texte.replace(QLatin1String("<mailto:"), QLatin1String("<"), Qt::CaseInsensitive);
    AdressesCourriel adresses;
    LireListeAdresses(texte, adresses);
    for (const AdresseCourriel& a : std::as_const(adresses))
        if (AdresseImportable(a.Adresse))
            trouve(ElementContact(a.Nom, a.Adresse));
}

void LecteurImport::LireTout(Genre genre, const QString& texte,
                             const std::function<void(QString)>& trouve) {
    LecteurImport lecteur(genre, texte);
    DecoupageLignes lignes(texte);
    QStringView ligne;
    while (lignes.Suivante(ligne))
        lecteur.Ligne(ligne, trouve);
    lecteur.Terminer(trouve);
}
