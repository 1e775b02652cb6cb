/*
 * Decodes binary and ASCII operand values from a stream whose input may run out in the middle of
 * one. What has been gathered of a number, colour, string or skipped operand waits in `progress_`,
 * where stages and flags tell a repeated call which step comes next. Corrupt input clears that
 * state and a partial read keeps it, so a value once begun must be finished by the same call.
 * Larger values build on smaller ones: points and colours read integers, and a real number reads
 * its exponent as one.
 */
#include "w2d/stream/operand_reader.h"

#include <cstdlib>
#include <limits>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr bool is_digit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

// A value of 0 does not tell the digit '0' from a byte that is no digit, so '0' is tested by
// itself.
constexpr bool is_hex_digit(std::uint8_t byte) {
    return byte == '0' || hex_digit_value(byte) != 0;
}

constexpr bool is_decimal_separator(std::uint8_t byte) {
    return byte == '.' || byte == ',';
}

constexpr bool is_exponent_mark(std::uint8_t byte) {
    return byte == 'e' || byte == 'E';
}

// Squares its way through the bits of the exponent: for 5, binary 101, it multiplies 10 by 10,000.
// A power too large for a double becomes infinity, and its reciprocal 0.
double power_of_ten(std::int32_t exponent) {
    double power = 1;
    double square = 10;
    // Widened first, because the least 32-bit integer has no positive counterpart in 32 bits.
    for (auto bits = std::abs(std::int64_t{exponent}); bits != 0; bits >>= 1) {
        if (bits & 1) power *= square;
        square *= square;
    }
    return exponent < 0 ? 1 / power : power;
}

template <class Element>
WT_Result read_list(WT_Operand_Reader& reader, WT_Result (WT_Operand_Reader::*read_one)(Element&),
                    std::size_t count, std::vector<Element>& list) {
    // The list itself records the progress, so `count` is the size to reach and not the number to
    // add: with 2 elements present and a count of 5, three are read.
    while (list.size() < count) {
        Element element{};
        WT_TRY((reader.*read_one)(element));
        list.push_back(element);
    }
    return WT_Result::Ok;
}

// Reads into 32 bits first, so that 70,000 is refused for a `std::uint16_t` instead of being cut
// to 4,464. The digits have been consumed by then, whatever the verdict.
template <class Narrow>
WT_Result read_in_range(WT_Operand_Reader& reader, std::int32_t least, Narrow& value) {
    std::int32_t wide = 0;
    WT_TRY(reader.read_ascii_integer(wide));
    if (wide < least || wide > std::numeric_limits<Narrow>::max()) return WT_Result::Corrupt_Data;
    value = static_cast<Narrow>(wide);
    return WT_Result::Ok;
}

/// Forgets what a reader has gathered once its input turns out corrupt, so that the next read,
/// which is of something else, starts afresh.
template <class State>
WT_Result forgetting_if_corrupt(State& state, WT_Result result) {
    // The read has already run as the argument `result`, so its state can be cleared here.
    // `Partial_Read` passes through with the state kept for the next call.
    if (result == WT_Result::Corrupt_Data) state = {};
    return result;
}

}  // namespace

void WT_Operand_Reader::reset_reader() {
    reset_byte_reader();
    progress_ = {};
    paren_depth_ = 0;
}

WT_Result WT_Operand_Reader::read_count(std::int32_t& count) {
    std::uint8_t first = 0;
    // The first byte is only peeked at, because the long form reads it again together with its 16
    // bits. An excess of 44 gives 256 + 44 = 300.
    WT_TRY(peek_byte(first));
    if (first != 0) {
        skip(1);
        count = first;
        return WT_Result::Ok;
    }

    std::uint16_t excess = 0;
    WT_TRY(read_binary(first, excess));
    count = WT_Operand_Writer::kLeastLongCount + excess;
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_rgba(WT_Packed_Color& color) {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    WT_TRY(read_binary(red, green, blue, alpha));
    // Streams up to 00.32 store blue first.
    if (file().stream_version() < WT_Version::kRedFirstColors) std::swap(red, blue);
    color = {red, green, blue, alpha};
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_rgba_list(std::size_t count,
                                            std::vector<WT_Packed_Color>& colors) {
    return read_list(*this, &WT_Operand_Reader::read_rgba, count, colors);
}

WT_Result WT_Operand_Reader::skip_white_space() {
    std::uint8_t next = 0;
    return peek_past_white_space(next);
}

WT_Result WT_Operand_Reader::read_open_paren(bool allow_white_space) {
    if (allow_white_space) WT_TRY(skip_white_space());
    WT_TRY(expect_byte('('));
    // Counted only once the '(' has been read, so a call repeated after a partial read does not
    // count it twice.
    ++paren_depth_;
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::skip_past_matching_paren(std::int64_t depth,
                                                      std::vector<std::uint8_t>* passed) {
    return forgetting_if_corrupt(progress_.skip, skip_to_matching_paren(depth, passed));
}

// With `paren_depth_` at 2 and a `depth` of 1, an inner '(' raises it to 3, its ')' brings it back
// to 2, and the next ')' ends the walk at 1. That last ')' is consumed and appended too.
WT_Result WT_Operand_Reader::skip_to_matching_paren(std::int64_t depth,
                                                    std::vector<std::uint8_t>* passed) {
    Skip& state = progress_.skip;
    while (true) {
        // Set by a '{' in an earlier round and kept until the block is passed, so a resumed call
        // goes back into the block before it takes bytes for text again.
        if (state.in_block) WT_TRY(pass_binary_block(passed));

        std::uint8_t byte = 0;
        WT_TRY(read_byte(byte));
        if (passed) passed->push_back(byte);
        // The byte after a backslash stands for itself: it toggles no quotes, opens no block and
        // counts as no parenthesis.
        if (std::exchange(state.escaped, false)) continue;

        state.escaped = byte == '\\';
        if (byte == '\'') state.quoted = !state.quoted;
        if (state.quoted) continue;

        state.in_block = byte == '{';
        if (byte == '(') ++paren_depth_;
        // The flags are all clear at this return, since the ')' stood outside quotes and blocks,
        // so the next skip starts afresh without a reset.
        if (byte == ')' && --paren_depth_ <= depth) return WT_Result::Ok;
    }
}

// Passes over what follows a '{': the size field, the contents and the '}'. Whether it is a block
// or a counted string shows only at the byte where a block would end, hence the two steps.
WT_Result WT_Operand_Reader::pass_binary_block(std::vector<std::uint8_t>* passed) {
    Skip& state = progress_.skip;
    // Peeks at the whole stretch before it appends or skips, so a partial read adds nothing to
    // `passed` that a repeated call would add again.
    const auto pass = [&](std::size_t count) -> WT_Result {
        if (passed) {
            WT_Bytes bytes;
            WT_TRY(peek(count, bytes));
            passed->insert(passed->end(), bytes.begin(), bytes.end());
        }
        skip(count);
        return WT_Result::Ok;
    };

    if (state.block_size == 0) {
        WT_Bytes field;
        WT_TRY(peek(sizeof(std::int32_t), field));
        const auto size = from_little_endian<std::int32_t>(field.data());
        // A stored size of 0 would also be taken for a size field not yet read.
        if (size <= 0) return WT_Result::Corrupt_Data;
        state.block_size = static_cast<std::size_t>(size);
        // The field was only peeked at, so its 4 bytes are passed along with the contents, up to
        // just before the presumed '}'. A size of 10 gives 4 + 10 - 1 = 13.
        state.to_pass = field.size() + state.block_size - 1;
        state.block_end_due = true;
    }
    if (state.block_end_due) {
        WT_TRY(pass(state.to_pass));
        // Cleared before the next peek, so that a call resumed there does not pass the contents a
        // second time.
        state.to_pass = 0;

        // A counted string begins like a block, but counts units of two bytes and not its '}'.
        std::uint8_t last = 0;
        WT_TRY(peek_byte(last));
        // For a string of 3 units, 2 of its 6 bytes are already behind; the 4 left and the '}'
        // make 5, which is `block_size + 2`.
        state.to_pass = last == '}' ? 1 : state.block_size + 2;
        state.block_end_due = false;
    }
    WT_TRY(pass(state.to_pass));
    state = {};
    return WT_Result::Ok;
}

// A byte that is no sign is left unread and means positive. Nothing can fail after the skip, so
// callers move to their next stage at once and do not look for a sign twice.
WT_Result WT_Operand_Reader::read_sign(bool& negative) {
    std::uint8_t byte = 0;
    WT_TRY(peek_past_white_space(byte));
    negative = byte == '-';
    if (negative || byte == '+') skip(1);
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_digits(std::uint32_t& value) {
    Integer& integer = progress_.integer;
    std::uint8_t byte = 0;
    // White space may come only before the first digit. Without this stage, a call resumed between
    // "12" and " 3" would pass over the blank and read 123.
    if (integer.stage != Integer::Stage::Digits) {
        WT_TRY(peek_past_white_space(byte));
        if (!is_digit(byte)) {
            integer = {};
            return WT_Result::Corrupt_Data;
        }
        integer.stage = Integer::Stage::Digits;
    }
    while (true) {
        WT_TRY(peek_byte(byte));
        if (!is_digit(byte)) break;
        integer.magnitude = integer.magnitude * 10 + (byte - '0');
        skip(1);
    }
    // The negation is modulo 2^32: 5 becomes 4,294,967,291, which the cast in `read_ascii_integer`
    // turns into -5.
    value = integer.negative ? -integer.magnitude : integer.magnitude;
    integer = {};
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_integer(std::int32_t& value) {
    Integer& integer = progress_.integer;
    return forgetting_if_corrupt(integer, [&]() -> WT_Result {
        if (integer.stage == Integer::Stage::Sign) {
            WT_TRY(read_sign(integer.negative));
            integer.stage = Integer::Stage::First_Digit;
        }
        std::uint32_t wrapped = 0;
        WT_TRY(read_digits(wrapped));
        value = static_cast<std::int32_t>(wrapped);
        return WT_Result::Ok;
    }());
}

// Starts at the digits and takes no sign, so "-5" and "+5" are both `Corrupt_Data`.
WT_Result WT_Operand_Reader::read_ascii_unsigned(std::uint32_t& value) {
    return forgetting_if_corrupt(progress_.integer, read_digits(value));
}

WT_Result WT_Operand_Reader::read_ascii_uint16(std::uint16_t& value) {
    return read_in_range(*this, 0, value);
}

WT_Result WT_Operand_Reader::read_ascii_int16(std::int16_t& value) {
    return read_in_range(*this, -std::numeric_limits<std::int16_t>::max(), value);
}

// Adds each digit to `real` just before skipping it, so the two stay in step across partial reads.
// A second separator ends the number: "1.2.3" gives 1.2 and leaves ".3" unread.
WT_Result WT_Operand_Reader::read_mantissa(Real& real) {
    while (true) {
        std::uint8_t byte = 0;
        WT_TRY(peek_byte(byte));
        const bool whole = real.stage == Real::Stage::Whole;
        if (is_digit(byte) && whole) {
            real.magnitude = real.magnitude * 10 + (byte - '0');
        } else if (is_digit(byte)) {
            real.magnitude += (byte - '0') * real.place;
            real.place *= 0.1;
        } else if (is_decimal_separator(byte) && whole) {
            real.stage = Real::Stage::Fraction;
        } else {
            if (!is_exponent_mark(byte)) return WT_Result::Ok;
            real.stage = Real::Stage::Exponent;
            skip(1);
            return WT_Result::Ok;
        }
        skip(1);
    }
}

WT_Result WT_Operand_Reader::read_ascii_double(double& value) {
    return forgetting_if_corrupt(progress_.real, read_real(value));
}

// For "-1,5e2" the sign is noted, the mantissa becomes 1 and then 1.5, the exponent multiplies it
// by 100, and the result is -150. Each stage is recorded in `real`, so a resumed call enters at
// the right step.
WT_Result WT_Operand_Reader::read_real(double& value) {
    Real& real = progress_.real;
    if (real.stage == Real::Stage::Sign) {
        WT_TRY(read_sign(real.negative));
        real.stage = Real::Stage::First_Digit;
    }
    if (real.stage == Real::Stage::First_Digit) {
        std::uint8_t byte = 0;
        WT_TRY(peek_past_white_space(byte));
        // A separator may come first, so ".5" reads as 0.5.
        if (!is_digit(byte) && !is_decimal_separator(byte)) return WT_Result::Corrupt_Data;
        real.stage = Real::Stage::Whole;
    }
    if (real.stage != Real::Stage::Exponent) WT_TRY(read_mantissa(real));
    if (real.stage == Real::Stage::Exponent) {
        // The exponent mark is already consumed, so an integer must follow: "1e)" is
        // `Corrupt_Data`.
        std::int32_t exponent = 0;
        WT_TRY(read_ascii_integer(exponent));
        // Zero times an infinite power is not a number.
        if (real.magnitude != 0) real.magnitude *= power_of_ten(exponent);
    }
    value = real.negative ? -real.magnitude : real.magnitude;
    real = {};
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_point(WT_Point32& point) {
    Point& state = progress_.point;
    WT_TRY(forgetting_if_corrupt(
        state, state.sequence.run([&] { return read_ascii_integer(state.value.x); },
                                  [&] { return expect_byte(','); },
                                  [&] { return read_ascii_integer(state.value.y); })));
    point = state.value;
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_box(WT_Point32& first, WT_Point32& second) {
    // Kept apart from `progress_.point`, which `read_ascii_point` uses meanwhile. The first corner
    // waits here until the second is complete; `second` can be filled directly, as reading it is
    // the last step.
    Point& state = progress_.box;
    WT_TRY(forgetting_if_corrupt(state,
                                 state.sequence.run([&] { return read_ascii_point(state.value); },
                                                    [&] { return read_ascii_point(second); })));
    first = state.value;
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_points(std::size_t count, std::vector<WT_Point32>& points) {
    return read_list(*this, &WT_Operand_Reader::read_ascii_point, count, points);
}

// The byte after the first number decides the form: "12,0,0,255" is four channels, while "12"
// without a comma is index 12 if allowed. A comma missing later, as in "1,2", is `Corrupt_Data`.
WT_Result WT_Operand_Reader::read_color_channels(bool allow_index, std::int32_t& index) {
    Color& state = progress_.color;
    for (; state.done < state.channels.size(); ++state.done) {
        // If the input ran out before the separator, the number is already in `state.number` and
        // must not be read again.
        if (!state.separator_due) WT_TRY(read_ascii_integer(state.number));
        state.separator_due = state.done + 1 < state.channels.size();
        if (state.separator_due) {
            std::uint8_t byte = 0;
            WT_TRY(peek_byte(byte));
            if (byte != ',') {
                index = state.number;
                const bool is_index = allow_index && state.done == 0 && index >= 0;
                return is_index ? WT_Result::Ok : WT_Result::Corrupt_Data;
            }
            skip(1);
            state.separator_due = false;
        }
        if (!std::in_range<std::uint8_t>(state.number)) return WT_Result::Corrupt_Data;
        state.channels[state.done] = static_cast<std::uint8_t>(state.number);
    }
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_color(WT_Color& color, bool allow_index) {
    std::int32_t index = WT_Color::kNoIndex;
    const WT_Result result = read_color_channels(allow_index, index);
    if (result != WT_Result::Ok && result != WT_Result::Corrupt_Data) return result;

    // Taken out and cleared before `result` is checked, because both success and corrupt input end
    // this colour. A partial read has returned above with the state intact.
    const auto [red, green, blue, alpha] = std::exchange(progress_.color, {}).channels;
    WT_TRY(result);
    const WT_Color_Map& map = file().current_attribute_state().color_map();
    // Indexes start at 0, so a map of 4 colours admits 0 to 3.
    if (index >= map.size()) return WT_Result::Corrupt_Data;
    color =
        index == WT_Color::kNoIndex ? WT_Color({red, green, blue, alpha}) : WT_Color(index, map);
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_rgba(WT_Packed_Color& color) {
    WT_Color read_color;
    WT_TRY(read_ascii_color(read_color, false));
    color = read_color.rgba();
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_ascii_rgba_list(std::size_t count,
                                                  std::vector<WT_Packed_Color>& colors) {
    return read_list(*this, &WT_Operand_Reader::read_ascii_rgba, count, colors);
}

// Both digits are read together, so white space may stand between pairs but not within one. "3F"
// gives 3 * 16 + 15 = 63.
WT_Result WT_Operand_Reader::read_hex_byte(std::uint8_t& byte) {
    std::uint8_t high = 0, low = 0;
    WT_TRY(skip_white_space());
    WT_TRY(read_binary(high, low));
    if (!is_hex_digit(high) || !is_hex_digit(low)) return WT_Result::Corrupt_Data;
    byte = static_cast<std::uint8_t>(hex_digit_value(high) * 16 + hex_digit_value(low));
    return WT_Result::Ok;
}

WT_Result WT_Operand_Reader::read_hex_bytes(std::size_t count, std::vector<std::uint8_t>& bytes) {
    return read_list(*this, &WT_Operand_Reader::read_hex_byte, count, bytes);
}

WT_Result WT_Operand_Reader::read_quoted_string(std::string& text, std::size_t max_bytes,
                                                bool allow_open_paren) {
    return forgetting_if_corrupt(progress_.string, read_string(text, max_bytes, allow_open_paren));
}

// Gathers the text in `progress_.string`, where a `quote` of 0 marks a bare word. A backslash is
// held back as `escaped`, and the byte after it is added whatever it is.
WT_Result WT_Operand_Reader::read_string(std::string& text, std::size_t max_bytes,
                                         bool allow_open_paren) {
    String& state = progress_.string;
    std::uint8_t byte = 0;
    if (!state.begun) {
        WT_TRY(peek_past_white_space(byte));
        state.begun = true;
        if (byte == '\'' || byte == '"') WT_TRY(read_byte(state.quote));
    }

    while (true) {
        WT_TRY(peek_byte(byte));
        const bool bare = state.quote == 0 && !state.escaped;
        const bool misplaced = byte == '\'' || byte == '{' ||
                               (byte == '(' && !(allow_open_paren && state.text.empty()));
        // Checked before the end of the text is recognised, so with a `max_bytes` of 4 at most 3
        // bytes can be read.
        if (state.text.size() >= max_bytes || (bare && misplaced)) return WT_Result::Corrupt_Data;
        // The byte that ends a bare word is left unread, as a ')' there still has to be counted by
        // whoever reads it. A closing quote is consumed below.
        if (bare && (byte == ')' || (is_white_space(byte) && byte != '\0'))) break;

        skip(1);
        if (!bare && !state.escaped && byte == state.quote) break;
        state.escaped = !state.escaped && byte == '\\';
        if (!state.escaped) state.text.push_back(static_cast<char>(byte));
    }
    text = std::exchange(state, {}).text;
    return WT_Result::Ok;
}
