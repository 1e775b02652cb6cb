/*
 * Writes archives with the zip writer and checks them with the unzip program or byte by byte. An
 * entry is started, written in any number of pieces and then finished, and closing the writer adds
 * the directory and the optional comment. Closing also finishes an entry that is still open, which
 * several tests rely on. The last two tests cover the descriptor's zipping mode and a disk that
 * takes no more data.
 */
#include "dwfcore/zip/ZipWriter.h"

#include <random>

#include <gtest/gtest.h>

#include "dwfcore/zip/ZipFileDescriptor.h"
#include "support/engine_failure.h"
#include "support/full_disk.h"
#include "support/scratch_directory.h"

namespace DWFCore {
namespace {

using support::Bytes;
using support::bytes;
using support::failureOf;
using support::le32;

TEST(ZipWriter, TheUnzipProgramReadsWhatItWrites) {
    const support::ScratchDirectory directory;
    std::minstd_rand random(1);
    Bytes content(50'000);
    for (std::uint8_t& byte : content) byte = static_cast<std::uint8_t>(random() % 128);

    // With a data descriptor the header's last byte must be the high byte of the time, here 0.
    const ZipNewEntry::Encryption encryption{unzLocal_InitKeys("secret"), {1, 2, 3}};
    const ZipNewEntry entries[] = {
        {"stored", ZipMethod::Stored},
        {"deflated"},
        {"described", ZipMethod::Deflated, true},
        {"stored.locked", ZipMethod::Stored, true, encryption},
        {"deflated.locked", ZipMethod::Deflated, true, encryption},
    };
    auto writer =
        zipLocal_OpenForWrite(DWFFile((directory / "a.zip").c_str()), bytes({"(DWF V06.00)"}));
    for (const ZipNewEntry& entry : entries) {
        ASSERT_EQ(writer->startEntry(entry), ZipResult::Ok);
        ASSERT_EQ(writer->write(std::span(content).first(10)), ZipResult::Ok);
        // The second piece must carry on the checksum, the compression and the cipher from where
        // the first left them.
        ASSERT_EQ(writer->write(std::span(content).subspan(10)), ZipResult::Ok);
        ASSERT_EQ(zipLocal_WriteEntry(*writer), ZipResult::Ok);
    }
    EXPECT_EQ(zipLocal_WriteEntry(*writer), ZipResult::NoEntry);
    // Started but neither written to nor finished, so the close has to complete it. It is unpacked
    // below as an empty file.
    ASSERT_EQ(writer->startEntry({"left open"}), ZipResult::Ok);
    ASSERT_EQ(zipLocal_Close(std::move(writer), "the comment"), ZipResult::Ok);

    EXPECT_TRUE(directory.run("unzip -tqq -P secret a.zip && unzip -qq -P secret a.zip"));
    for (const ZipNewEntry& entry : entries) EXPECT_TRUE(directory.read(entry.name) == content);
    EXPECT_EQ(directory.read("left open"), Bytes());
    EXPECT_TRUE(directory.run("unzip -z a.zip | grep -qx 'the comment'"));
}

TEST(ZipWriter, OnlyAnEncryptedEntrysDataDescriptorHasASignature) {
    const support::ScratchDirectory directory;
    for (const bool encrypted : {false, true}) {
        ZipNewEntry entry{"m", ZipMethod::Stored, true};
        if (encrypted) entry.encryption = {unzLocal_InitKeys("key"), {}};
        auto writer = zipLocal_OpenForWrite(DWFFile((directory / "a.zip").c_str()));
        ASSERT_EQ(writer->startEntry(entry), ZipResult::Ok);
        ASSERT_EQ(writer->write(bytes({"123456789"})), ZipResult::Ok);
        ASSERT_EQ(zipLocal_Close(std::move(writer)), ZipResult::Ok);

        // Encryption puts a header of 12 bytes before the data, so 9 bytes become 21.
        const int packed = encrypted ? 21 : 9;
        const Bytes totals = bytes({le32(0xCBF43926), le32(packed), le32(9)});
        const Bytes descriptor = bytes({encrypted ? le32(0x08074B50) : Bytes(), totals});
        const Bytes archive = directory.read("a.zip");
        // The checksum and both sizes are in the local header too, at offsets 14 to 26, even
        // though a data descriptor follows the data.
        EXPECT_EQ(Bytes(archive.begin() + 14, archive.begin() + 26), totals);
        // The data ends at 30 + 1 + packed. Behind the descriptor come one directory header of 46
        // + 1 bytes and the end record of 22.
        EXPECT_EQ(Bytes(archive.begin() + 31 + packed, archive.end() - 47 - 22), descriptor);
    }
}

TEST(ZipWriter, ADescriptorForZippingLeavesAnEmptyArchive) {
    const support::ScratchDirectory directory;
    {
        DWFZipFileDescriptor descriptor(DWFFile((directory / "a.zip").c_str()),
                                        DWFZipFileDescriptor::Mode::Zip);
        descriptor.open();
        EXPECT_EQ(failureOf([&] { descriptor.open(); }),
                  "DWFIOException: Zip archive already open for zipping");
        EXPECT_EQ(failureOf([&] { descriptor.locate(u"m"); }),
                  "DWFIOException: No archive open for unzipping");
    }
    // The descriptor was not closed by hand, so leaving the block had to write the end record: its
    // signature and 18 zero bytes.
    EXPECT_EQ(directory.read("a.zip"), bytes({le32(0x06054B50), Bytes(18)}));
}

TEST(ZipWriter, AFullDiskIsReported) {
    const auto unavailable = support::withAFullDisk([](const std::filesystem::path& name) {
        const DWFFile full(name.c_str());
        // A large prefix already fails the opening, which then gives no writer. Without one the
        // opening succeeds and the failure shows only at the close.
        EXPECT_EQ(zipLocal_OpenForWrite(full, Bytes(100'000)), nullptr);
        EXPECT_EQ(zipLocal_Close(zipLocal_OpenForWrite(full)), ZipResult::StreamFailure);

        DWFZipFileDescriptor descriptor(full, DWFZipFileDescriptor::Mode::Zip);
        descriptor.open();
        EXPECT_EQ(failureOf([&] { descriptor.close(); }), "DWFIOException: File write error");
    });
    // Skipping returns from the function it is in, so it has to be done here and not inside the
    // callback.
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
}  // namespace DWFCore
