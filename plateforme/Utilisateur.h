#pragma once
// Who runs the program, as the system knows them.
#include <QString>

// What tells apart the files of two users sharing a folder.
QString IdentifiantUtilisateur();
// True when the program runs with the system's administrator rights.
bool Administrateur();
