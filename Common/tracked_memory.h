#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <utility>

#include "dwffilter/raster_kernel.h"
#include "platform/finally.h"
#include "platform/source_location.h"

// The names under which the host's tracker knows the filter's three parts.
inline constexpr WideChar kFilterSource[] = u".\\Common\\filter";
inline constexpr WideChar kLoadSource[] = u".\\Common\\dwf";
inline constexpr WideChar kSaveSource[] = u".\\Common\\save";

/// Where the host's tracker books a block: a part's name and the line of the filter that asks for
/// the memory. Made from a name alone, it takes the line where that happens.
class TrackedPlace {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): the conversion is what takes the caller's line.
    TrackedPlace(const WideChar* source,
                 platform::SourceLocation place = platform::SourceLocation::current())
        : source_(source), line_(static_cast<std::int32_t>(place.line())) {}

    const WideChar* source() const { return source_; }
    std::int32_t line() const { return line_; }

    /// A block from the host's tracker, booked here. A failure is `std::bad_alloc`.
    void* allocate(std::size_t size) const {
        void* block = rkAllocate(size, 1, line_, source_);
        if (!block) throw std::bad_alloc();
        return block;
    }
    void release(void* block) const noexcept { rkFree(block, line_, source_); }

private:
    const WideChar* source_;
    std::int32_t line_;
};

/// The raster kernel's tracked allocator, for containers. What a container allocates or releases in
/// a request made through `book` is booked to the line that calls `book`:
///
///     memory_.book([&] { points_.resize(count); });
///
/// Anything else, such as the release of a container that goes out of scope, is booked to the line
/// that made this object. A failure is `std::bad_alloc`.
class TrackedMemory final : public std::pmr::memory_resource {
public:
    explicit TrackedMemory(TrackedPlace home) : home_(home), booking_(home) {}
    TrackedMemory(const TrackedMemory&) = delete;
    TrackedMemory& operator=(const TrackedMemory&) = delete;

    template <class Request>
    decltype(auto) book(Request&& request,
                        platform::SourceLocation place = platform::SourceLocation::current()) {
        const TrackedPlace outer = std::exchange(booking_, TrackedPlace(home_.source(), place));
        const platform::Finally restore([&] { booking_ = outer; });
        return std::forward<Request>(request)();
    }

private:
    void* do_allocate(std::size_t size, std::size_t) override { return booking_.allocate(size); }

    void do_deallocate(void* block, std::size_t, std::size_t) override { booking_.release(block); }
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }

    TrackedPlace home_;
    TrackedPlace booking_;
};

/// A base for the records that the filter takes from the tracked allocator, which `makeTracked`
/// makes. A record is released where its owner lets it go, so that is booked to no line.
struct TrackedRecord {
    static void* operator new(std::size_t size, TrackedPlace place) { return place.allocate(size); }
    /// When the record's constructor throws.
    static void operator delete(void* record, TrackedPlace place) { place.release(record); }
    static void operator delete(void* record) { rkFree(record, 0, kFilterSource); }
};

template <class Record, class... Arguments>
std::unique_ptr<Record> makeTracked(TrackedPlace place, Arguments&&... arguments) {
    return std::unique_ptr<Record>(new (place) Record(std::forward<Arguments>(arguments)...));
}
