#pragma once
// Bringing what was written onto the disk, so that a power cut does not lose it.
#include <QString>

// The data written to the open file `descripteur` (not its times); 0 or the errno.
int SynchroniserDonnees(int descripteur);
// The names just made in `dossier`; where it cannot be done, nothing is.
void SynchroniserDossier(const QString& dossier);
