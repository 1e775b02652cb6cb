#pragma once

#include <cstddef>
#include <exception>
#include <functional>

// Linking this replaces `operator new` for the whole program, which costs it the sanitizer's check
// that `delete` matches `new`. So only the tests of faults link it.
namespace support {

/// How one run of the work under test ended.
struct FaultyRun {
    /// The allocation that was to fail, from 0.
    std::size_t number;

    /// False in the last run only, which needed fewer allocations than that.
    bool failed;

    /// What left the work, if anything.
    std::exception_ptr thrown;
};

/// Runs `work` with its first allocation failing, then with its second, and so on until it has no
/// more; then all over again with the memory staying exhausted after the failure.
///
/// Only this thread's allocations count. `check` follows each run and may allocate.
void failEachAllocation(const std::function<void()>& work,
                        const std::function<void(const FaultyRun&)>& check);

}  // namespace support
