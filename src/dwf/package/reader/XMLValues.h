#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dwf/package/utility/XMLKeyword.h"
#include "dwfcore/String.h"

// The conversions from the UTF-8 text of an attribute. None of them refuses a text.
namespace DWFModel {

/// The decimal number at the start of `text`, after any white space: 0 when there is none, and
/// the nearest value that fits when it is too large.
std::int32_t parseInteger(std::string_view text);

/// Infinite when it is too large.
float parseFloat(std::string_view text);

/// "255 0 128" as 0xFF0080. Each number is cut to 8 bits, and a missing one is 0.
std::uint32_t parseColor(std::string_view text);

/// True for a text that begins with "1", "t", "T", "y" or "Y".
bool parseYes(std::string_view text);

/// An action for `readAttributes` that sets a flag to whether the value is exactly "true".
/// Contents and presentations know no other spelling, unlike descriptors.
template <class Flag>
auto exactFlag(Flag& flag) {
    return [&flag](std::string_view value) { flag = value == "true"; };
}

/// Takes the next word off a list separated by blanks; empty when there is no more.
template <class Character>
std::basic_string_view<Character> takeWord(std::basic_string_view<Character>& list) {
    while (list.starts_with(Character{' '})) list.remove_prefix(1);
    const auto word = list.substr(0, list.find(Character{' '}));
    list.remove_prefix(word.size());
    return word;
}

void readValue(const char* text, DWFCore::DWFString& field);
void readValue(const char* text, std::int32_t& field);
void readValue(const char* text, double& field);
void readValue(const char* text, float& field);

/// As `parseYes`.
void readValue(const char* text, bool& field);

/// Keeps the text itself, which is valid only while the element is being reported.
inline void readValue(const char* text, const char*& field) {
    field = text;
}

/// Appends each word of the list.
void readValue(const char* text, std::vector<DWFCore::DWFString>& field);

/// Numbers missing from the list are 0, and those past the field's size are ignored.
void readNumbers(std::string_view text, std::span<double> field);

template <std::size_t kSize>
void readValue(const char* text, std::array<double, kSize>& field) {
    readNumbers(text, field);
}

}  // namespace DWFModel
