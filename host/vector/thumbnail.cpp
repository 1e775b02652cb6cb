/*
 * Shrinks a bitmap to a given size by averaging. thumbnail splits the columns into shares once and
 * the rows anew for each line, and meanOf turns each crossing of the two into one pixel.
 */
#include "vector/thumbnail.h"

#include "raster/pixels.h"

namespace host {
namespace {

/// The `index`th of `parts` nearly equal runs of the numbers below `whole`.
struct Share {
    // 10 numbers in 4 parts give the runs 0-2, 2-5, 5-7 and 7-10, ends excluded, without gap or
    // overlap. The product is taken in 64 bits so that it cannot overflow.
    Share(int index, int parts, std::int32_t whole)
        : first(static_cast<std::int32_t>(std::int64_t{index} * whole / parts)),
          end(static_cast<std::int32_t>((std::int64_t{index} + 1) * whole / parts)) {}

    std::size_t size() const { return static_cast<std::size_t>(end - first); }

    std::int32_t first;
    std::int32_t end;
};

std::uint32_t meanOf(const HostBitmap& bitmap, Share columns, Share rows) {
    std::uint64_t sums[kBytesPerPixel] = {};
    for (std::int32_t row = rows.first; row < rows.end; ++row) {
        const std::uint8_t* byte =
            storedRow(bitmap, row) + static_cast<std::size_t>(columns.first) * kBytesPerPixel;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            for (std::uint64_t& sum : sums) sum += *byte++;
        }
    }
    // A share is empty when the bitmap has fewer columns or rows than the thumbnail; it must not
    // divide, and gives 0.
    if (const std::size_t count = columns.size() * rows.size(); count > 1) {
        for (std::uint64_t& sum : sums) sum /= count;
    }
    // Mean bytes of 10, 20 and 30 become 0x1E140A.
    return static_cast<std::uint32_t>(sums[2] << 16 | sums[1] << 8 | sums[0]);
}

}  // namespace

Vector<std::uint32_t> thumbnail(const HostBitmap& bitmap, int width, int height) {
    Vector<Share> columns;
    columns.reserve(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columns.emplace_back(x, width, bitmap.width);

    Vector<std::uint32_t> pixels;
    pixels.reserve(columns.size() * static_cast<std::size_t>(height));
    // Goes from the highest row numbers down to row 0.
    for (int y = height - 1; y >= 0; --y) {
        const Share rows(y, height, bitmap.height);
        for (const Share share : columns) pixels.push_back(meanOf(bitmap, share, rows));
    }
    return pixels;
}

}  // namespace host
