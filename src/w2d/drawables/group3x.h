#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "w2d/stream/bytes.h"

/// The bytes of a row of one bit a pixel.
constexpr std::size_t bitonal_row_size(std::size_t columns) {
    return (columns + 7) / 8;
}

/// Codes a picture of one bit a pixel by its runs, with the code words of ITU-T T.4.
///
/// `pixels` must hold `rows` whole rows, the leftmost pixel in the top bit, 0 for white. Unlike a
/// fax, each row begins with just two zero bits, bytes fill from the bottom bit, and the last run
/// of a row needs no terminating code.
std::vector<std::uint8_t> encode_group3x(WT_Bytes pixels, std::size_t rows, std::size_t columns);
