#pragma once
// The copies of a campaign's files joined, kept beside its journal in a folder of the same name
// ending in ".pieces": a resume sends these bytes, those the first messages carried, even when
// the user has since moved, changed or deleted the originals. The folder goes when its journal
// is archived or given up: the archive, never read again, keeps only the files' names and
// checksums, in the journal.
#include "mail/PieceJointe.h"

#include <QList>
#include <QString>

namespace PiecesJournal {

// What the journal says of one file joined.
struct Copie {
    // The name the recipients see.
    QString nom;
    // The copy's file name inside the folder.
    QString fichier;
    // SHA-256 of the bytes, in hexadecimal.
    QString empreinte;
};

// "<journal without .journal>.pieces".
QString Dossier(const QString& journal);

// Writes each file's bytes in the folder of `journal`, each copy whole or not at all
// (EcritureAtomique). Raises Erreur "Impossible de copier la pièce jointe "<nom>" dans
// "<dossier>". <reason>".
QList<Copie> Copier(const QString& journal, const QList<PieceJointe>& pieces);

// The files joined as the copies hold them. Raises Erreur "La copie de la pièce jointe "<nom>"
// de l'envoi interrompu est introuvable ou modifiée ("<chemin>") : répondez Non à la reprise
// pour envoyer à nouveau à toute la liste." for a copy missing or not the one written.
QList<PieceJointe> Relire(const QString& journal, const QList<Copie>& copies);

// Removes the folder of `journal` and all it holds, if any.
void Supprimer(const QString& journal);

} // namespace PiecesJournal
