#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "w2d/stream/byte_reader.h"
#include "w2d/stream/geometry.h"
#include "w2d/stream/packed_color.h"
#include "w2d/stream/sequence.h"

class WT_Color;

/// Reads the values that operands are made of.
///
/// Every reader is resumable: after `Partial_Read` the same call goes on where it stopped, and
/// only success changes the value it was given. The list readers append to their list as elements
/// arrive, and go on from its size. The ASCII readers pass over white space before each number.
class WT_Operand_Reader : public WT_Byte_Reader {
public:
    WT_Result read_byte(std::uint8_t& value) { return read_binary(value); }
    WT_Result read_int16(std::int16_t& value) { return read_binary(value); }
    WT_Result read_int32(std::int32_t& value) { return read_binary(value); }
    WT_Result read_int16_array(std::size_t count, std::vector<std::int16_t>& values) {
        return read_array(count, values);
    }
    WT_Result read_int32_array(std::size_t count, std::vector<std::int32_t>& values) {
        return read_array(count, values);
    }
    WT_Result read_points(std::size_t count, std::vector<WT_Point32>& points) {
        return read_array(count, points);
    }

    /// A count of 1 to 65,791: one byte, or a zero byte and the excess over 256 in 16 bits.
    WT_Result read_count(std::int32_t& count);

    WT_Result read_rgba(WT_Packed_Color& color);
    WT_Result read_rgba_list(std::size_t count, std::vector<WT_Packed_Color>& colors);

    WT_Result skip_white_space();

    /// `skip_white_space` that shows the byte it stopped at.
    WT_Result peek_past_white_space(std::uint8_t& byte) {
        WT_TRY(peek_byte(byte));
        while (is_white_space(byte)) {
            skip(1);
            WT_TRY(peek_byte(byte));
        }
        return WT_Result::Ok;
    }

    /// Passes over everything up to the ')' that brings the depth down to `depth`, heeding
    /// apostrophes, backslashes and binary blocks. Appends what it passes to `passed`, if given.
    WT_Result skip_past_matching_paren(std::int64_t depth,
                                       std::vector<std::uint8_t>* passed = nullptr);

    /// The number of '(' read and not yet closed. Whoever reads one by hand keeps it right.
    std::int64_t paren_depth() const { return paren_depth_; }
    void set_paren_depth(std::int64_t depth) { paren_depth_ = depth; }

    /// Reads a '(' that is no opcode's, and counts it. Any other byte is `Corrupt_Data`.
    WT_Result read_open_paren(bool allow_white_space = true);

    /// Too many digits wrap around.
    WT_Result read_ascii_integer(std::int32_t& value);
    WT_Result read_ascii_unsigned(std::uint32_t& value);

    /// A value out of range, and -32,768, is `Corrupt_Data`.
    WT_Result read_ascii_uint16(std::uint16_t& value);
    WT_Result read_ascii_int16(std::int16_t& value);

    /// Takes '.' or ',' as the decimal separator.
    WT_Result read_ascii_double(double& value);

    /// Two integers with a ',' right after the first.
    WT_Result read_ascii_point(WT_Point32& point);
    WT_Result read_ascii_box(WT_Point32& first, WT_Point32& second);
    WT_Result read_ascii_points(std::size_t count, std::vector<WT_Point32>& points);

    /// Four channels or, if allowed, an index into the current colour map.
    WT_Result read_ascii_color(WT_Color& color, bool allow_index);
    WT_Result read_ascii_rgba(WT_Packed_Color& color);
    WT_Result read_ascii_rgba_list(std::size_t count, std::vector<WT_Packed_Color>& colors);

    WT_Result read_hex_byte(std::uint8_t& byte);
    WT_Result read_hex_bytes(std::size_t count, std::vector<std::uint8_t>& bytes);

    /// A text between apostrophes or double quotes, or a bare word up to white space or ')'; in
    /// both a backslash escapes a byte. `max_bytes` counts the byte that ends the text too.
    WT_Result read_quoted_string(std::string& text, std::size_t max_bytes,
                                 bool allow_open_paren = false);

    /// The first byte of the next string. While one is being read, its quote, or 0 if it is bare.
    WT_Result peek_string_delimiter(std::uint8_t& delimiter) {
        delimiter = progress_.string.quote;
        return progress_.string.begun ? WT_Result() : peek_past_white_space(delimiter);
    }

protected:
    using WT_Byte_Reader::WT_Byte_Reader;
    ~WT_Operand_Reader() = default;

    /// Forgets everything that was read ahead or begun, as is due after moving in the stream.
    void reset_reader();

private:
    struct Integer {
        enum class Stage { Sign, First_Digit, Digits } stage = Stage::Sign;
        bool negative = false;
        std::uint32_t magnitude = 0;
    };

    struct Real {
        enum class Stage { Sign, First_Digit, Whole, Fraction, Exponent } stage = Stage::Sign;
        bool negative = false;
        double magnitude = 0;
        double place = 0.1;
    };

    struct Point {
        WT_Sequence sequence;
        WT_Point32 value;
    };

    struct Color {
        std::array<std::uint8_t, 4> channels{};
        std::size_t done = 0;
        bool separator_due = false;
        std::int32_t number = 0;
    };

    struct String {
        std::string text;
        std::uint8_t quote = 0;
        bool begun = false;
        bool escaped = false;
    };

    struct Skip {
        bool quoted = false;
        bool escaped = false;
        bool in_block = false;
        bool block_end_due = false;
        std::size_t block_size = 0;
        std::size_t to_pass = 0;
    };

    /// How far each reader has come. A value of each is what a reader starts from.
    struct Progress {
        Integer integer;
        Real real;
        Point point;
        Point box;
        Color color;
        String string;
        Skip skip;
    };

    WT_Result read_sign(bool& negative);
    WT_Result read_digits(std::uint32_t& value);
    WT_Result read_real(double& value);
    WT_Result read_mantissa(Real& real);
    WT_Result read_string(std::string& text, std::size_t max_bytes, bool allow_open_paren);
    WT_Result skip_to_matching_paren(std::int64_t depth, std::vector<std::uint8_t>* passed);
    WT_Result read_color_channels(bool allow_index, std::int32_t& index);
    WT_Result pass_binary_block(std::vector<std::uint8_t>* passed);

    Progress progress_;
    std::int64_t paren_depth_ = 0;
};
