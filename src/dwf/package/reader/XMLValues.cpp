/*
 * Turns attribute text into values, with the type of the field choosing the `readValue` overload.
 * Colours and lists are taken apart by `takeWord`, which splits at blanks alone, so a tab stays
 * inside a word.
 */
#include "dwf/package/reader/XMLValues.h"

#include <algorithm>
#include <limits>

namespace DWFModel {

using DWFCore::DWFString;

std::int32_t parseInteger(std::string_view text) {
    using Limits = std::numeric_limits<std::int32_t>;
    constexpr std::int64_t kTooLarge = std::int64_t{Limits::max()} + 1;

    // For text that is all white space the search gives `npos`, and the minimum then removes just
    // what is there.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    std::int64_t magnitude = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') break;
        // Capping at each digit keeps the product within 64 bits however long the number is. The
        // cap, 2147483648, is one past the largest value but exactly the size of the smallest, so
        // "-2147483648" is still read in full.
        magnitude = std::min(magnitude * 10 + (digit - '0'), kTooLarge);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : std::min(magnitude, kTooLarge - 1));
}

float parseFloat(std::string_view text) {
    static_assert(std::numeric_limits<float>::is_iec559, "a number too large becomes infinite");
    return static_cast<float>(DWFString::ParseDouble(text));
}

std::uint32_t parseColor(std::string_view text) {
    std::uint32_t color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // The cut to 8 bits wraps: 256 gives 0 and -1 gives 255.
        color = color << 8 | static_cast<std::uint8_t>(parseInteger(takeWord(text)));
    }
    return color;
}

bool parseYes(std::string_view text) {
    // Empty text finds nothing and so is false.
    return text.substr(0, 1).find_first_of("1tTyY") == 0;
}

void readValue(const char* text, DWFString& field) {
    field = DWFString::FromUTF8(text);
}

void readValue(const char* text, std::int32_t& field) {
    field = parseInteger(text);
}

void readValue(const char* text, double& field) {
    field = DWFString::ParseDouble(text);
}

void readValue(const char* text, float& field) {
    field = parseFloat(text);
}

void readValue(const char* text, bool& field) {
    field = parseYes(text);
}

void readValue(const char* text, std::vector<DWFString>& field) {
    std::string_view list = text;
    for (auto word = takeWord(list); !word.empty(); word = takeWord(list)) {
        field.push_back(DWFString::FromUTF8(word));
    }
}

void readNumbers(std::string_view text, std::span<double> field) {
    for (double& number : field) number = DWFString::ParseDouble(takeWord(text));
}

}  // namespace DWFModel
