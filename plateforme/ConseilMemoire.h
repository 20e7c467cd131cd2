#pragma once
// Advice to the system on a large block of memory; where it is not followed, the block is
// ordinary memory.
#include <cstddef>

// Back the block with large pages as it is first touched (`debut` aligned on one).
void ConseillerGrandesPages(void* debut, std::size_t taille);
