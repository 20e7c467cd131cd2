#pragma once
// A shared library loaded while the program runs, for a feature that works without it.
#include <QString>

// The library's handle, or nullptr when the system cannot load `nom`.
void* ChargerBibliotheque(const QString& nom);
// The address of the function `nom` in `bibliotheque`, or nullptr.
void* SymboleBibliotheque(void* bibliotheque, const char* nom);
