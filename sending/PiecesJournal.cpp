/*
 * Keeps the attached files of a campaign in a folder beside its journal. Copier writes each file's
 * bytes to a numbered file and records its SHA-256, Relire reads them back for a resume and
 * rejects any copy whose bytes no longer hash to the recorded value, and Supprimer removes the
 * folder.
 */
#include "sending/PiecesJournal.h"

#include "commun/EcritureAtomique.h"
#include "commun/Erreur.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace PiecesJournal {

namespace {
// Hex digits are plain ASCII, so Latin-1 decoding keeps them as they are. Relire can then compare
// the result directly with Copie::empreinte.
QString Empreinte(const QByteArray& octets) {
    return QString::fromLatin1(
        QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
}
} // namespace

QString Dossier(const QString& journal) {
    QString dossier = journal;
    // For example, "envoi.journal" becomes "envoi.pieces", while a path without the suffix keeps
    // its full name, so "envoi" also becomes "envoi.pieces". The 8 chopped characters are
    // ".journal".
    if (dossier.endsWith(QStringLiteral(".journal")))
        dossier.chop(8);
    return dossier + QStringLiteral(".pieces");
}

QList<Copie> Copier(const QString& journal, const QList<PieceJointe>& pieces) {
    QList<Copie> copies;
    if (pieces.isEmpty())
        return copies;
    const QDir dossier(Dossier(journal));
    const auto echec = [&](const QString& nom, const QString& raison) {
        return Erreur(QStringLiteral("Impossible de copier la pièce jointe \"%1\" dans \"%2\". %3")
                          .arg(nom, dossier.path(), raison));
    };
    // mkpath also creates any missing parent folders. When this fails, the error names the first
    // file, since none has been copied yet.
    if (!dossier.mkpath(QStringLiteral(".")))
        throw echec(pieces.first().Nom(), QStringLiteral("Le dossier ne peut pas être créé."));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const PieceJointe& p = pieces[i];
        // Numbered: two files of one name from two folders keep a copy each.
        const QString fichier = QStringLiteral("%1 %2").arg(i + 1).arg(p.Nom());
        if (const QString raison = EcrireFichierAtomique(dossier.filePath(fichier), p.Octets());
            !raison.isEmpty())
            throw echec(p.Nom(), raison);
        copies.append({p.Nom(), fichier, Empreinte(p.Octets())});
    }
    return copies;
}

QList<PieceJointe> Relire(const QString& journal, const QList<Copie>& copies) {
    QList<PieceJointe> pieces;
    const QDir dossier(Dossier(journal));
    for (const Copie& c : copies) {
        const QString chemin = dossier.filePath(c.fichier);
        QFile f(chemin);
        // A file that cannot be opened yields empty bytes and sets an error, which the next check
        // catches. A changed copy opens fine but fails the checksum comparison.
        const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        if (f.error() != QFileDevice::NoError || Empreinte(octets) != c.empreinte)
            throw Erreur(QStringLiteral("La copie de la pièce jointe \"%1\" de l'envoi interrompu "
                                        "est introuvable ou modifiée (\"%2\") : répondez Non à la "
                                        "reprise pour envoyer à nouveau à toute la liste.")
                             .arg(c.nom, chemin));
        pieces.append(PieceJointe(c.nom, octets));
    }
    return pieces;
}

void Supprimer(const QString& journal) {
    QDir(Dossier(journal)).removeRecursively();
}

} // namespace PiecesJournal
