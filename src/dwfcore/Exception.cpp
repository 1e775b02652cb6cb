/*
 * Fills an exception's fixed fields from the message and the place of the throw. Texts become
 * views first, then are cut and converted unit by unit, so nothing is allocated. A signature is
 * reduced to its qualified name on the way.
 */
#include "dwfcore/Exception.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace DWFCore {
namespace {

template <class Char>
std::basic_string_view<Char> viewOf(const Char* text) {
    // A view must not be built from a null pointer, so null becomes an empty view.
    return text ? text : std::basic_string_view<Char>();
}

/// The field starts as zeros and its last place is never written, so it stays terminated.
template <class From, class To, std::size_t kSize>
void store(std::basic_string_view<From> text, std::array<To, kSize>& field) {
    std::ranges::transform(text.substr(0, kSize - 1), field.begin(), [](From unit) {
        // Going through the unsigned type widens a byte 0xE9 to 0x00E9, where a signed char would
        // give 0xFFE9.
        return static_cast<To>(static_cast<std::make_unsigned_t<From>>(unit));
    });
}

/// What stands between the return type and the parameters of a signature.
std::string_view qualifiedName(std::string_view signature) {
    const std::string_view head = signature.substr(0, signature.find('('));
    // The scan stops before an operator's name, whose angle brackets would upset the depth: "bool
    // N::A::operator<(int)" gives "N::A::operator<".
    const std::size_t operatorWord = head.starts_with("operator") ? 0 : head.find("::operator");
    std::size_t start = 0;
    int templateDepth = 0;
    for (std::size_t at = 0; at < std::min(signature.size(), operatorWord); ++at) {
        const char character = signature[at];
        templateDepth += (character == '<') - (character == '>');
        // Spaces and parentheses in template arguments are skipped, so "std::function<void(int)>
        // N::h()" gives "N::h".
        if (templateDepth > 0) continue;
        if (character == '(') return signature.substr(start, at - start);
        if (character == ' ') start = at + 1;
    }
    return signature.substr(start, signature.find('(', operatorWord) - start);
}

}  // namespace

DWFException::DWFException(const char16_t* message, platform::SourceLocation place)
    : DWFException(message, place.function_name(), nullptr, static_cast<int>(place.line())) {
    // The place has a narrow file name, so the other constructor got null and the field is filled
    // here.
    store(viewOf(place.file_name()), file_);
}

DWFException::DWFException(const char16_t* message, const char* function, const char16_t* file,
                           int line)
    : line_(line) {
    store(viewOf(message), message_);
    store(qualifiedName(viewOf(function)), function_);
    store(viewOf(file), file_);
}

}  // namespace DWFCore
