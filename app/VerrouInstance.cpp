#include "app/VerrouInstance.h"

#include "plateforme/Utilisateur.h"

#include <QDir>

QString VerrouInstance::Chemin() {
    return QDir::temp().filePath(QStringLiteral("Lettrova-%1.lock").arg(IdentifiantUtilisateur()));
}

bool VerrouInstance::Prendre() {
    // Without a lock file (no temporary directory) the program still runs.
    if (!verrou_.Ouvrir(Chemin()))
        return true;
    return verrou_.Prendre();
}
