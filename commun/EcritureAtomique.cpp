/*
 * Writes a file in one step through RemplacerFichier, turning its error number into a message, and
 * sweeps from a directory the temporary files such writes left behind.
 */
#include "commun/EcritureAtomique.h"

#include "commun/MessageSysteme.h"
#include "plateforme/RemplacementFichier.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

QString EcrireFichierAtomique(const QString& chemin, const QByteArray& octets) {
    const int erreur = RemplacerFichier(chemin, octets);
    // An empty string means the write succeeded; any non-zero error gets the system's text.
    return erreur == 0 ? QString() : MessageSysteme(erreur);
}

int SupprimerTemporairesAbandonnes(const QString& repertoire, const QStringList& extensions) {
    // ".<name>.lettrova-tmp-XXXXXX": RemplacerFichier's temporary file. The marker
    // keeps a user's own hidden files (".clients.list.backup") out of reach.
    static const QRegularExpression forme(QStringLiteral("^\\.(.+)") +
                                          QRegularExpression::escape(kMarqueTemporaire) +
                                          QStringLiteral("[A-Za-z0-9]{6}$"));
    const QDir dossier(repertoire);
    int supprimes = 0;
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = forme.match(nom);
        if (!m.hasMatch())
            continue;
        // The part between the leading dot and the marker: the name of the file the temporary one
        // was to replace.
        const QString cible = m.captured(1);
        // Only names ending in one of `extensions`, in any case, are removed; an empty list
        // removes nothing.
        const bool notre = std::any_of(extensions.begin(), extensions.end(), [&](const QString& e) {
            return cible.endsWith(e, Qt::CaseInsensitive);
        });
        // A file that cannot be removed is passed over and not counted.
        if (notre && QFile::remove(dossier.filePath(nom)))
            ++supprimes;
    }
    return supprimes;
}
