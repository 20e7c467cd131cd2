/*
 * Writes the new content to a hidden temporary in the target's folder, flushes it to disk, then
 * renames it over the target, so the target holds either the old or the new content in full. Any
 * failure removes the temporary and returns the errno.
 */
#include "plateforme/RemplacementFichier.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool ToutEcrire(int fd, const QByteArray& octets) {
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    // write may take only part of the buffer or be interrupted; the loop goes on from where it
    // stopped, and a write of zero bytes counts as failure.
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        reste -= n;
    }
    return true;
}
} // namespace

int RemplacerFichier(const QString& chemin, const QByteArray& octets) {
    const QByteArray cible = QFile::encodeName(chemin);
    // The temporary is in the same folder as the target: /d/f.txt gives
    // /d/.f.txt.lettrova-tmp-XXXXXX.
    QByteArray modele = QFile::encodeName(QFileInfo(chemin).absolutePath()) + "/." +
                        QFile::encodeName(QFileInfo(chemin).fileName()) + kMarqueTemporaire +
                        "XXXXXX";
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat ancien {};
    // Only the old file's permission bits are copied, e.g. 0640.
    if (::stat(cible.constData(), &ancien) == 0) {
        ::fchmod(fd, ancien.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is put back at once; the new file gets 0666
        // less the mask, 0644 for a mask of 022.
        const mode_t masque = ::umask(0);
        ::umask(masque);
        ::fchmod(fd, 0666 & ~masque);
    }

    int erreur = 0;
    if (!ToutEcrire(fd, octets) || ::fsync(fd) != 0)
        erreur = errno;
    // A close error counts only when writing went well, so the first errno is the one returned.
    if (::close(fd) != 0 && erreur == 0)
        erreur = errno;
    // The rename happens only after a full write, fsync and close; on any error the temporary is
    // removed and the target is left as it was.
    if (erreur == 0 && ::rename(modele.constData(), cible.constData()) != 0)
        erreur = errno;
    if (erreur != 0)
        ::unlink(modele.constData());
    return erreur;
}
