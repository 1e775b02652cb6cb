#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace DWFModel {

/// One row of the table by which an enumeration is both read and written.
template <class Value>
struct XMLKeyword {
    Value value;
    std::u16string_view text;  ///< ASCII.
};

template <class Value>
using XMLKeywords = std::span<const XMLKeyword<std::type_identity_t<Value>>>;

/// Nothing when `text` is none of the keywords.
template <class Value>
std::optional<Value> parseKeyword(std::string_view text, XMLKeywords<Value> keywords) {
    for (const XMLKeyword<Value>& keyword : keywords) {
        if (std::ranges::equal(keyword.text, text)) return keyword.value;
    }
    return std::nullopt;
}

/// Leaves `field` unchanged when `text` is none of the keywords.
template <class Value>
void readKeyword(std::string_view text, Value& field, XMLKeywords<Value> keywords) {
    field = parseKeyword<Value>(text, keywords).value_or(field);
}

/// Empty for a value that has no keyword, so that its attribute is left out.
template <class Value>
std::u16string_view keywordOf(Value value, XMLKeywords<Value> keywords) {
    const auto found = std::ranges::find(keywords, value, &XMLKeyword<Value>::value);
    return found == keywords.end() ? u"" : found->text;
}

}  // namespace DWFModel
