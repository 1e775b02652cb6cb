#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

#include "dwfcore/FileStreams.h"
#include "dwfcore/StreamFileDescriptor.h"
#include "dwfcore/TempFile.h"
#include "support/engine_failure.h"
#include "support/full_disk.h"
#include "support/scratch_directory.h"
#include "support/streams.h"
#include "support/temporary_files.h"
#include "support/without_proc.h"

namespace DWFCore {
namespace {

using support::failureOf;
using support::readToEnd;

TEST(StreamFileDescriptor, KeepsTheSizeItFoundWhenOpened) {
    const support::ScratchDirectory directory;
    DWFStreamFileDescriptor file(DWFFile((directory / "pl\xC3\xA4ne").c_str()), u"ab");
    EXPECT_EQ(failureOf([&] { file.size(); }), "DWFIOException: No file currently open");

    file.open();
    EXPECT_EQ(failureOf([&] { file.open(); }), "DWFIOException: File already open");
    EXPECT_EQ(file.write("abc", 3), 3U);
    file.flush();
    EXPECT_EQ(file.size(), 0U);
    EXPECT_EQ(support::asText(directory.read("pl\xC3\xA4ne")), "abc");

    file.close();
    file.close();
    file.open();
    EXPECT_EQ(file.size(), 3U);
}

/// Stands in a case for the name of a file on a full disk.
constexpr const char* kOnAFullDisk = "";

TEST(StreamFileDescriptor, ReportsWhatTheSystemRefuses) {
    static char block[100'000];
    const struct {
        const char* name;
        const char16_t* mode;
        void (*work)(DWFFileDescriptor&);
        std::string message;
    } cases[] = {
        {"/no/such/file", u"rb", [](auto&) {}, "Failed to open file"},
        {"/", u"rb", [](auto& file) { file.read(block, 1); }, "File read error"},
        {"/", u"rb", [](auto& file) { file.seek(Whence::Start, -1); }, "Failed to seek"},
        {kOnAFullDisk, u"wb", [](auto& file) { file.write(block, sizeof block); },
         "File write error"},
        {kOnAFullDisk, u"wb", [](auto& file) { file.write(block, 1), file.flush(); },
         "File flush error"},
        {kOnAFullDisk, u"wb", [](auto& file) { file.write(block, 1), file.close(); },
         "File flush error"},
    };
    const auto check = [&](const std::filesystem::path& full) {
        for (const auto& test : cases) {
            const bool onAFullDisk = std::string_view(test.name) == kOnAFullDisk;
            if (onAFullDisk == full.empty()) continue;
            DWFStreamFileDescriptor file(DWFFile(onAFullDisk ? full.c_str() : test.name),
                                         test.mode);
            EXPECT_EQ(failureOf([&] { file.open(), test.work(file); }),
                      "DWFIOException: " + test.message);
        }
    };
    check({});
    if (const auto unavailable = support::withAFullDisk(check)) GTEST_SKIP() << *unavailable;
}

TEST(StreamFileDescriptor, BytesThatWereLostFailEveryLaterFlush) {
    const auto unavailable = support::withAFullDisk([](const std::filesystem::path& full) {
        DWFStreamFileDescriptor file(DWFFile(full.c_str()), u"wb");
        file.open();
        file.write("a", 1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(failureOf([&] { file.flush(); }), "DWFIOException: File flush error")
                << attempt;
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST(FileInputStream, TracksWhatIsAvailable) {
    const support::ScratchDirectory directory;
    DWFStreamFileDescriptor file(DWFFile(directory.write("f", support::Bytes(100)).c_str()), u"rb");
    file.open();
    DWFFileInputStream stream;
    EXPECT_EQ(failureOf([&] { stream.available(); }),
              "DWFInvalidArgumentException: No file currently attached");
    EXPECT_EQ(failureOf([&] { stream.attach(nullptr); }),
              "DWFInvalidArgumentException: No file provided");
    EXPECT_EQ(stream.attach(file), 100U);

    const struct {
        Whence whence;
        std::int64_t offset, previous;
        std::size_t available;
    } moves[] = {
        {Whence::End, -10, 0, 10},
        {Whence::Current, 50, 90, 0},
        {Whence::Current, -60, 140, 20},
        {Whence::Start, 30, 80, 70},
    };
    for (const auto& [whence, offset, previous, available] : moves) {
        EXPECT_EQ(stream.seek(whence, offset), previous);
        EXPECT_EQ(stream.available(), available);
    }
    char buffer[100];
    EXPECT_EQ(stream.read(buffer, 5), 5U);
    EXPECT_EQ(stream.available(), 65U);
    EXPECT_EQ(stream.read(buffer, 100), 65U);
    EXPECT_EQ(stream.read(buffer, 100), 0U);
}

TEST(TempFile, IsWrittenOnceThenReadOftenAndNeverSeen) {
    if (!support::procIsMounted()) {
        GTEST_SKIP() << "a file that is never seen is reached through /proc, which is not mounted";
    }
    const support::TemporaryFiles directory;
    auto file = DWFTempFile::Create(u"_cache_", true);
    file->getOutputStream().write("0123456789", 10);

    const auto first = file->getInputStream();
    const auto second = file->getInputStream();
    EXPECT_EQ(readToEnd(*first), "0123456789");
    EXPECT_EQ(second->available(), 10U);
    EXPECT_EQ(readToEnd(*second), "0123456789");
    EXPECT_EQ(failureOf([&] { file->getOutputStream(); }),
              "DWFIOException: No valid output stream is available");
    EXPECT_EQ(directory.count(), 0U);

    const DWFFile name = file->file();
    file.reset();
    EXPECT_EQ(failureOf([&] { DWFStreamFileDescriptor(name, u"rb").open(); }),
              "DWFIOException: Failed to open file");
}

TEST(TempFile, WithoutProcHasANameUntilItIsDestroyed) {
    const support::TemporaryFiles directory;
    const auto unavailable = support::withoutProc([&] {
        auto file = DWFTempFile::Create(u"_cache_", true);
        file->getOutputStream().write("0123456789", 10);
        EXPECT_EQ(readToEnd(*file->getInputStream()), "0123456789");
        EXPECT_EQ(readToEnd(*file->getInputStream()), "0123456789");
        EXPECT_EQ(directory.count(), 1U);
        file.reset();
        EXPECT_EQ(directory.count(), 0U);
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST(TempFile, StaysWithAllItsBytesUnlessItIsToBeDeleted) {
    const support::TemporaryFiles directory;
    auto file = DWFTempFile::Create(u"kept", false);
    const std::filesystem::path path = file->file().name().view();
    EXPECT_EQ(path.parent_path(), directory.path());
    EXPECT_TRUE(path.filename().string().starts_with("kept"));
    file->getOutputStream().write("abc", 3);
    file.reset();
    EXPECT_EQ(support::asText(support::readFile(path)), "abc");

    EXPECT_EQ(failureOf([] { DWFTempFile::Create(u"../away", true); }),
              "DWFIOException: Failed to open file");
}

}  // namespace
}  // namespace DWFCore
