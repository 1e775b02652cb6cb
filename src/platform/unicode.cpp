/*
 * Converts between UTF-8 and UTF-16 one character at a time. A take function removes a character
 * from the front of a view, an append function encodes one onto a string, and the whole-text
 * conversions loop over such a pair until the view is empty. Malformed UTF-8 turns into the
 * replacement character, but a lone surrogate passes through in both directions.
 */
#include "platform/unicode.h"

#include <bit>
#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

/// The least character that needs a sequence of two, three and four bytes.
constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, kFirstPaired};

}  // namespace

char32_t takeUtf8(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    // The leading ones of the first byte give the length: none for ASCII, one for a stray
    // continuation byte, three for 0xE2.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return lead;
    // Only the lead is gone by now, so the bytes after it are read again as characters of their
    // own.
    if (length == 1 || length > 4 || text.size() < length - 1) return kReplacementCharacter;

    // For E2 82 AC the mask is 0x0F and leaves 2; the loop then makes 0x82 and 0x20AC.
    char32_t character = lead & (0x7FU >> length);
    for (const char byte : text.substr(0, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
        character = character << 6 | static_cast<char32_t>(byte & 0x3F);
    }
    // Refuses overlong forms too: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (character < kLeastOfLength[length] || character > kLastCharacter) {
        return kReplacementCharacter;
    }
    text.remove_prefix(length - 1);
    return character;
}

char32_t takeCharacter(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!isHighSurrogate(first) || text.empty() || !isLowSurrogate(text.front())) return first;

    const char32_t second = text.front();
    text.remove_prefix(1);
    // D83D DE00 gives 0x3D << 10 | 0x200, which is 0xF600, and so 0x1F600.
    return kFirstPaired + ((first & 0x3FF) << 10 | (second & 0x3FF));
}

void appendUtf8(std::string& text, char32_t character) {
    if (character < kLeastOfLength[2]) return text.push_back(static_cast<char>(character));

    int length = 2;
    while (length < 4 && character >= kLeastOfLength[length + 1]) ++length;
    int shift = 6 * (length - 1);
    // The low byte of the shifted mask is the length marker: for three bytes 0x1FE0, hence 0xE0.
    text.push_back(static_cast<char>(0xFF00U >> length | character >> shift));
    while ((shift -= 6) >= 0) text.push_back(static_cast<char>(0x80 | (character >> shift & 0x3F)));
}

void appendUtf16(std::u16string& text, char32_t character) {
    if (character < kFirstPaired) return text.push_back(static_cast<char16_t>(character));

    character -= kFirstPaired;
    text.push_back(static_cast<char16_t>(0xD800 | character >> 10));
    text.push_back(static_cast<char16_t>(0xDC00 | (character & 0x3FF)));
}

std::string toUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    while (!text.empty()) appendUtf8(utf8, takeCharacter(text));
    return utf8;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) appendUtf16(text, takeUtf8(utf8));
    return text;
}

}  // namespace platform
