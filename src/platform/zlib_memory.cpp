#include "platform/zlib_memory.h"

#include <cstddef>
#include <new>

namespace platform {

void* zlibAllocate(void* /*opaque*/, unsigned items, unsigned size) noexcept {
    // Both are 32-bit, so their product fits in a 64-bit size.
    return ::operator new (std::size_t{items} * size, std::nothrow);
}

void zlibRelease(void* /*opaque*/, void* block) noexcept {
    ::operator delete(block);
}

}  // namespace platform
