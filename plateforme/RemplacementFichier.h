#pragma once
// Replaces a file as a whole: the new content goes to a fresh hidden file beside it, reaches the
// disk, and is then renamed over the old one, whose permissions it keeps.
#include <QByteArray>
#include <QString>

// The temporary file is ".<name>" followed by this marker and six characters that make it
// unique.
inline constexpr char kMarqueTemporaire[] = ".lettrova-tmp-";

// 0, or the errno of the failure; then the old file, if any, is untouched and no temporary
// file is left behind.
int RemplacerFichier(const QString& chemin, const QByteArray& octets);
