/*
 * Serves zlib's allocation hooks from the global operator new and delete.
 */
#include "platform/zlib_memory.h"

#include <cstddef>
#include <limits>
#include <new>

namespace platform {

void* zlibAllocate(void* /*opaque*/, unsigned items, unsigned size) noexcept {
    // Where `size_t` has 32 bits the product could wrap and give too small a block.
    if (size != 0 && items > std::numeric_limits<std::size_t>::max() / size) return nullptr;
    return ::operator new (std::size_t{items} * size, std::nothrow);
}

void zlibRelease(void* /*opaque*/, void* block) noexcept {
    ::operator delete(block);
}

}  // namespace platform
