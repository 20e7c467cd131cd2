#include "page/AreneArbre.h"

#include "plateforme/ConseilMemoire.h"

#include <cstdlib>
#include <new>

namespace {
// The size of a large page: blocks are aligned and sized on it so that the system can back
// them with large pages as they are first touched.
constexpr std::size_t grandePage = std::size_t(2) << 20;
// A small page leaves most of a block untouched, which costs no memory.
constexpr std::size_t tailleBloc = 4 * grandePage;
constexpr std::size_t alignement = alignof(std::max_align_t);
} // namespace

void AreneArbre::LibererBloc::operator()(std::byte* bloc) const {
    std::free(bloc);
}

void* AreneArbre::Allouer(void* arene, std::size_t taille) {
    return static_cast<AreneArbre*>(arene)->Prendre(taille);
}

void* AreneArbre::Prendre(std::size_t taille) {
    taille = (taille + alignement - 1) & ~(alignement - 1);
    if (taille > reste_) {
        const std::size_t bloc =
            taille <= tailleBloc ? tailleBloc : (taille + grandePage - 1) & ~(grandePage - 1);
        auto* octets = static_cast<std::byte*>(std::aligned_alloc(grandePage, bloc));
        if (!octets)
            throw std::bad_alloc();
        // Only advice: where large pages are off, the block is ordinary memory.
        ConseillerGrandesPages(octets, bloc);
        blocs_.emplace_back(octets);
        libre_ = octets;
        reste_ = bloc;
    }
    void* r = libre_;
    libre_ += taille;
    reste_ -= taille;
    return r;
}
