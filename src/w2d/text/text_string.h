#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "w2d/stream/result.h"

class WT_Stream_File;

/// The text of a string operand, in ASCII or in UTF-16 form.
///
/// The form decides how the text is written, and texts of different forms are never equal. A text
/// that is given takes the ASCII form when it has only 7-bit characters; one that is read keeps the
/// form it had in the stream, where the ASCII form may hold any byte. Bytes count as ISO 8859-1.
class WT_Text_String {
public:
    /// Of a quoted or bare operand, with the byte that ends it.
    static constexpr std::size_t kMaxOperandBytes = 65'536;

    WT_Text_String() = default;
    WT_Text_String(std::string_view bytes) { set(bytes); }
    WT_Text_String(std::u16string_view units) { set(units); }

    /// Null gives the empty string.
    WT_Text_String(const char* bytes) : WT_Text_String(std::string_view(bytes ? bytes : "")) {}
    WT_Text_String(const char16_t* units);

    void set(std::string_view bytes);
    void set(std::u16string_view units);

    std::size_t length() const { return units_.size(); }
    bool is_empty() const { return units_.empty(); }

    /// False for the empty string.
    bool is_ascii() const { return form_ == Form::Ascii; }

    /// The bytes of the ASCII form; nothing in the other.
    std::string ascii() const;
    const std::u16string& unicode() const { return units_; }

    /// Whether the text, written a byte to a character, reads back under that limit.
    bool fits_quoted(std::size_t max_bytes = kMaxOperandBytes) const;

    /// Whether `serialize` can write the text so that it reads back and is passed over whole. A
    /// text too long to quote is counted, and a count cannot carry one that a skip would misread.
    bool is_writable() const;

    /// Only 'A' to 'Z' have a case.
    bool equals(const WT_Text_String& other, bool case_sensitive) const;
    bool equals_no_case(const WT_Text_String& other) const { return equals(other, false); }
    bool operator==(const WT_Text_String&) const = default;

    /// Some order, for an index.
    auto operator<=>(const WT_Text_String&) const = default;  // NOLINT(modernize-use-nullptr)

    /// A text that is not writable is `Not_Supported`, and nothing is written.
    WT_Result serialize(WT_Stream_File& file, bool force_quotes = false) const;

    /// Reads a bare, quoted, hexadecimal or counted operand, resumably.
    WT_Result materialize(WT_Stream_File& file);

private:
    enum class Form : std::uint8_t { Empty, Ascii, Utf16 };

    /// Whether the quoted or the hexadecimal form reads back.
    bool fits_spelled() const;

    WT_Result read_counted(WT_Stream_File& file);
    WT_Result set_from_hex(std::string_view digits);

    std::u16string units_;
    Form form_ = Form::Empty;
};

/// The number of units before the NUL; 0 for null.
std::size_t wide_length(const char16_t* units);

/// 0 for a byte that is not a hexadecimal digit.
constexpr int hex_digit_value(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return 0;
}

bool is_7bit(std::u16string_view units);

/// The low byte of each unit, and each byte as a unit.
std::string narrow_copy(std::u16string_view units);
std::u16string widen_copy(std::string_view bytes);
