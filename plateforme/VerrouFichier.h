#pragma once
// An advisory lock on a file: the system releases it when the process ends, however it ends.
#include <QString>

class VerrouFichier {
public:
    VerrouFichier() = default;
    // Releases the lock.
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

    // Opens `chemin`, made for this user alone when missing; false when it cannot be.
    bool Ouvrir(const QString& chemin);
    // Takes the exclusive lock of the opened file without waiting: false while another
    // process holds it.
    bool Prendre();

private:
    int descripteur_ = -1;
};
