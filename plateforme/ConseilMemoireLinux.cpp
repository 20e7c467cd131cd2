/*
 * Passes the large-page advice to madvise; its result is ignored.
 */
#include "plateforme/ConseilMemoire.h"

#include <sys/mman.h>

void ConseillerGrandesPages(void* debut, std::size_t taille) {
    ::madvise(debut, taille, MADV_HUGEPAGE);
}
