/*
 * Keeps a text as 16-bit units together with a form, and converts between that pair and the
 * operands of a stream. `set` derives the form from the characters, `materialize` from the
 * delimiter it peeks at, and `serialize` picks the spelling from form and length. Since comparison
 * covers both members, code that changes `units_` must set `form_` as well.
 */
#include "w2d/text/text_string.h"

#include <algorithm>

#include "platform/ascii.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kDigitsPerUnit = 4;

}  // namespace

WT_Text_String::WT_Text_String(const char16_t* units)
    : WT_Text_String(std::u16string_view(units, wide_length(units))) {}

void WT_Text_String::set(std::string_view bytes) {
    set(widen_copy(bytes));
}

void WT_Text_String::set(std::u16string_view units) {
    units_ = units;
    form_ = is_7bit(units_) ? Form::Ascii : Form::Utf16;
    // Has to come last: `is_7bit` holds for no units at all, so the line before gives an empty
    // text the ASCII form.
    if (units_.empty()) form_ = Form::Empty;
}

std::string WT_Text_String::ascii() const {
    return is_ascii() ? narrow_copy(units_) : std::string();
}

bool WT_Text_String::fits_quoted(std::size_t max_bytes) const {
    // The limit includes the byte that ends the operand, hence the strict comparison. A NUL or a
    // unit above 0xFF has no place in the byte form.
    return length() < max_bytes &&
           std::ranges::all_of(units_, [](char16_t unit) { return unit != 0 && unit <= 0xFF; });
}

bool WT_Text_String::equals(const WT_Text_String& other, bool case_sensitive) const {
    if (case_sensitive) return *this == other;
    return form_ == other.form_ && platform::equalIgnoringAsciiCase(units_, other.units_);
}

bool WT_Text_String::fits_spelled() const {
    // Hexadecimal takes four digits a unit: 16,383 units need 65,532 bytes and fit, 16,384 need
    // 65,536 and do not.
    return length() * (form_ == Form::Utf16 ? kDigitsPerUnit : 1) < kMaxOperandBytes;
}

bool WT_Text_String::is_writable() const {
    return fits_spelled() || WT_Operand_Writer::can_be_counted(units_);
}

WT_Result WT_Text_String::serialize(WT_Stream_File& file, bool force_quotes) const {
    // Only the counted form has no limit that a reader would refuse.
    if (!fits_spelled()) return file.write_counted_string(units_);

    if (form_ == Form::Utf16) return file.write_unicode_string(units_);
    // The empty form ends up here too, as `ascii()` gives an empty string for it.
    return file.write_quoted_string(ascii(), force_quotes);
}

WT_Result WT_Text_String::materialize(WT_Stream_File& file) {
    std::uint8_t delimiter = 0;
    WT_TRY(file.peek_string_delimiter(delimiter));
    if (delimiter == '{') return read_counted(file);

    std::string bytes;
    WT_TRY(file.read_quoted_string(bytes, kMaxOperandBytes));
    if (delimiter == '"' && !bytes.empty()) return set_from_hex(bytes);

    // Does not go through `set`, which would give the UTF-16 form to a text with a byte above
    // 0x7F. Here 0xE9 becomes the unit 0x00E9 and the form stays ASCII.
    units_ = widen_copy(bytes);
    form_ = bytes.empty() ? Form::Empty : Form::Ascii;
    return WT_Result::Ok;
}

WT_Result WT_Text_String::read_counted(WT_Stream_File& file) {
    constexpr std::size_t kHeadSize = 1 + sizeof(std::int32_t);
    WT_Bytes operand;
    // The head, a brace and a 32-bit count, is just peeked at, so the view read below starts at
    // the brace again. A count of 2 makes it 5 + 4 + 1 = 10 bytes, the last being the closing
    // brace.
    WT_TRY(file.peek(kHeadSize, operand));
    const auto count = from_little_endian<std::int32_t>(&operand[1]);
    if (count < 0) return WT_Result::Corrupt_Data;

    const std::size_t size = static_cast<std::size_t>(count) * sizeof(char16_t);
    WT_TRY(file.read_view(kHeadSize + size + 1, operand));
    if (operand.back() != '}') return WT_Result::Corrupt_Data;

    units_.resize(static_cast<std::size_t>(count));
    std::memcpy(units_.data(), &operand[kHeadSize], size);
    form_ = Form::Utf16;
    return WT_Result::Ok;
}

WT_Result WT_Text_String::set_from_hex(std::string_view digits) {
    if (digits.size() % kDigitsPerUnit != 0) return WT_Result::Corrupt_Data;

    units_.assign(digits.size() / kDigitsPerUnit, 0);
    for (std::size_t index = 0; index < digits.size(); ++index) {
        char16_t& unit = units_[index / kDigitsPerUnit];
        // Shifts in one digit at a time, which needs the units to start as 0: `4E2D` goes through
        // 0x4, 0x4E and 0x4E2 to 0x4E2D.
        unit = static_cast<char16_t>(unit * 16 +
                                     hex_digit_value(static_cast<std::uint8_t>(digits[index])));
    }
    form_ = Form::Utf16;
    return WT_Result::Ok;
}

std::size_t wide_length(const char16_t* units) {
    return units ? std::char_traits<char16_t>::length(units) : 0;
}

bool is_7bit(std::u16string_view units) {
    return std::ranges::all_of(units, [](char16_t unit) { return unit <= 0x7F; });
}

std::string narrow_copy(std::u16string_view units) {
    return {units.begin(), units.end()};
}

std::u16string widen_copy(std::string_view bytes) {
    // Widening a plain `char` could extend its sign and make 0xFFE9 of the byte 0xE9.
    const WT_Bytes unsigned_bytes = as_bytes(bytes);
    return {unsigned_bytes.begin(), unsigned_bytes.end()};
}
