/*
 * Encodes operand values as binary or ASCII and sends them through `write`, which compresses them
 * or passes them on to the stream's write callback. The compressor is created at the first write
 * that needs it and dropped when compression stops. Numbers are formatted in a small local buffer,
 * and strings are quoted, escaped or counted so that the reader finds where they end.
 */
#include "w2d/stream/operand_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "w2d/stream/stream_file.h"

namespace {

// Room for the longest 32-bit integer, "-2147483648"; the 16-bit width below likewise fits
// "-32768".
constexpr std::size_t kPaddedWidth = 11;
constexpr std::size_t kPaddedInt16Width = 6;
constexpr int kPrecision = 11;
constexpr int kPaddedPrecision = 6;
constexpr std::size_t kHexBytesPerLine = 30;

/// The digits of a number, as `std::to_chars` gives them.
class Digits {
public:
    // Takes an integer alone, or a double with its format and precision. The buffer is ample: a
    // 64-bit integer needs at most 20 characters, and a double at 11 significant digits 18.
    template <class... Arguments>
    explicit Digits(Arguments... arguments) {
        size_ = static_cast<std::size_t>(
            std::to_chars(text_.begin(), text_.end(), arguments...).ptr - text_.data());
    }

    // The view points into this object, so a temporary serves only within the expression that
    // makes it.
    operator std::string_view() const { return {text_.data(), size_}; }

private:
    std::array<char, 32> text_{};
    std::size_t size_ = 0;
};

template <class Char>
std::basic_string_view<Char> up_to_nul(std::basic_string_view<Char> text) {
    return text.substr(0, text.find(Char{}));
}

// An empty text would leave nothing to read, and a leading '"' would be taken for an opening
// quote. The other characters would end a bare word, be refused in it or act as an escape.
bool needs_quotes(std::string_view text) {
    return text.empty() || text.front() == '"' ||
           text.find_first_of(" \t\r\n(){}\\'") != std::string_view::npos;
}

}  // namespace

// Whoever skips an operand takes a counted string for a binary block if a '}' stands where that
// block would end, and refuses a count of 0.
bool WT_Operand_Writer::can_be_counted(std::u16string_view text) {
    text = up_to_nul(text);
    // For 3 units this is byte 2 of 6, the one `pass_binary_block` peeks at. The text "a}b" is
    // refused, as its bytes begin 61 00 7D in hexadecimal.
    return !text.empty() && std::as_bytes(std::span(text))[text.size() - 1] != std::byte{'}'};
}

bool all_finite(std::span<const double> values) {
    return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
}

// The option is looked at on each write, so turning it off ends the block before any plain bytes
// follow. `start_compression` may succeed without making a compressor, and the bytes then go out
// plain.
WT_Result WT_Operand_Writer::write(WT_Bytes bytes) {
    return reporting_out_of_memory([&]() -> WT_Result {
        if (!file_.options().compress_output) {
            WT_TRY(stop_compression());
        } else if (!compressor_) {
            WT_TRY(start_compression());
        }
        return compressor_ ? compressor_->compress(bytes) : write_raw(bytes);
    });
}

WT_Result WT_Operand_Writer::write_raw(WT_Bytes bytes) {
    return bytes.empty() ? WT_Result() : file_.stream_callbacks().write(file_, bytes);
}

WT_Result WT_Operand_Writer::start_compression() {
    // What the oldest readers take as compressed data is not what the compressor makes.
    if (file_.target_version() < WT_Version::kPrimedLegacyCompression) return WT_Result::Ok;

    // What must precede the marker is written through here too, and may begin the block itself.
    WT_TRY(file_.write_preamble());
    if (compressor_) return WT_Result::Ok;

    auto compressor = make_compressor(file_);
    WT_TRY(compressor->start());
    // Stored only after a successful start, so a failure leaves no half-started compressor behind.
    compressor_ = std::move(compressor);
    return WT_Result::Ok;
}

WT_Result WT_Operand_Writer::stop_compression() {
    // Moved out of the member first, so the compressor is gone afterwards even if stopping it
    // fails.
    const std::unique_ptr<WT_Compressor> compressor = std::move(compressor_);
    return compressor && compressor->is_compression_started() ? compressor->stop() : WT_Result();
}

WT_Result WT_Operand_Writer::write_binary_opcode(WT_Extended_Binary_Opcode opcode,
                                                 std::size_t data_size) {
    // The size covers more than the data: the reader looks for the '}' at the last byte it counts.
    const std::size_t size = data_size + WT_Opcode::kBinaryFrameSize;
    if (!std::in_range<std::int32_t>(size)) return WT_Result::Not_Supported;
    return write_binary('{', static_cast<std::int32_t>(size), opcode);
}

WT_Result WT_Operand_Writer::write_rgba(WT_Packed_Color color) {
    // Streams up to 00.32 store blue first.
    if (file_.target_version() < WT_Version::kRedFirstColors) {
        return write_binary(color.blue(), color.green(), color.red(), color.alpha());
    }
    return write_binary(color.red(), color.green(), color.blue(), color.alpha());
}

// 255 takes one byte, while 300 becomes a zero byte and then 44 in 16 bits.
WT_Result WT_Operand_Writer::write_count(std::int32_t count) {
    if (count < kLeastLongCount) return write_byte(static_cast<std::uint8_t>(count));
    return write_binary(std::uint8_t{0}, static_cast<std::uint16_t>(count - kLeastLongCount));
}

// 64 bits hold every signed and unsigned 32-bit value, so one function serves both.
WT_Result WT_Operand_Writer::write_decimal(std::int64_t value) {
    return write(Digits(value));
}

// The general format turns to an exponent for large and small values, such as "1e+20", which
// `read_ascii_double` accepts with its sign.
WT_Result WT_Operand_Writer::write_ascii_double(double value) {
    return write(Digits(value, std::chars_format::general, kPrecision));
}

WT_Result WT_Operand_Writer::write_ascii_point(WT_Point32 point) {
    return write_ascii(point.x, ',', point.y);
}

WT_Result WT_Operand_Writer::write_ascii_points(std::span<const WT_Point32> points) {
    return write_separated(points, &WT_Operand_Writer::write_ascii_point);
}

WT_Result WT_Operand_Writer::write_ascii_rgba(WT_Packed_Color color) {
    return write_ascii(color.red(), ',', color.green(), ',', color.blue(), ',', color.alpha());
}

// Zeros go after a minus sign and blanks before it: -42 becomes "-0000000042" at width 11, or "
// -42" at width 6. A number wider than `width` is written whole.
WT_Result WT_Operand_Writer::write_padded(std::string_view number, std::size_t width,
                                          char padding) {
    const std::size_t missing = width - std::min(width, number.size());
    const std::size_t sign = padding == '0' && number.front() == '-' ? 1 : 0;
    return write(std::string(number).insert(sign, missing, padding));
}

WT_Result WT_Operand_Writer::write_padded_ascii_integer(std::int32_t value) {
    return write_padded(Digits(value), kPaddedWidth, '0');
}

WT_Result WT_Operand_Writer::write_padded_ascii_unsigned(std::uint32_t value) {
    return write_padded(Digits(value), kPaddedWidth, '0');
}

WT_Result WT_Operand_Writer::write_padded_ascii_int16(std::int16_t value) {
    return write_padded(Digits(value), kPaddedInt16Width, ' ');
}

WT_Result WT_Operand_Writer::write_padded_ascii_double(double value) {
    // Behind zeros, "inf" would read back as the number 0, with the letters left over. Behind
    // blanks it is refused.
    return write_padded(Digits(value, std::chars_format::general, kPaddedPrecision), kPaddedWidth,
                        std::isfinite(value) ? '0' : ' ');
}

WT_Result WT_Operand_Writer::write_padded_ascii_point(WT_Point32 point) {
    WT_TRY(write_padded_ascii_integer(point.x));
    WT_TRY(write(","));
    return write_padded_ascii_integer(point.y);
}

WT_Result WT_Operand_Writer::write_padded_ascii_points(std::span<const WT_Point32> points) {
    return write_separated(points, &WT_Operand_Writer::write_padded_ascii_point);
}

WT_Result WT_Operand_Writer::write_separated(
    std::span<const WT_Point32> points, WT_Result (WT_Operand_Writer::*write_one)(WT_Point32)) {
    for (const WT_Point32& point : points) {
        if (&point != points.data()) WT_TRY(write(" "));
        WT_TRY((this->*write_one)(point));
    }
    return WT_Result::Ok;
}

// The high digit comes first, as `read_hex_byte` expects: 63 gives "3F".
WT_Result WT_Operand_Writer::write_hex_byte(std::uint8_t byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return write_binary(kDigits[byte / 16], kDigits[byte % 16]);
}

WT_Result WT_Operand_Writer::write_hex_dump(WT_Bytes bytes) {
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // Breaks before bytes 0, 30, 60 and so on. A binary stream gets the tab without the line
        // break.
        if (index % kHexBytesPerLine == 0) WT_TRY(write_ascii(WT_Line_Break::Plain, '\t'));
        WT_TRY(write_hex_byte(bytes[index]));
    }
    return WT_Result::Ok;
}

WT_Result WT_Operand_Writer::write_line_break() {
    if (file_.options().binary_output) return WT_Result::Ok;

    WT_TRY(write("\r\n"));
    for (int blanks = 0; blanks < indent_level_; ++blanks) WT_TRY(write(" "));
    return WT_Result::Ok;
}

WT_Result WT_Operand_Writer::write_line_break_indented() {
    // Must be a named local, so that the deeper indent lasts until the line break is written.
    const auto deeper = indent(3);
    return write_line_break();
}

WT_Result WT_Operand_Writer::write_piece(WT_Line_Break line_break) {
    return line_break == WT_Line_Break::Plain ? write_line_break() : write_line_break_indented();
}

WT_Result WT_Operand_Writer::write_quoted_string(std::string_view text, bool force_quotes) {
    text = up_to_nul(text);
    if (!force_quotes && !needs_quotes(text)) return write(text);

    WT_TRY(write("'"));
    // Each round writes up to the next special character, escapes it and drops that part from
    // `text`. For "it's" it writes "it" and "\'", and leaves "s" for the last line.
    for (std::size_t special = 0;
         (special = text.find_first_of("\\'")) != std::string_view::npos;) {
        WT_TRY(write_ascii(text.substr(0, special), '\\', text[special]));
        text.remove_prefix(special + 1);
    }
    return write_ascii(text, '\'');
}

WT_Result WT_Operand_Writer::write_counted_string(std::u16string_view text) {
    if (!can_be_counted(text)) return WT_Result::Not_Supported;
    text = up_to_nul(text);
    // The count is in units of two bytes and leaves out the '}', unlike the size of a binary
    // block.
    WT_TRY(write_binary('{', static_cast<std::int32_t>(text.size())));
    WT_TRY(write_array<char16_t>(text));
    return write("}");
}

WT_Result WT_Operand_Writer::write_unicode_string(std::u16string_view text) {
    text = up_to_nul(text);
    // An empty text cannot be counted, so even a binary stream gets it as two double quotes.
    if (file_.options().binary_output && can_be_counted(text)) {
        return write_counted_string(text);
    }

    WT_TRY(write("\""));
    for (const char16_t unit : text) {
        // Four hex digits per unit, high byte first: 'A' becomes "0041".
        WT_TRY(write_hex_byte(static_cast<std::uint8_t>(unit >> 8)));
        WT_TRY(write_hex_byte(static_cast<std::uint8_t>(unit)));
    }
    return write("\"");
}
