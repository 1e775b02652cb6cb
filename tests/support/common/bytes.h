#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace support {

using Bytes = std::vector<std::uint8_t>;

/// A run of bytes given as text, as one byte or as several, for `bytes`.
struct Piece {
    Piece(const char* text) : Piece(std::string_view(text)) {}
    Piece(const std::string& text) : Piece(std::string_view(text)) {}
    Piece(std::string_view text) : run(text.begin(), text.end()) {}
    Piece(int byte) : run{static_cast<std::uint8_t>(byte)} {}
    Piece(Bytes several) : run(std::move(several)) {}

    Bytes run;
};

/// The pieces one after the other: `bytes({'{', le32(3), le16(0x0200), "}"})`.
Bytes bytes(std::initializer_list<Piece> pieces);

/// The low 16 or 32 bits of a value, least significant byte first.
Bytes le16(std::int64_t value);
Bytes le32(std::int64_t value);

std::string asText(std::span<const std::uint8_t> run);

}  // namespace support
