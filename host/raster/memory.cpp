/*
 * Hands out memory for the kernels with a header before each block, and links the headers into one
 * ring so that whatever is held can be listed. rkReallocate works through rkAllocate and rkFree,
 * which keep the ring in step. One mutex guards the ring and the optional log of allocations; it
 * is not recursive, so nothing done under it may call rkAllocate or rkFree. Notes about objects
 * are separate: one pointer for each thread and one count for all.
 */
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "dwffilter/raster_kernel.h"
#include "raster/faults.h"

namespace host {
namespace {

/// Stands before each block, and links it into a ring of all that are held.
struct alignas(std::max_align_t) BlockHeader {
    BlockHeader* previous;
    BlockHeader* next;
    std::size_t size;
    // Only the pointer is kept, so the name must outlive the block.
    const WideChar* file;
    std::int32_t line;
};

// A block and its header together still fit PTRDIFF_MAX, so the sum in rkAllocate cannot overflow.
constexpr std::size_t kLargestBlock = PTRDIFF_MAX - sizeof(BlockHeader);

constinit std::mutex ringMutex;
// Links to itself while nothing is held, so linking and unlinking need no case for an empty ring.
constinit BlockHeader ring = {&ring, &ring, 0, nullptr, 0};
// Room is made beforehand, for nothing may be thrown from an allocation.
constexpr std::size_t kMostLoggedBlocks = 1 << 16;
constinit std::unique_ptr<std::vector<HeldBlock>> allocationLog;

constinit thread_local const void* notedObject = nullptr;
constinit std::atomic<std::size_t> notedDeletions = 0;

/// Most of the time that a large drawing takes to load would go on faults of small pages.
void askForHugePages(void* memory, std::size_t size) {
    constexpr std::size_t kHugePage = 2 << 20;
    // Only whole huge pages are advised: of 6 MiB that start 1 MiB past a boundary, alignment
    // skips 1 MiB and rounding drops 1 MiB, which leaves 4. A block that holds no whole huge page
    // is left alone.
    if (std::align(kHugePage, kHugePage, memory, size)) {
        madvise(memory, size - size % kHugePage, MADV_HUGEPAGE);
    }
}

BlockHeader* headerOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

}  // namespace

std::vector<HeldBlock> heldBlocks() {
    const std::scoped_lock lock(ringMutex);
    std::vector<HeldBlock> blocks;
    for (const BlockHeader* header = ring.next; header != &ring; header = header->next) {
        blocks.push_back({header->size, header->line, header->file ? header->file : u""});
    }
    return blocks;
}

AllocationLog::AllocationLog() {
    auto log = std::make_unique<std::vector<HeldBlock>>();
    log->reserve(kMostLoggedBlocks);
    const std::scoped_lock lock(ringMutex);
    allocationLog = std::move(log);
}

AllocationLog::~AllocationLog() {
    const std::scoped_lock lock(ringMutex);
    allocationLog.reset();
}

std::vector<HeldBlock> AllocationLog::blocks() const {
    const std::scoped_lock lock(ringMutex);
    return *allocationLog;
}

std::size_t notedDeletionCount() {
    return notedDeletions;
}

}  // namespace host

using namespace host;

void* rkAllocate(size_t count, size_t elementSize, int32_t line, const WideChar* file) {
    if (injectedFault(InjectedFault::Operation::Allocation)) return nullptr;
    if (elementSize != 0 && count > kLargestBlock / elementSize) return nullptr;
    const std::size_t size = count * elementSize;
    void* memory = std::malloc(sizeof(BlockHeader) + size);
    if (!memory) return nullptr;
    askForHugePages(memory, size);

    const std::scoped_lock lock(ringMutex);
    if (allocationLog && allocationLog->size() < kMostLoggedBlocks) {
        allocationLog->push_back({size, line, file ? file : u""});
    }
    auto* header = new (memory) BlockHeader{ring.previous, &ring, size, file, line};
    ring.previous->next = header;
    ring.previous = header;
    return header + 1;
}

void* rkReallocate(void* block, size_t size, int32_t line, const WideChar* file) {
    // The old block stays untouched until the new one exists, so after a failure the caller still
    // owns it. Growing from 40 bytes to 100 copies 40 and leaves the other 60 unset.
    void* resized = rkAllocate(size, 1, line, file);
    if (resized && block) {
        std::memcpy(resized, block, std::min(size, headerOf(block)->size));
        rkFree(block, line, file);
    }
    return resized;
}

void rkFree(void* block, int32_t, const WideChar*) {
    if (!block) return;
    BlockHeader* header = headerOf(block);
    {
        const std::scoped_lock lock(ringMutex);
        header->previous->next = header->next;
        header->next->previous = header->previous;
    }
    std::free(header);
}

int32_t rkCompare(const void* first, const void* second, size_t size) {
    // memcmp may not be given null pointers even for no bytes, so a size of zero is answered here.
    return size == 0 ? 0 : std::memcmp(first, second, size);
}

void rkCopy(void* target, const void* source, size_t size) {
    if (size != 0) std::memmove(target, source, size);
}

void rkFill(void* target, uint8_t value, size_t size) {
    if (size != 0) std::memset(target, value, size);
}

void rkNoteObject(NoteKind, const void* object, int32_t, const WideChar*) {
    notedObject = object;
}

void rkNoteDelete(NoteKind, const void* object, int32_t, const WideChar*) {
    // A note serves at most one deletion, on its own thread, and is dropped whether it matched or
    // not.
    if (object && object == notedObject) ++notedDeletions;
    notedObject = nullptr;
}
