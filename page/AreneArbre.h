#pragma once
// The memory of one parse of a page: the parser's many small allocations taken in turn from a
// few large blocks, all given back at once with the tree. A page of megabytes makes tens of
// megabytes of nodes; from blocks the system may back with large pages, they cost a fraction
// of the page faults and none of the freeing node by node.
#include <cstddef>
#include <memory>
#include <vector>

class AreneArbre {
public:
    AreneArbre() = default;
    AreneArbre(const AreneArbre&) = delete;
    AreneArbre& operator=(const AreneArbre&) = delete;

    // As the parser's options want them: `arene` is the AreneArbre.
    static void* Allouer(void* arene, std::size_t taille);
    // Nothing is given back before the whole arena.
    static void Liberer(void*, void*) {}

private:
    struct LibererBloc {
        void operator()(std::byte* bloc) const;
    };

    void* Prendre(std::size_t taille);

    std::vector<std::unique_ptr<std::byte, LibererBloc>> blocs_;
    std::byte* libre_ = nullptr;
    std::size_t reste_ = 0;
};
