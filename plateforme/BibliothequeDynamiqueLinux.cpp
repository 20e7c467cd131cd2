/*
 * Loads shared libraries and their functions through dlopen and dlsym.
 */
#include "plateforme/BibliothequeDynamique.h"

#include <dlfcn.h>

void* ChargerBibliotheque(const QString& nom) {
    // RTLD_NOW resolves every symbol at load; RTLD_LOCAL keeps them from later loads.
    return ::dlopen(nom.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
}

void* SymboleBibliotheque(void* bibliotheque, const char* nom) {
    return ::dlsym(bibliotheque, nom);
}
