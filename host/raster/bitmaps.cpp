/*
 * Sets up bitmap records, gives them zeroed pixels, fills and copies their rows, and hands out
 * palettes. A bitmap passes through `rkInitBitmap`, then `rkAllocBitmap`; filling, creating a
 * context and reading a row are refused unless `hasPixels` accepts it. Pixels and contexts come
 * from the tracked allocator and go back through `rkFreeBitmap` and `rkDeleteBitmapDC`, while a
 * palette has no release at all.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <forward_list>
#include <mutex>
#include <new>

#include "dwffilter/raster_kernel.h"
#include "raster/pixels.h"
#include "raster/tracked.h"

// Holds nothing but the entries, since `keep` compares palettes byte by byte: a member that
// brought padding could make equal palettes differ.
struct HostPalette {
    std::array<PaletteEntry, kPaletteSize> entries;
};

namespace host {
namespace {

/// What a new bitmap has: its pixels need no palette, but the host may ask for one.
constexpr HostPalette kGrays = [] {
    HostPalette palette = {};
    // Entry 0 becomes {0, 0, 0, 0}, entry 1 {1, 1, 1, 0}, and so on.
    std::uint8_t gray = 0;
    for (PaletteEntry& entry : palette.entries) {
        entry = {gray, gray, gray, 0};
        ++gray;
    }
    return palette;
}();

/// No operation deletes a palette, and a bitmap may use one after its drawing is gone. So palettes
/// are kept, untracked, and equal ones are one.
const HostPalette& keep(const HostPalette& palette) {
    static std::mutex mutex;
    // A list, because its nodes stay where they are as others are added: bitmaps hold pointers
    // into these entries.
    static std::forward_list<HostPalette> kept;

    const std::scoped_lock lock(mutex);
    const auto known = std::ranges::find_if(kept, [&](const HostPalette& other) {
        return std::memcmp(&palette, &other, sizeof palette) == 0;
    });
    return known != kept.end() ? *known : kept.emplace_front(palette);
}

// Rounds a line up to whole units of 32 bits. At 24 bits per pixel, a width of 3 has 72 bits: (72
// + 31) / 32 is 3 units, or 12 bytes. The product is taken in 64 bits, as it can exceed 32.
std::int64_t paddedLine(std::int32_t width) {
    return (std::int64_t{width} * kBitsPerPixel + 31) / 32 * 4;
}

/// The host counts the bytes of a bitmap in 32 bits.
HostResult checkShape(const HostBitmap& bitmap) {
    if (bitmap.width < 0 || bitmap.height < 0 || bitmap.bitsPerPixel != kBitsPerPixel) {
        return HostResult::BadArgument;
    }
    // Divides rather than multiplies, and takes a height of 0 as 1. With lines of 12 bytes, a
    // height of 178956970 gives a quotient of 12 and fits; one row more gives 11 and does not. A
    // line that passes also fits in `bytesPerLine`.
    const bool fits = paddedLine(bitmap.width) <= INT32_MAX / std::max(bitmap.height, 1);
    return fits ? HostResult::Success : HostResult::OutOfMemory;
}

}  // namespace
}  // namespace host

using namespace host;

HostResult rkInitBitmap(HostBitmap* bitmap, uint32_t recordSize, int32_t width, int32_t height,
                        int32_t bitsPerPixel) {
    // The size is compared before anything is written, so a caller with another layout of the
    // record keeps its memory intact. The record is then cleared without releasing pixels, which
    // must have been freed before.
    if (!bitmap || recordSize != sizeof(HostBitmap)) return HostResult::BadArgument;
    *bitmap = {};
    bitmap->size = recordSize;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->palette = kGrays.entries.data();

    const HostResult result = checkShape(*bitmap);
    if (result == HostResult::Success)
        bitmap->bytesPerLine = static_cast<int32_t>(paddedLine(width));
    return result;
}

HostResult rkAllocBitmap(HostBitmap* bitmap, uint32_t storage) {
    // Pixels already present are refused, as their block would otherwise be lost.
    if (!bitmap || bitmap->pixels || storage != kBitmapInMemory) return HostResult::BadArgument;
    // Checked again, since the caller holds the record and may have changed it after
    // `rkInitBitmap`.
    if (const HostResult shape = checkShape(*bitmap); shape != HostResult::Success) return shape;

    const auto size =
        static_cast<size_t>(bitmap->height) * static_cast<size_t>(bitmap->bytesPerLine);
    bitmap->pixels = static_cast<uint8_t*>(allocateTracked(size, 1));
    if (!bitmap->pixels) return HostResult::OutOfMemory;
    std::memset(bitmap->pixels, 0, size);
    return HostResult::Success;
}

void rkFreeBitmap(HostBitmap* bitmap) {
    if (!bitmap) return;
    freeTracked(bitmap->pixels);
    // Lets `rkAllocBitmap` accept the bitmap again.
    bitmap->pixels = nullptr;
}

HostResult rkFillBitmap(HostBitmap* bitmap, uint32_t color) {
    if (!bitmap || !hasPixels(*bitmap)) return HostResult::BadArgument;
    for (int32_t row = 0; row < bitmap->height; ++row) {
        uint8_t* byte = storedRow(*bitmap, row);
        for (int32_t column = 0; column < bitmap->width; ++column) {
            // The highest of the three bytes goes first: 0x112233 is stored as 11, 22, 33. Bits
            // above the low 24 are dropped, and the padding after the last column is left as it
            // was.
            for (const int shift : {16, 8, 0}) *byte++ = static_cast<uint8_t>(color >> shift);
        }
    }
    return HostResult::Success;
}

DeviceContext* rkCreateBitmapDC(HostBitmap* bitmap) {
    if (!bitmap || !hasPixels(*bitmap)) return nullptr;
    if (bitmap->width > kLongestPaintedSide || bitmap->height > kLongestPaintedSide) return nullptr;
    void* block = allocateTracked(1, sizeof(DeviceContext));
    return block ? new (block) DeviceContext{bitmap} : nullptr;
}

void rkDeleteBitmapDC(DeviceContext* context) {
    // No destructor runs here, so `DeviceContext` must not come to own anything that needs one.
    freeTracked(context);
}

void rkBeginRowAccess(HostBitmap* bitmap) {
    if (bitmap) ++bitmap->openRowAccesses;
}

void rkEndRowAccess(HostBitmap* bitmap) {
    // An end without a beginning is ignored, so the count cannot fall below 0 and spoil the next
    // access.
    if (bitmap && bitmap->openRowAccesses > 0) --bitmap->openRowAccesses;
}

// Works only between `rkBeginRowAccess` and `rkEndRowAccess`. `size` may be less than a line,
// which gives its front, or reach into the padding, but not past it.
HostResult rkGetRow(const HostBitmap* bitmap, uint8_t* buffer, int32_t row, size_t size) {
    if (!bitmap || !buffer || !hasPixels(*bitmap) || bitmap->openRowAccesses == 0 || row < 0 ||
        row >= bitmap->height || size > static_cast<size_t>(bitmap->bytesPerLine)) {
        return HostResult::BadArgument;
    }
    std::memcpy(buffer, storedRow(*bitmap, row), size);
    return HostResult::Success;
}

const HostPalette* rkCreatePalette(const PaletteEntry* entries, int32_t count) {
    if (!entries || count < 1 || count > kPaletteSize) return nullptr;
    // Entries beyond `count` stay zero, so a short palette equals a longer one that ends in zeros,
    // and both get the same pointer.
    HostPalette palette = {};
    std::copy_n(entries, count, palette.entries.begin());
    try {
        return &keep(palette);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HostResult rkSetBitmapPalette(HostBitmap* bitmap, const HostPalette* palette) {
    if (!bitmap || !palette) return HostResult::BadArgument;
    bitmap->palette = palette->entries.data();
    return HostResult::Success;
}
