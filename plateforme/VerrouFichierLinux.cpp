/*
 * Opens with mode 0600 (less the umask) and takes a non-blocking flock; closing the descriptor in
 * the destructor drops the lock.
 */
#include "plateforme/VerrouFichier.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

VerrouFichier::~VerrouFichier() {
    if (descripteur_ >= 0)
        ::close(descripteur_);
}

bool VerrouFichier::Ouvrir(const QString& chemin) {
    descripteur_ =
        ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return descripteur_ >= 0;
}

bool VerrouFichier::Prendre() {
    return ::flock(descripteur_, LOCK_EX | LOCK_NB) == 0;
}
