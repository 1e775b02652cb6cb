#pragma once

// What a test can ask of the raster kernel and do to it. Both kernels take all their memory from
// the tracked allocator, so this covers drawings too.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)
namespace host {

struct HeldBlock {
    std::size_t size;
    std::int32_t line;
    std::u16string_view file;
};

/// The blocks that are allocated now, oldest first.
std::vector<HeldBlock> heldBlocks();

/// While it lives, notes every block that is allocated, released since or not. One at a time.
class AllocationLog {
public:
    AllocationLog();
    AllocationLog(const AllocationLog&) = delete;
    AllocationLog& operator=(const AllocationLog&) = delete;
    ~AllocationLog();

    /// Oldest first.
    std::vector<HeldBlock> blocks() const;
};

std::size_t openFileCount();

/// How often `rkNoteDelete` has followed `rkNoteObject` for the same object.
std::size_t notedDeletionCount();

/// While it lives, makes one call of an operation fail, on whichever thread.
class InjectedFault {
public:
    enum class Operation { Allocation, Read, Write, Seek, Close };

    /// Strikes the `nth` call from now, counted from 1. A read or a write still moves
    /// `bytesMoved` bytes, but always fewer than it was asked to. Later calls succeed again.
    InjectedFault(Operation operation, std::int64_t nth, std::size_t bytesMoved = 0);
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
    ~InjectedFault();

    /// False until there has been an `nth` call.
    bool struck() const;

private:
    Operation operation_;
};

}  // namespace host
#pragma GCC visibility pop
