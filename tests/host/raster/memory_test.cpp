/*
 * Exercises the kernel's tracked allocation: the list of held blocks, refused sizes, injected
 * failures and the count of noted deletions.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "dwffilter/raster_kernel.h"
#include "raster/controls.h"

namespace host {
namespace {

TEST(TrackedMemory, KnowsWhatIsHeldAndWhoAskedForIt) {
    void* first = rkAllocate(3, 4, 10, u"one");
    // A block of no bytes is still a block: it has an address, is listed and must be freed.
    void* empty = rkAllocate(0, 4, 20, u"two");
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(heldBlocks().size(), 2U);
    EXPECT_EQ(heldBlocks()[0].size, 12U);

    rkFree(first, 0, u"");
    ASSERT_EQ(heldBlocks().size(), 1U);
    EXPECT_EQ(heldBlocks()[0].line, 20);
    EXPECT_EQ(heldBlocks()[0].file, u"two");
    rkFree(empty, 0, u"");
    EXPECT_TRUE(heldBlocks().empty());
}

TEST(TrackedMemory, RefusesASizeThatOverflows) {
    // With a 64-bit size the product is 2^64 + 2, which would wrap to 2 bytes. The next product
    // fits, but leaves room for just 8 bytes more.
    EXPECT_EQ(rkAllocate(SIZE_MAX / 2 + 2, 2, 0, u""), nullptr);
    EXPECT_EQ(rkAllocate(SIZE_MAX - 8, 1, 0, u""), nullptr);
}

TEST(TrackedMemory, FailsOnlyTheNthCallAndKeepsTheOldBlock) {
    const InjectedFault fault(InjectedFault::Operation::Allocation, 2);
    void* block = rkAllocate(4, 1, 0, u"");
    rkCopy(block, "abcd", 4);
    EXPECT_FALSE(fault.struck());
    // Reallocation counts as an allocation, so this is the second call. The result is not stored
    // in block, which still owns the four bytes.
    EXPECT_EQ(rkReallocate(block, 100, 0, u""), nullptr);
    EXPECT_TRUE(fault.struck());

    block = rkReallocate(block, 100, 0, u"");
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    EXPECT_EQ(heldBlocks().size(), 1U);
    rkFree(block, 0, u"");
}

TEST(TrackedMemory, CountsADeletionThatWasNotedFirst) {
    const std::size_t before = notedDeletionCount();
    rkNoteDelete(NoteKind::EngineObject, &before, 0, u"");
    // A deletion without an earlier note of the same object is not counted.
    EXPECT_EQ(notedDeletionCount(), before);
    rkNoteObject(NoteKind::EngineObject, &before, 0, u"");
    rkNoteDelete(NoteKind::EngineObject, &before, 0, u"");
    EXPECT_EQ(notedDeletionCount(), before + 1);
}

}  // namespace
}  // namespace host
