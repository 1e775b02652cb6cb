#pragma once

#include "dwffilter/raster_kernel.h"
#include "dwffilter/vector_records.h"
#include "support/bytes.h"

namespace support {

inline constexpr HostColor kBlack = 0x000000;
inline constexpr HostColor kRed = 0x0000FF;
inline constexpr HostColor kGreen = 0x00FF00;
inline constexpr HostColor kBlue = 0xFF0000;

/// A bitmap of the raster kernel that releases its pixels.
struct Bitmap : HostBitmap {
    Bitmap() : HostBitmap() {}
    Bitmap(int columns, int rows);
    Bitmap(Bitmap&& other) noexcept : HostBitmap(other) { other.pixels = nullptr; }
    ~Bitmap() { rkFreeBitmap(this); }

    HostResult decode(const Bytes& image);

    /// Pixel (0, 0) is the top left.
    HostColor at(int x, int y) const;

    /// The pixels of exactly this colour.
    int count(HostColor color) const;
};

/// Whether no channel differs by more than JPEG makes it.
bool looksLike(HostColor color, HostColor expected);

}  // namespace support
