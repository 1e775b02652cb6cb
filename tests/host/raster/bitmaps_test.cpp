/*
 * Exercises the raster kernel's bitmaps, palettes and JPEG decoder through its rk calls and the
 * Bitmap helper. Pictures are made in memory, and malformed files come from cutting or editing the
 * bytes of a good one. Besides results and pixels, the tests look at heldBlocks, which must be
 * empty once a picture has been refused.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "raster/controls.h"
#include "support/bitmap.h"
#include "support/jpeg.h"

namespace host {
namespace {

using namespace support;

TEST(Bitmaps, GivePaddedRowsOfBlueGreenAndRed) {
    Bitmap bitmap(2, 3);
    // Two pixels of 3 bytes make 6, padded to 8. The row starts as 0xEE, so the zeros expected at
    // its end must really be written.
    ASSERT_EQ(bitmap.bytesPerLine, 8);
    rkFillBitmap(&bitmap, 0x030201);

    Bytes row(8, 0xEE);
    EXPECT_EQ(rkGetRow(&bitmap, row.data(), 2, 8), HostResult::BadArgument);
    // The same read is refused before this call. With access open, rows 0 to 2 and up to 8 bytes
    // are in range.
    rkBeginRowAccess(&bitmap);
    EXPECT_EQ(rkGetRow(&bitmap, row.data(), 2, 8), HostResult::Success);
    EXPECT_EQ(row, (Bytes{3, 2, 1, 3, 2, 1, 0, 0}));
    EXPECT_EQ(rkGetRow(&bitmap, row.data(), 3, 8), HostResult::BadArgument);
    EXPECT_EQ(rkGetRow(&bitmap, row.data(), 0, 9), HostResult::BadArgument);
    rkEndRowAccess(&bitmap);
}

// A height of 0 is allowed. 30,000 by 30,000 pixels of 3 bytes need 2,700,000,000 bytes, more than
// a signed 32-bit size holds.
TEST(Bitmaps, RefuseSizesThatCannotBe) {
    const struct {
        int width, height;
        HostResult result;
    } cases[] = {
        {5, 0, HostResult::Success},
        {-1, 5, HostResult::BadArgument},
        {INT32_MAX, 1, HostResult::OutOfMemory},
        {30'000, 30'000, HostResult::OutOfMemory},
    };
    for (const auto& [width, height, result] : cases) {
        Bitmap bitmap;
        rkInitBitmap(&bitmap, sizeof(HostBitmap), width, height, kBitsPerPixel);
        EXPECT_EQ(rkAllocBitmap(&bitmap, kBitmapInMemory), result) << width;
    }
}

// Equal entries in equal number give the same palette again. The target is read after the entries
// are gone.
TEST(Palettes, OutliveTheirEntriesWithoutPilingUp) {
    Bitmap target;
    {
        const std::vector<PaletteEntry> entries(kPaletteSize, {1, 2, 3, 0});
        const HostPalette* palette = rkCreatePalette(entries.data(), kPaletteSize);
        EXPECT_EQ(rkCreatePalette(entries.data(), kPaletteSize), palette);
        EXPECT_NE(rkCreatePalette(entries.data(), 1), palette);
        rkSetBitmapPalette(&target, palette);
    }
    EXPECT_EQ(target.palette[255].red, 3);
    EXPECT_TRUE(heldBlocks().empty());
}

TEST(ImageDecoder, DecodesJpegTheRightWayUp) {
    for (const bool progressive : {false, true}) {
        Bitmap bitmap;
        ASSERT_EQ(bitmap.decode(fourColorJpeg(progressive)), HostResult::Success);
        EXPECT_PRED2(looksLike, bitmap.at(4, 4), kRed);
        EXPECT_PRED2(looksLike, bitmap.at(28, 4), kGreen);
        EXPECT_PRED2(looksLike, bitmap.at(4, 28), kBlue);
    }
}

TEST(ImageDecoder, TakesABlankPictureHoweverWellItIsCompressed) {
    const Bytes blank = jpeg(
        1024, 1024, [](int, int) { return kWhite; }, true);
    EXPECT_EQ(Bitmap().decode(blank), HostResult::Success);
}

Bytes::iterator findMarker(Bytes::iterator from, Bytes& file, std::uint8_t code) {
    const Bytes marker = {0xFF, code};
    return std::search(from, file.end(), marker.begin(), marker.end());
}

// Needs a progressive file, whose frame header is marked 0xC2. After marker, length and precision,
// 5 bytes in all, come height and width; both become 0xFDE8, which is 65,000.
Bytes withHugeSize(Bytes file) {
    const auto frame = findMarker(file.begin(), file, 0xC2);
    std::ranges::copy(Bytes{0xFD, 0xE8, 0xFD, 0xE8}, frame + 5);
    return file;
}

/// Repeats the first scan, which ends where the next table starts.
Bytes withEndlessScans(Bytes file) {
    // The scan is copied out first, because inserting into the file invalidates iterators into it.
    const auto start = findMarker(file.begin(), file, 0xDA);
    const Bytes scan(start, findMarker(start, file, 0xC4));
    Bytes scans;
    for (int i = 0; i < 1000; ++i) scans.insert(scans.end(), scan.begin(), scan.end());
    file.insert(start, scans.begin(), scans.end());
    return file;
}

TEST(ImageDecoder, RefusesInSilenceAndHoldsNothing) {
    const Bytes whole = fourColorJpeg();
    const std::pair<Bytes, HostResult> cases[] = {
        {{}, HostResult::UnknownImageFormat},
        {bytes({0x89, "PNG\r\n"}), HostResult::UnknownImageFormat},
        {Bytes(whole.begin(), whole.begin() + 30), HostResult::BadImage},
        {Bytes(whole.begin(), whole.end() - 12), HostResult::BadImage},
        {withHugeSize(fourColorJpeg(true)), HostResult::BadImage},
        {withEndlessScans(fourColorJpeg(true)), HostResult::BadImage},
    };
    testing::internal::CaptureStderr();
    for (const auto& [file, result] : cases) {
        Bitmap bitmap;
        EXPECT_EQ(bitmap.decode(file), result) << file.size();
        // Checked while the bitmap still lives, so the failed decode itself must have released its
        // memory.
        EXPECT_TRUE(heldBlocks().empty());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace host
