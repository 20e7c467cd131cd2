/*
 * Linux folder helpers: a write test that makes and removes a unique file, and creation of a path,
 * one level at a time, with mode 0700.
 */
#include "plateforme/Dossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool DossierInscriptible(const QString& dossier) {
    QByteArray modele = QFile::encodeName(QDir(dossier).filePath(".lettrova-essai-XXXXXX"));
    // mkostemp replaces XXXXXX to get a new name, so no existing file is touched, and the file is
    // removed at once.
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(modele.constData());
    return true;
}

int CreerDossierPrive(const QString& chemin) {
    const QString absolu = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    QString partiel;
    for (const QString& partie : absolu.split(u'/', Qt::SkipEmptyParts)) {
        partiel += u'/' + partie;
        // Each prefix is made in turn, /a then /a/b then /a/b/c; an existing one is passed over
        // and the first other error is returned.
        if (::mkdir(QFile::encodeName(partiel).constData(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    // mkdir reports EEXIST for a file too, so this check catches a file standing at the path.
    return QFileInfo(absolu).isDir() ? 0 : ENOTDIR;
}
