/*
 * Finds the palette entry nearest to a colour by comparing squared distances over the three low
 * bytes; the first of equals wins, and an exact match ends the search.
 */
#include "platform/palette.h"

#include <limits>

namespace platform {
namespace {

// The top byte is ignored. The most it returns is 3 * 255 * 255 = 195075.
int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (const int shift : {0, 8, 16}) {
        const int step = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += step * step;
    }
    return sum;
}

}  // namespace

// An empty palette also gives 0, which is then no valid index.
std::size_t nearestPaletteIndex(std::span<const std::uint32_t> palette, std::uint32_t color) {
    std::size_t nearest = 0;
    int least = std::numeric_limits<int>::max();
    for (std::size_t index = 0; index < palette.size() && least > 0; ++index) {
        const int distance = squaredDistance(palette[index], color);
        if (distance < least) {
            least = distance;
            nearest = index;
        }
    }
    return nearest;
}

}  // namespace platform
