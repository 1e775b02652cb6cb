#pragma once

#include <memory>
#include <memory_resource>
#include <new>
#include <utility>

#include "dwffilter/raster_kernel.h"
#include "platform/source_location.h"

// The names under which the host's tracker knows the filter's three parts.
inline constexpr WideChar kFilterSource[] = u".\\Common\\filter";
inline constexpr WideChar kLoadSource[] = u".\\Common\\dwf";
inline constexpr WideChar kSaveSource[] = u".\\Common\\save";

/// The raster kernel's tracked allocator, booking every block to the line that made this object.
/// A failure is `std::bad_alloc`.
class TrackedMemory final : public std::pmr::memory_resource {
public:
    explicit TrackedMemory(const WideChar* source,
                           platform::SourceLocation place = platform::SourceLocation::current())
        : source_(source), line_(static_cast<std::int32_t>(place.line())) {}

private:
    void* do_allocate(std::size_t size, std::size_t) override {
        void* block = rkAllocate(size, 1, line_, source_);
        if (!block) throw std::bad_alloc();
        return block;
    }

    void do_deallocate(void* block, std::size_t, std::size_t) override {
        rkFree(block, line_, source_);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }

    const WideChar* source_;
    std::int32_t line_;
};

/// A base for the records that `new` must take from the tracked allocator.
struct TrackedRecord {
    static void* operator new(std::size_t size) {
        return TrackedMemory(kFilterSource).allocate(size);
    }
    static void operator delete(void* record, std::size_t size) {
        TrackedMemory(kFilterSource).deallocate(record, size);
    }
};
