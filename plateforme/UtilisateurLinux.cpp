/*
 * The real user id names the user; effective id 0 means root.
 */
#include "plateforme/Utilisateur.h"

#include <unistd.h>

QString IdentifiantUtilisateur() {
    return QString::number(::getuid());
}

bool Administrateur() {
    return ::geteuid() == 0;
}
