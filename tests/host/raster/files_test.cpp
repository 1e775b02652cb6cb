/*
 * Exercises the kernel's file calls on real files: what ends up on disk, what cannot be opened,
 * and how failures are reported. The two helpers below open files with the flags of a writer and
 * of a reader. Failures come either from a full disk or from InjectedFault objects, which act on
 * the calls made while they are in scope.
 */
#include <gtest/gtest.h>

#include "dwffilter/raster_kernel.h"
#include "raster/controls.h"
#include "support/full_disk.h"
#include "support/open_files.h"
#include "support/scratch_directory.h"

namespace host {
namespace {

using Operation = InjectedFault::Operation;

HostFile create(const std::filesystem::path& path) {
    return rkOpenFile(path.u16string().c_str(),
                      kOpenText | kOpenReadWrite | kOpenCreate | kOpenTruncate,
                      FilePermission::Write);
}

HostFile openToRead(const std::filesystem::path& path) {
    return rkOpenFile(path.u16string().c_str(), kOpenBinary, FilePermission::Read);
}

// The old content is longer than the new, so a missing truncation would show. Text mode must leave
// the line break as one byte.
TEST(HostFiles, HoldExactlyTheBytesWritten) {
    const support::ScratchDirectory folder;
    const std::vector<int> before = support::openDescriptors();
    const HostFile file = create(folder.write("plän", "what was there before"));
    EXPECT_EQ(openFileCount(), 1U);
    EXPECT_EQ(support::inheritedSince(before), std::vector<int>());
    EXPECT_EQ(rkWriteFile(file, "ab\ncd", 5), 5);
    EXPECT_EQ(rkSeekFile(file, 1, SeekOrigin::Start), 1);
    EXPECT_EQ(rkWriteFile(file, "B", 1), 1);

    // The position is 2 here: the read takes the line break, and the write that follows without a
    // seek puts C at 3. The buffer's zeros later end the two bytes read as a string.
    char got[8] = {};
    EXPECT_EQ(rkReadFile(file, got, 1), 1);
    EXPECT_EQ(rkWriteFile(file, "C", 1), 1);
    EXPECT_EQ(rkSeekFile(file, 0, SeekOrigin::End), 5);
    EXPECT_EQ(rkSeekFile(file, -2, SeekOrigin::Current), 3);
    EXPECT_EQ(rkReadFile(file, got, 7), 2);
    EXPECT_STREQ(got, "Cd");
    EXPECT_EQ(rkReadFile(file, got, 7), 0);

    EXPECT_EQ(rkCloseFile(file), HostResult::Success);
    EXPECT_EQ(support::asText(folder.read("plän")), "aB\nCd");
    EXPECT_EQ(rkReadFile(file, got, 1), -1);
    EXPECT_EQ(openFileCount(), 0U);
}

TEST(HostFiles, OpenNeitherWhatIsMissingNorADirectory) {
    const support::ScratchDirectory folder;
    EXPECT_EQ(openToRead(folder / "missing"), kNoFile);
    EXPECT_EQ(openToRead(folder.path()), kNoFile);
    EXPECT_EQ(create(folder / "missing/file"), kNoFile);
}

// A write into the buffer still reports 3 bytes. The failure surfaces at the seek or the close,
// and after a failed seek further writes give 0 and the close must still report it.
TEST(HostFiles, NeverForgetABufferedWriteThatFailed) {
    const auto unavailable = support::withAFullDisk([](const std::filesystem::path& full) {
        HostFile file = create(full);
        EXPECT_EQ(rkWriteFile(file, "abc", 3), 3);
        EXPECT_EQ(rkCloseFile(file), HostResult::WriteFailed);

        file = create(full);
        rkWriteFile(file, "abc", 3);
        EXPECT_EQ(rkSeekFile(file, 0, SeekOrigin::Start), -1);
        EXPECT_EQ(rkWriteFile(file, "abc", 3), 0);
        EXPECT_EQ(rkCloseFile(file), HostResult::WriteFailed);
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST(HostFiles, FailWhereATestWants) {
    const support::ScratchDirectory folder;
    const InjectedFault shortWrite(Operation::Write, 2, 100);
    const InjectedFault failedRead(Operation::Read, 1);
    const InjectedFault failedSeek(Operation::Seek, 1);
    const InjectedFault failedClose(Operation::Close, 1);

    const HostFile file = create(folder / "file");
    // The second write stops after 2 bytes and the third is whole again, so the file holds 3 + 2 +
    // 3 = 8 bytes, read back below. One failed seek or read leaves the file usable.
    for (const int written : {3, 2, 3}) EXPECT_EQ(rkWriteFile(file, "abc", 3), written);
    for (const int position : {-1, 0}) EXPECT_EQ(rkSeekFile(file, 0, SeekOrigin::Start), position);
    char got[9] = {};
    for (const int count : {-1, 8}) EXPECT_EQ(rkReadFile(file, got, 8), count);
    EXPECT_STREQ(got, "abcababc");
    EXPECT_EQ(rkCloseFile(file), HostResult::WriteFailed);
}

}  // namespace
}  // namespace host
