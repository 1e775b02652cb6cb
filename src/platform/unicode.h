#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Takes the first character off a text that is not empty. Half a pair stands for itself.
char32_t takeCharacter(std::u16string_view& text);

/// Takes the first character off UTF-8 that is not empty, reading it as `toUtf16` does.
char32_t takeUtf8(std::string_view& text);

void appendUtf8(std::string& text, char32_t character);
void appendUtf16(std::u16string& text, char32_t character);

/// Half a surrogate pair is encoded as if it were a character, so distinct names stay distinct.
std::string toUtf8(std::u16string_view text);

/// A byte that belongs to no well-formed sequence becomes `kReplacementCharacter`. An encoded half
/// of a surrogate pair is taken as that unit.
std::u16string toUtf16(std::string_view utf8);

}  // namespace platform
