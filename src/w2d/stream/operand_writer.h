#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "w2d/compression/compressor.h"
#include "w2d/stream/bytes.h"
#include "w2d/stream/opcodes.h"
#include "w2d/stream/packed_color.h"
#include "w2d/stream/result.h"
#include "w2d/stream/stream_options.h"

class WT_Text_String;

/// A line break among the pieces of `write_ascii`. A binary stream has none.
enum class WT_Line_Break { Plain, Indented };

/// A text in apostrophes, whether it needs them or not, among the pieces of `write_ascii`.
struct WT_Quoted {
    std::string_view text;
};

/// Whether these numbers read back: infinities and NaN have no ASCII form.
bool all_finite(std::span<const double> values);

/// Writes the values that operands are made of, compressing them when the options say so.
///
/// Apart from line breaks and UTF-16 strings, each writes the same bytes into a binary stream as
/// into an ASCII one, and the same in every locale.
class WT_Operand_Writer {
public:
    static constexpr std::int32_t kLeastLongCount = 256;
    static constexpr std::int32_t kMaxCount = kLeastLongCount + 0xFFFF;

    WT_Operand_Writer(const WT_Operand_Writer&) = delete;
    WT_Operand_Writer& operator=(const WT_Operand_Writer&) = delete;

    WT_Result write(WT_Bytes bytes);
    WT_Result write(std::string_view text) { return write(as_bytes(text)); }

    /// Writes each value in its own width: `write_binary(SBBO_SET_LINE_WEIGHT, weight_)`.
    template <WT_Binary_Value... Values>
    WT_Result write_binary(Values... values) {
        std::array<std::uint8_t, (sizeof(Values) + ...)> bytes;
        std::size_t at = 0;
        ((to_little_endian(values, bytes.data() + at), at += sizeof(Values)), ...);
        return write(bytes);
    }

    template <WT_Binary_Value Value>
    WT_Result write_array(std::span<const Value> values) {
        return write({reinterpret_cast<const std::uint8_t*>(values.data()), values.size_bytes()});
    }

    /// The '{', size and number that open an extended binary object with `data_size` bytes of data.
    /// More than the size field holds is `Not_Supported`.
    WT_Result write_binary_opcode(WT_Extended_Binary_Opcode opcode, std::size_t data_size);

    /// A whole extended binary object whose data is these values.
    template <WT_Binary_Value... Values>
    WT_Result write_binary_object(WT_Extended_Binary_Opcode opcode, Values... values) {
        WT_TRY(write_binary_opcode(opcode, (sizeof(Values) + ... + 0)));
        return write_binary(values..., '}');
    }

    WT_Result write_byte(std::uint8_t value) { return write_binary(value); }
    WT_Result write_int16(std::int16_t value) { return write_binary(value); }
    WT_Result write_int32(std::int32_t value) { return write_binary(value); }
    WT_Result write_int32_array(std::span<const std::int32_t> values) {
        return write_array(values);
    }
    WT_Result write_points(std::span<const WT_Point32> points) { return write_array(points); }
    WT_Result write_rgba(WT_Packed_Color color);

    /// Only a count of 1 to `kMaxCount` reads back.
    WT_Result write_count(std::int32_t count);

    /// Writes each piece in its ASCII form, up to the first failure:
    ///
    ///     file.write_ascii(WT_Line_Break::Plain, EXAO_SET_LAYER, ' ', number_, ' ', name_, ')')
    ///
    /// A `char`, a single-byte opcode and a text stand as they are, any other integer in decimal, a
    /// `WT_Text_String` in quotes only if it needs them. A `WT_Text_String` that cannot be written
    /// makes it `Not_Supported` before the first piece.
    template <class... Pieces>
    WT_Result write_ascii(const Pieces&... pieces) {
        if (!(can_write_piece(pieces) && ...)) return WT_Result::Not_Supported;
        WT_Result result;
        (void)(((result = write_piece(pieces)) == WT_Result::Ok) && ...);
        return result;
    }

    WT_Result write_ascii_integer(std::int32_t value) { return write_decimal(value); }
    WT_Result write_ascii_unsigned(std::uint32_t value) { return write_decimal(value); }
    WT_Result write_ascii_int16(std::int16_t value) { return write_decimal(value); }
    WT_Result write_ascii_uint16(std::uint16_t value) { return write_decimal(value); }

    /// With up to 11 significant digits.
    WT_Result write_ascii_double(double value);
    WT_Result write_ascii_point(WT_Point32 point);
    WT_Result write_ascii_points(std::span<const WT_Point32> points);
    WT_Result write_ascii_rgba(WT_Packed_Color color);

    // The padded forms keep their length when a value is later overwritten: zeros to 11 places,
    // and for 16 bits blanks to 6.
    WT_Result write_padded_ascii_integer(std::int32_t value);
    WT_Result write_padded_ascii_unsigned(std::uint32_t value);
    WT_Result write_padded_ascii_int16(std::int16_t value);
    WT_Result write_padded_ascii_double(double value);
    WT_Result write_padded_ascii_point(WT_Point32 point);
    WT_Result write_padded_ascii_points(std::span<const WT_Point32> points);

    WT_Result write_hex_byte(std::uint8_t byte);

    /// Thirty bytes to a line, each line begun with a line break and a tab.
    WT_Result write_hex_dump(WT_Bytes bytes);

    WT_Result write_line_break();
    WT_Result write_line_break_indented();

    /// The blanks after each line break.
    int indent_level() const { return indent_level_; }

    /// Indents further for as long as the result lives.
    WT_Scoped_Setting<int> indent(int blanks) { return {indent_level_, indent_level_ + blanks}; }

    // All end the text at its first NUL. In a binary stream UTF-16 is counted, unless a skip of
    // the operand would then go astray.
    WT_Result write_quoted_string(std::string_view text, bool force_quotes = false);
    WT_Result write_unicode_string(std::u16string_view text);

    /// Refuses (`Not_Supported`, nothing written) a text that `can_be_counted` does not admit.
    WT_Result write_counted_string(std::u16string_view text);

    /// Whether a skip passes over the text in its counted form, and not to some other place.
    static bool can_be_counted(std::u16string_view text);

    /// Straight to the write callback, for compressors.
    WT_Result write_raw(WT_Bytes bytes);

    /// Ends the compressed block being written, if there is one.
    WT_Result stop_compression();

protected:
    explicit WT_Operand_Writer(WT_Stream_File& file) : file_(file) {}
    ~WT_Operand_Writer() = default;

private:
    WT_Result start_compression();
    WT_Result write_decimal(std::int64_t value);
    WT_Result write_padded(std::string_view number, std::size_t width, char padding);
    WT_Result write_separated(std::span<const WT_Point32> points,
                              WT_Result (WT_Operand_Writer::*write_one)(WT_Point32));

    WT_Result write_piece(std::string_view text) { return write(text); }
    WT_Result write_piece(char character) { return write_binary(character); }
    WT_Result write_piece(WT_Single_Byte_Opcode opcode) { return write_binary(opcode); }
    WT_Result write_piece(std::integral auto value) {
        return write_decimal(static_cast<std::int64_t>(value));
    }
    WT_Result write_piece(double value) { return write_ascii_double(value); }
    WT_Result write_piece(WT_Point32 point) { return write_ascii_point(point); }
    WT_Result write_piece(WT_Packed_Color color) { return write_ascii_rgba(color); }
    WT_Result write_piece(WT_Quoted quoted) { return write_quoted_string(quoted.text, true); }
    WT_Result write_piece(WT_Line_Break line_break);
    WT_Result write_piece(const std::same_as<WT_Text_String> auto& text) {
        return text.serialize(file_);
    }

    static bool can_write_piece(const auto&) { return true; }
    static bool can_write_piece(const std::same_as<WT_Text_String> auto& text) {
        return text.is_writable();
    }

    WT_Stream_File& file_;
    std::unique_ptr<WT_Compressor> compressor_;
    int indent_level_ = 0;
};
