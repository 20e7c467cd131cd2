#pragma once
// Folders the program keeps its data in.
#include <QString>

// True when a file can be made in `dossier` by this process (tried, not guessed).
bool DossierInscriptible(const QString& dossier);
// Makes `chemin` and its missing parents, for this user alone; 0, or the errno of the first
// that failed (ENOTDIR when a file stands at `chemin`).
int CreerDossierPrive(const QString& chemin);
