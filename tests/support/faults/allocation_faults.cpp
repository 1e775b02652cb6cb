/*
 * Replaces the global new and delete with versions on malloc and free that can be told to fail.
 * While a thread has a fault armed, each of its allocations through them is counted and may be
 * refused; otherwise they go straight to malloc. failEachAllocation arms a new fault for each run.
 */
#include "support/allocation_faults.h"

#include <cstdlib>
#include <new>

namespace support {
namespace {

struct Fault {
    // Counts refused allocations too. With number 2, the third allocation fails, and if lasting,
    // those after it as well.
    bool strikes() {
        const std::size_t current = allocations++;
        return current == number || (lasting && current > number);
    }

    std::size_t number;
    bool lasting;
    std::size_t allocations = 0;
};

thread_local Fault* armed = nullptr;

void* allocateOrNull(std::size_t size) noexcept {
    return armed && armed->strikes() ? nullptr : std::malloc(size);
}

void* allocateOrThrow(std::size_t size) {
    void* const memory = allocateOrNull(size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

FaultyRun runWith(Fault fault, const std::function<void()>& work) {
    std::exception_ptr thrown;
    armed = &fault;
    try {
        work();
    } catch (...) {
        thrown = std::current_exception();
    }
    // The fault lives only as long as this call, and `check` must be able to allocate, so it is
    // disarmed before returning.
    armed = nullptr;
    return {fault.number, fault.allocations > fault.number, thrown};
}

}  // namespace

void failEachAllocation(const std::function<void()>& work,
                        const std::function<void(const FaultyRun&)>& check) {
    for (const bool lasting : {false, true}) {
        for (std::size_t number = 0;; ++number) {
            const FaultyRun run = runWith({number, lasting}, work);
            check(run);
            // Work with two allocations runs with 0, 1 and 2; the last run succeeds and is still
            // checked before the loop ends.
            if (!run.failed) break;
        }
    }
}

}  // namespace support

// clang-format off
void* operator new(std::size_t size) { return support::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return support::allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return support::allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return support::allocateOrNull(size); }
// Memory now comes from malloc, so each form of delete has to hand it to free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
// clang-format on
