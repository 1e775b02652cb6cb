/*
 * Compares text without regard to ASCII case, for any character type; other letters match only
 * themselves, so 'É' and 'é' stay different.
 */
#pragma once

#include <algorithm>

namespace platform {

/// Only 'A' to 'Z' change, whatever the locale.
template <class Char>
constexpr Char toLowerAscii(Char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<Char>(character - 'A' + 'a')
                                                : character;
}

template <class Text>
constexpr bool equalIgnoringAsciiCase(const Text& left, const Text& right) {
    const auto lower = toLowerAscii<typename Text::value_type>;
    return std::ranges::equal(left, right, {}, lower, lower);
}

}  // namespace platform
