#include "dwfhost/text.h"

#include "platform/unicode.h"

namespace dwfhost {
namespace {

/// Those that end a line, and those that change the direction in which a terminal shows what
/// follows them, which could make a line show other words than it holds.
bool isLayout(char32_t character) {
    return character == U'\u061C' || character == U'\u200E' || character == U'\u200F' ||
           character == U'\u2028' || character == U'\u2029' ||
           (character >= U'\u202A' && character <= U'\u202E') ||
           (character >= U'\u2066' && character <= U'\u2069');
}

bool isPrintable(char32_t character) {
    const bool isControl = character < 0x20 || (character >= 0x7F && character < 0xA0);
    return !isControl && !isLayout(character) && !platform::isHighSurrogate(character) &&
           !platform::isLowSurrogate(character);
}

void append(std::string& field, char32_t character) {
    switch (character) {
        case U'\\': field += "\\\\"; break;
        case U'\t': field += "\\t"; break;
        case U'\n': field += "\\n"; break;
        case U'\r': field += "\\r"; break;
        default:
            platform::appendUtf8(
                field, isPrintable(character) ? character : platform::kReplacementCharacter);
    }
}

}  // namespace

std::u16string wideName(const std::filesystem::path& file) {
    return platform::toUtf16(file.native());
}

std::string oneField(std::u16string_view text) {
    std::string field;
    while (!text.empty()) append(field, platform::takeCharacter(text));
    return field;
}

std::string oneField(std::string_view text) {
    std::string field;
    while (!text.empty()) append(field, platform::takeUtf8(text));
    return field;
}

}  // namespace dwfhost
