/*
 * Builds runs of bytes by joining pieces, with integers laid out little-endian.
 */
#include "support/bytes.h"

namespace support {

Bytes bytes(std::initializer_list<Piece> pieces) {
    Bytes joined;
    for (const Piece& piece : pieces)
        joined.insert(joined.end(), piece.run.begin(), piece.run.end());
    return joined;
}

Bytes le16(std::int64_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

Bytes le32(std::int64_t value) {
    // For 0x01020304 the low half gives 04 03, and the shifted half 02 01.
    return bytes({le16(value), le16(value >> 16)});
}

std::string asText(std::span<const std::uint8_t> run) {
    return {run.begin(), run.end()};
}

}  // namespace support
