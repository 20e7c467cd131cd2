#include "sending/ListePiecesJointes.h"

#include "commun/Erreur.h"
#include "commun/TexteTaille.h"

#include <QFile>
#include <QFileInfo>

bool ListePiecesJointes::Ajouter(const QString& chemin) {
    const QFileInfo info(chemin);
    if (!info.isFile() || !info.isReadable())
        throw Erreur(QStringLiteral("Impossible de joindre \"%1\" : ce n'est pas un fichier "
                                    "lisible.")
                         .arg(chemin));
    const QString absolu = info.absoluteFilePath();
    for (const Fichier& f : fichiers_)
        if (f.chemin == absolu)
            return false;
    fichiers_.append({absolu, info.size()});
    return true;
}

void ListePiecesJointes::Retirer(qsizetype i) {
    if (i >= 0 && i < fichiers_.size())
        fichiers_.removeAt(i);
}

QString ListePiecesJointes::Resume() const {
    if (fichiers_.isEmpty())
        return QStringLiteral("Aucun fichier joint.");
    qint64 total = 0;
    for (const Fichier& f : fichiers_)
        total += f.taille;
    return (fichiers_.size() == 1 ? QStringLiteral("1 fichier, %2")
                                  : QStringLiteral("%1 fichiers, %2").arg(fichiers_.size()))
        .arg(TexteTaille(total));
}

QList<PieceJointe> ListePiecesJointes::Lire() const {
    QList<PieceJointe> pieces;
    for (const Fichier& f : fichiers_) {
        QFile fichier(f.chemin);
        // A file that cannot be opened says so in its error, as one that cannot be read.
        const QByteArray octets =
            fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
        if (fichier.error() != QFileDevice::NoError)
            throw Erreur(QStringLiteral("La pièce jointe \"%1\" ne peut pas être lue : %2")
                             .arg(f.chemin, fichier.errorString()));
        pieces.append(PieceJointe(QFileInfo(f.chemin).fileName(), octets));
    }
    return pieces;
}
