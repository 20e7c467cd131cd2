#pragma once
// The files the user joins to the campaign's message, by path: read when a campaign or a test
// starts, so that each one sends the files as they are then.
#include "mail/PieceJointe.h"

#include <QList>
#include <QString>

class ListePiecesJointes {
public:
    struct Fichier {
        QString chemin;
        qint64 taille = 0;
    };

    // Raises Erreur "Impossible de joindre "<chemin>" : ce n'est pas un fichier lisible." for a
    // folder, a file gone or one that cannot be read. False when the file is joined already.
    bool Ajouter(const QString& chemin);
    void Retirer(qsizetype i);
    const QList<Fichier>& Fichiers() const { return fichiers_; }
    // "Aucun fichier joint.", "1 fichier, 850 octets", "2 fichiers, 1,4 Mo".
    QString Resume() const;
    // The files as they are now, in the order joined. Raises Erreur "La pièce jointe
    // "<chemin>" ne peut pas être lue : <reason>".
    QList<PieceJointe> Lire() const;

private:
    QList<Fichier> fichiers_;
};
