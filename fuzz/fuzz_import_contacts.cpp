// The import's readers on any file, as either kind of the page: vCard, LDIF, CSV with a header
// row, "Nom <adresse>" lines or the raw scanner, whichever the text is. With the raw kind every
// item holds an "@".
#include "commun/DecodageTexte.h"
#include "lists/LecteurImport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QString texte =
        DecoderTexteFichier(QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
    for (const auto genre : {LecteurImport::Genre::Ldif, LecteurImport::Genre::Brut}) {
        const auto trouve = [&](const QString& element) {
            if (genre == LecteurImport::Genre::Brut && !element.contains(u'@'))
                abort();
        };
        LecteurImport::LireTout(genre, texte, trouve);
    }
    return 0;
}
