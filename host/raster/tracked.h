#pragma once

// The tracked allocator, for the kernels' own objects and containers.

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "dwffilter/raster_kernel.h"

namespace host {

inline constexpr const WideChar* kKernelSource = u"host";

/// Null when it fails.
inline void* allocateTracked(std::size_t count, std::size_t elementSize) {
    return rkAllocate(count, elementSize, 0, kKernelSource);
}

inline void freeTracked(void* block) {
    rkFree(block, 0, kKernelSource);
}

template <class T>
struct TrackedAllocator {
    using value_type = T;

    TrackedAllocator() = default;
    template <class Other>
    TrackedAllocator(const TrackedAllocator<Other>&) {}

    T* allocate(std::size_t count) {
        void* block = allocateTracked(count, sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { freeTracked(block); }

    bool operator==(const TrackedAllocator&) const = default;
};

template <class T>
using Vector = std::vector<T, TrackedAllocator<T>>;

using String = std::basic_string<char16_t, std::char_traits<char16_t>, TrackedAllocator<char16_t>>;

/// Makes sure that the next `push_back` cannot fail, and that the count fits 31 bits.
template <class T>
void makeRoomForOne(Vector<T>& items) {
    if (items.size() >= INT32_MAX) throw std::bad_alloc();
    if (items.size() == items.capacity()) items.reserve(2 * items.size() + 4);
}

/// The base of a class whose `new` is tracked.
struct Tracked {
    static void* operator new(std::size_t size) {
        return TrackedAllocator<std::byte>().allocate(size);
    }
    static void operator delete(void* block) { freeTracked(block); }
};

}  // namespace host
