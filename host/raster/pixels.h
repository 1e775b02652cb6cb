#pragma once

// How the kernels reach the pixels of a bitmap.

#include <cstddef>
#include <cstdint>

#include "dwffilter/bitmap.h"

struct DeviceContext {
    HostBitmap* bitmap;
};

namespace host {

inline constexpr std::size_t kBytesPerPixel = 3;

/// The longest side of a bitmap that can be painted into.
inline constexpr std::int32_t kLongestPaintedSide = 32'767;

inline bool hasPixels(const HostBitmap& bitmap) {
    return bitmap.pixels && bitmap.bitsPerPixel == kBitsPerPixel && bitmap.width >= 0 &&
           bitmap.height >= 0 && bitmap.bytesPerLine >= std::int64_t{bitmap.width} * 3;
}

/// Row 0 is the bottom.
inline std::uint8_t* storedRow(const HostBitmap& bitmap, std::int32_t row) {
    return bitmap.pixels + std::ptrdiff_t{row} * bitmap.bytesPerLine;
}

}  // namespace host
