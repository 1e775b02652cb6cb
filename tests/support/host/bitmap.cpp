/*
 * Fills a raster kernel bitmap by size or from an encoded image, and reads its pixels back as
 * colours to count or compare.
 */
#include "support/bitmap.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "dwffilter/image_decoder.h"

namespace support {

Bitmap::Bitmap(int columns, int rows) : Bitmap() {
    rkInitBitmap(this, sizeof(HostBitmap), columns, rows, kBitsPerPixel);
    rkAllocBitmap(this, kBitmapInMemory);
}

HostResult Bitmap::decode(const Bytes& image) {
    // Releases the earlier pixels, since the decoder gets this same structure to fill.
    rkFreeBitmap(this);
    return rkDecodeImage(image.data(), this, sizeof(HostBitmap), kBitsPerPixel,
                         ColorOrder::BlueFirst, image.size(), nullptr, nullptr);
}

HostColor Bitmap::at(int x, int y) const {
    // Rows lie bottom up: with a height of 10, y = 0 reads stored row 9.
    const std::uint8_t* pixel = pixels + (height - 1 - y) * bytesPerLine + 3 * x;
    return static_cast<HostColor>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

int Bitmap::count(HostColor color) const {
    int found = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) found += at(x, y) == color;
    }
    return found;
}

// Allows 8 per channel, so 0x0000FF matches 0x0800F7 but not 0x0900FF.
bool looksLike(HostColor color, HostColor expected) {
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(static_cast<int>(color >> shift & 0xFF) -
                        static_cast<int>(expected >> shift & 0xFF)) <= 8;
    });
}

}  // namespace support
