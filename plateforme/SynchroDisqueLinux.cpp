/*
 * fdatasync flushes file data; the folder is fsynced through a read-only descriptor, and any
 * failure of open or fsync is dropped silently.
 */
#include "plateforme/SynchroDisque.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int SynchroniserDonnees(int descripteur) {
    return ::fdatasync(descripteur) == 0 ? 0 : errno;
}

void SynchroniserDossier(const QString& dossier) {
    const int dir = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
