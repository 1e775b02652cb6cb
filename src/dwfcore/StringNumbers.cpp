/*
 * Reads and writes numbers with `from_chars` and `to_chars`, which ignore the locale. Reading
 * splits the text into sign, whole digits, fraction and exponent, and joins these again as plain
 * digits with a power of ten, so that rounding happens once, in `from_chars`. Writing formats into
 * a `NumberText` on the stack and makes a `DWFString` of it.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "dwfcore/String.h"

namespace DWFCore {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Room for any integer, and for a double of 17 digits in either notation.
using NumberText = std::array<char, 32>;

template <class Char>
bool isDigit(Char character) {
    return character >= '0' && character <= '9';
}

bool startsExponent(std::string_view text) {
    return text.starts_with('e') || text.starts_with('E');
}

// Removes the digits it returns from `text`, so successive calls walk along the number. The result
// is empty if no digit comes first.
std::string_view takeDigits(std::string_view& text) {
    const auto count = std::ranges::find_if_not(text, isDigit<char>) - text.begin();
    const std::string_view digits = text.substr(0, static_cast<std::size_t>(count));
    text.remove_prefix(digits.size());
    return digits;
}

/// The exponent that starts the text, or 0. Whatever else than a digit follows the "e" is a sign.
std::int64_t exponentOf(std::string_view text) {
    // Keeps the next step within 64 bits: 10 * 2^56 + 9 is about 7.2e17.
    constexpr std::int64_t kBeyondAnyText = std::int64_t{1} << 56;
    if (!startsExponent(text) || text.size() == 1) return 0;

    const char sign = text[1];
    // "e5" loses one character and "e+05" two, so that the digits come first.
    text.remove_prefix(isDigit(sign) ? 1 : 2);
    std::int64_t exponent = 0;
    for (const char digit : takeDigits(text)) {
        exponent = std::min(exponent * 10 + (digit - '0'), kBeyondAnyText);
    }
    return sign == '-' ? -exponent : exponent;
}

// Reads `whole` and `fraction` as one integer and lowers the exponent by the length of the
// fraction: "2.25" becomes "225e-2".
double nearestDouble(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    // Past this many digits, it only matters to the rounding whether any is not zero.
    constexpr std::size_t kDecisiveDigits = 800;
    std::array<char, kDecisiveDigits + sizeof(NumberText)> text;
    std::size_t length = 0;

    exponent -= std::ssize(fraction);
    for (const std::string_view digits : {whole, fraction}) {
        for (const char digit : digits) {
            if (length == kDecisiveDigits) {
                // The last kept digit now only tells that something other than zero follows, so
                // its own value may go. Each dropped digit raises the exponent to keep the scale.
                if (digit != '0') text[length - 1] = '1';
                ++exponent;
            } else if (length > 0 || digit != '0') {
                text[length++] = digit;
            }
        }
    }
    if (length == 0) return 0;

    // The value is below ten to this power and at least a tenth of it: for "225e-2" it is -2 + 3 =
    // 1.
    const std::int64_t magnitude = exponent + static_cast<std::int64_t>(length);
    const double outOfRange = magnitude > 0 ? kInfinity : 0;
    if (std::abs(magnitude) > 2 * std::numeric_limits<double>::max_exponent10) return outOfRange;

    text[length++] = 'e';
    const char* const end = std::to_chars(&text[length], text.end(), exponent).ptr;
    double value = 0;
    // On a range error `from_chars` leaves `value` alone, so the result is chosen here: "1e400"
    // has magnitude 401 and gives infinity, "1e-400" has -399 and gives 0.
    return std::from_chars(text.data(), end, value).ec == std::errc() ? value : outOfRange;
}

double parseMagnitude(std::string_view text) {
    if (text == "inf") return kInfinity;
    if (text == "nan") return std::numeric_limits<double>::quiet_NaN();

    const std::string_view whole = takeDigits(text);
    if (!text.empty() && !startsExponent(text)) text.remove_prefix(1);
    const std::string_view fraction = takeDigits(text);
    return nearestDouble(whole, fraction, exponentOf(text));
}

template <class... Arguments>
std::string_view format(NumberText& text, Arguments... arguments) {
    // The view points into `text`, so the next call with the same buffer overwrites it.
    return {text.data(), std::to_chars(text.begin(), text.end(), arguments...).ptr};
}

}  // namespace

double DWFString::ParseDouble(std::string_view text) {
    // For a blank text the search answers `npos`, which `min` turns into the whole length.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    const double magnitude = parseMagnitude(text);
    // Negating last keeps the sign of "-0" and covers "-inf".
    return negative ? -magnitude : magnitude;
}

DWFString DWFString::FormatInteger(std::int64_t value) {
    NumberText text;
    return FromUTF8(format(text, value));
}

DWFString DWFString::FormatDouble(double value, int digits, bool keepZeros) {
    digits = std::clamp(digits, 1, std::numeric_limits<double>::max_digits10);
    NumberText text;
    if (!keepZeros || !std::isfinite(value)) {
        return FromUTF8(format(text, value, std::chars_format::general, digits));
    }

    // Rounding can raise the exponent, so it is read from the rounded text: 9.96 with 2 digits is
    // "1.0e+01", which makes it 1, not 0.
    std::string_view number = format(text, value, std::chars_format::scientific, digits - 1);
    const auto exponent = static_cast<int>(exponentOf(number.substr(number.find('e'))));
    // The range in which "%g" uses fixed notation. 9.96 goes on with 2 - 1 - 1 = 0 decimals and
    // becomes "10".
    if (exponent >= -4 && exponent < digits) {
        number = format(text, value, std::chars_format::fixed, digits - 1 - exponent);
    }
    if (number.find('.') != number.npos) return FromUTF8(number);

    // The point goes before the exponent, or at the end if there is none: "1e+20" becomes
    // "1.e+20", and "10" becomes "10.".
    const std::size_t point = std::min(number.find('e'), number.size());
    return FromUTF8(number.substr(0, point)).append(u".").append(FromUTF8(number.substr(point)));
}

char16_t* DWFString::NormalizeDecimalPoint(char16_t* text) {
    const std::size_t length = ViewOf(text).size();
    // Adding to `i` instead of subtracting from `length` keeps short texts from wrapping around. A
    // null `text` has length 0 and is returned as it is.
    for (std::size_t i = 0; i + 2 < length; ++i) {
        char16_t& middle = text[i + 1];
        // Blanks and control characters do not count, so "3 4" stays two numbers.
        const bool separator = middle > u' ' && middle != 0x7F && !isDigit(middle);
        if (separator && isDigit(text[i]) && isDigit(text[i + 2])) {
            middle = u'.';
            i += 2;
        }
    }
    return text;
}

}  // namespace DWFCore
