/*
 * Converts between UTF-8 and UTF-16 and writes Base64 and XML escapes, all through `Output`, which
 * counts the characters, checks the room and stores them. Each codec loops over its input, turns a
 * small part of it into characters and hands these over. A null output runs the same loop, so
 * measuring and writing agree on the length. When an overflow throws, the pieces stored before it
 * remain in the buffer.
 */
#include <algorithm>
#include <array>

#include "dwfcore/String.h"
#include "platform/unicode.h"

namespace DWFCore {
namespace {

constexpr const char16_t* kTooSmall = u"Buffer too small";
constexpr const char16_t* kXMLTooSmall = u"XML buffer provided is too small";

/// Where a codec's characters go. Without a buffer it only counts them.
template <class Char>
class Output {
public:
    // The room is counted in whole characters: 7 bytes hold 3 of `char16_t`.
    Output(Char* buffer, std::size_t bytes, const char16_t* overflow,
           platform::SourceLocation place = platform::SourceLocation::current())
        : buffer_(buffer), room_(bytes / sizeof(Char)), overflow_(overflow), place_(place) {}

    // Called before the first character, so an output without any room fails even for an empty
    // text. Afterwards `room_` leaves out the slot set aside: 4 bytes take 3 `char`s. Without a
    // buffer `room_` may wrap around here, which does no harm because it is read only when there
    // is one.
    void reserveTerminator() {
        require(1);
        terminated_ = true;
        --room_;
    }

    void put(Char character) {
        require(1);
        if (buffer_) buffer_[count_] = character;
        ++count_;
    }

    /// Writes the whole piece or nothing of it.
    template <class Piece>
    void putAll(const Piece& piece) {
        // Checks the whole length first, so that an overflow does not cut an entity or a surrogate
        // pair in half.
        require(piece.size());
        for (const auto character : piece) put(static_cast<Char>(character));
    }

    std::size_t bytes() const { return count_ * sizeof(Char); }

    /// Adds the terminator if there is room for it; returns `bytes()`.
    std::size_t finish() {
        // With a reserved terminator `count_` may equal `room_`, and the index is then the
        // reserved slot. Without one, a full buffer stays unterminated.
        if (buffer_ && (terminated_ || count_ < room_)) buffer_[count_] = Char();
        return bytes();
    }

private:
    void require(std::size_t count) const {
        // The subtraction cannot wrap: with a buffer, `count_` does not pass `room_`.
        if (buffer_ && count > room_ - count_) throw DWFOverflowException(overflow_, place_);
    }

    Char* buffer_;
    std::size_t room_;
    std::size_t count_ = 0;
    bool terminated_ = false;
    const char16_t* overflow_;
    platform::SourceLocation place_;
};

// The limit is in bytes, and an odd last byte is ignored: 7 bytes allow 3 units.
std::u16string_view upToTerminator(const char16_t* text, std::size_t bytes) {
    if (!text) return {};
    std::size_t length = 0;
    while (length < bytes / sizeof(char16_t) && text[length] != u'\0') ++length;
    return {text, length};
}

/// Empty for a character that stands for itself.
std::string_view entityOf(char32_t character) {
    switch (character) {
        case '\n': return "&#xa;";
        case '\r': return "&#xd;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '&': return "&amp;";
        case '"': return "&quot;";
        case '\'': return "&apos;";
        default: return {};
    }
}

// 0x7F counts as plain; tabs and line ends do not.
bool isPlainASCII(char32_t character) {
    return character >= 0x20 && character < 0x80;
}

template <class Char>
void putEscaped(Output<Char>& output, Char character) {
    const std::string_view entity = entityOf(static_cast<char32_t>(character));
    entity.empty() ? output.put(character) : output.putAll(entity);
}

// Writes exactly `kDigits` digits, from the last to the first. For 0xE9 with two digits, i = 0
// puts "9" at index 4 and i = 1 puts "E" at index 3, giving "&#xE9;". Digits beyond `kDigits`
// would be lost, so the caller picks a count that holds the character.
template <std::size_t kDigits>
std::array<char, kDigits + 4> characterReference(char32_t character) {
    std::array<char, kDigits + 4> reference{'&', '#', 'x'};
    for (std::size_t i = 0; i < kDigits; ++i) {
        reference[2 + kDigits - i] = "0123456789ABCDEF"[character >> 4 * i & 0xF];
    }
    reference.back() = ';';
    return reference;
}

// Null or empty text is an error even when only measuring, while the other codecs answer 0 for it.
// The output is compared with the full `size`, even if the text ends earlier at a zero character.
void checkXMLArguments(const void* text, std::size_t size, const void* output,
                       std::size_t outputSize,
                       platform::SourceLocation place = platform::SourceLocation::current()) {
    if (!text || size == 0) throw DWFInvalidArgumentException(u"Invalid argument", place);
    if (output && outputSize < size) throw DWFOverflowException(kXMLTooSmall, place);
}

}  // namespace

std::size_t DWFString::DecodeUTF8(const char* utf8, std::size_t size, char16_t* output,
                                  std::size_t outputSize) {
    Output wide(output, outputSize, u"Buffer too small.");
    wide.reserveTerminator();
    std::u16string units;
    // A null `utf8` counts as empty, whatever `size` says. A character above U+FFFF makes two
    // units, which `putAll` stores together.
    for (std::string_view rest(utf8, utf8 ? size : 0); !rest.empty(); units.clear()) {
        platform::appendUtf16(units, platform::takeUtf8(rest));
        wide.putAll(units);
    }
    return wide.finish();
}

std::size_t DWFString::EncodeUTF8(const char16_t* text, std::size_t size, char* output,
                                  std::size_t outputSize) {
    Output utf8(output, outputSize, kTooSmall);
    utf8.reserveTerminator();
    std::string sequence;
    // `sequence` is emptied after each character, so that `putAll` gets one UTF-8 sequence at a
    // time.
    for (std::u16string_view rest = upToTerminator(text, size); !rest.empty(); sequence.clear()) {
        platform::appendUtf8(sequence, platform::takeCharacter(rest));
        utf8.putAll(sequence);
    }
    return utf8.finish();
}

std::size_t DWFString::EncodeBase64(const void* bytes, std::size_t size, char* output,
                                    std::size_t outputSize, bool standard) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* const input = static_cast<const std::uint8_t*>(bytes);

    Output base64(output, outputSize, kTooSmall);
    for (std::size_t start = 0; input && start < size; start += 3) {
        const std::size_t count = std::min<std::size_t>(3, size - start);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The bytes fill 24 bits from the top; those missing in the last group stay zero.
            bits |= std::uint32_t{input[start + i]} << (16 - 8 * i);
        }

        std::array group{'=', '=', '=', '='};
        // `count` bytes need `count + 1` characters, and the rest stay "=". The single byte 0x4D
        // gives the bits 0x4D0000, hence the indexes 19 and 16: "TQ==", or "TQ" without padding.
        for (std::size_t i = 0; i <= count; ++i) group[i] = kAlphabet[bits >> (18 - 6 * i) & 0x3F];
        if (!standard) std::ranges::replace(group, '/', '_');
        base64.putAll(std::string_view(group.data(), standard ? group.size() : count + 1));
    }
    // `finish` is not called, so three bytes fit an output of exactly four.
    return base64.bytes();
}

std::size_t DWFString::EncodeXML(const char* text, std::size_t size, char* output,
                                 std::size_t outputSize) {
    checkXMLArguments(text, size, output, outputSize);

    Output xml(output, outputSize, kXMLTooSmall);
    for (const char character : std::string_view(text, size)) {
        const auto byte = static_cast<std::uint8_t>(character);
        // Line ends fail this test and become two-digit references: a line feed is "&#x0A;" here,
        // not the "&#xa;" of `entityOf`.
        if (isPlainASCII(byte)) {
            putEscaped(xml, character);
        } else if (byte != 0) {
            xml.putAll(characterReference<2>(byte));
        }
    }
    return xml.finish();
}

std::size_t DWFString::EncodeXML(const char16_t* text, std::size_t size, char16_t* output,
                                 std::size_t outputSize, bool escapeNonASCII) {
    checkXMLArguments(text, size, output, outputSize);

    Output xml(output, outputSize, kXMLTooSmall);
    for (std::u16string_view rest = upToTerminator(text, size); !rest.empty();) {
        const char16_t unit = rest.front();
        // Without `escapeNonASCII` the units pass one by one, so a surrogate pair comes out as its
        // two halves, unchanged.
        if (!escapeNonASCII || isPlainASCII(unit)) {
            putEscaped(xml, unit);
            rest.remove_prefix(1);
        } else if (const char32_t character = platform::takeCharacter(rest); character != unit) {
            // A pair gives a character that differs from its first unit: U+1F600 becomes
            // "&#x0001F600;".
            xml.putAll(characterReference<8>(character));
        } else if (platform::isHighSurrogate(unit)) {
            throw DWFInvalidArgumentException(u"Not a valid Unicode string");
        } else {
            // U+00E9 becomes "&#x00E9;", and a line feed "&#x000A;".
            xml.putAll(characterReference<4>(unit));
        }
    }
    return xml.finish();
}

}  // namespace DWFCore
