/*
 * Reads, compares and writes hatch patterns: a number that may be followed by two dimensions and a
 * list of lines, where a line has five numbers and any count of dashes. The base class reads the
 * number and the dimensions, then hands over to the ASCII or the binary definition reader, and
 * both of them fill the list through read_lines. Partly read values stay in members, so that a
 * read that returned early can go on where it stopped. For writing, the has-form methods must be
 * asked first, since the binary writer converts without checking ranges.
 */
#include "w2d/attributes/user_hatch_pattern.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "w2d/stream/stream_file.h"

namespace {

using Line = WT_User_Hatch_Pattern::Line;
using Fixed_Point = std::int32_t;

// Five numbers of 4 bytes make 20 bytes, and the dash count brings the head of a line to 24. A
// line with 3 dashes thus takes 24 + 12 = 36 bytes.
constexpr std::size_t kNumbersSize =
    std::tuple_size_v<decltype(Line::numbers)> * sizeof(Fixed_Point);

/// The numbers and the dash count.
constexpr std::size_t kLineHeadSize = kNumbersSize + sizeof(std::int32_t);

constexpr std::size_t binary_line_size(std::size_t dash_count) {
    return kLineHeadSize + dash_count * sizeof(Fixed_Point);
}

// Multiplied by 65,536, the value must fit 32 signed bits, so -32,768 is accepted and 32,768 is
// not. A value of 32,767.9995 passes the second test but becomes 32,768 in single precision, which
// the third refuses. NaN fails the first comparison, and the range tests come before the cast, so
// that it never gets a value too large for a float.
bool fits_fixed_point(double value) {
    // The value is rounded to single precision first, which may carry it up to the limit.
    constexpr float kLimit = 32'768;
    return value >= -kLimit && value < kLimit && static_cast<float>(value) < kLimit;
}

// The byte that ends the white space is left in the stream, for the next step to read as part of a
// value or to expect as a parenthesis.
WT_Result peek_other_than_close(WT_Stream_File& file, bool& other) {
    std::uint8_t next = 0;
    WT_TRY(file.peek_past_white_space(next));
    other = next != ')';
    return WT_Result::Ok;
}

}  // namespace

// The number of lines is not limited here; can_write_with refuses a pattern that has more than
// kMaxLines.
void WT_User_Hatch_Pattern::add_line(Line line) {
    lines_.push_back(std::make_shared<const Line>(std::move(line)));
}

// The order of the lines counts. Comparing the pointers first spares a look into lines that copies
// of one pattern share.
bool WT_User_Hatch_Pattern::same_as(const WT_User_Hatch_Pattern& other) const {
    const auto same_line = [](const auto& left, const auto& right) {
        return left == right || *left == *right;
    };
    return pattern_number() == other.pattern_number() && dimensions_ == other.dimensions_ &&
           std::ranges::equal(lines_, other.lines_, same_line);
}

WT_Result WT_User_Hatch_Pattern::peek_definition(WT_Stream_File& file, bool& follows) const {
    return peek_other_than_close(file, follows);
}

template <class Read_Line>
WT_Result WT_User_Hatch_Pattern::read_lines(Read_Line read_line) {
    // This runs again when a read is resumed, which does no harm, since the dimensions read before
    // stay the same.
    dimensions_ = dimensions_read();
    // The size of the list is itself the progress, so it must be empty when a definition begins. A
    // count of 0 leaves it empty.
    while (lines_.size() < line_count_) {
        WT_TRY(read_line());
        // Leaves an empty line behind, because the dash reader counts the dashes already in line_
        // to know how many are missing.
        add_line(std::exchange(line_, {}));
    }
    return WT_Result::Ok;
}

WT_Result WT_User_Hatch_Pattern::read_ascii_definition(WT_Stream_File& file) {
    return definition_fields_.run(
        [&] { return file.read_ascii_uint16(line_count_); },
        [&] { return read_lines([&] { return read_ascii_line(file); }); });
}

WT_Result WT_User_Hatch_Pattern::read_ascii_line(WT_Stream_File& file) {
    // "(0 0 45 8)" sets the first four numbers and leaves the fifth 0. "(0 0 45 8 1 2 3 4)" also
    // sets the fifth to 1, takes 2 as the dash count, and reads the dashes 3 and 4.
    return line_fields_.run([&] { return expect_next(file, '('); },
                            [&] { return file.read_ascii_double(line_.numbers[0]); },
                            [&] { return file.read_ascii_double(line_.numbers[1]); },
                            [&] { return file.read_ascii_double(line_.numbers[2]); },
                            [&] { return file.read_ascii_double(line_.numbers[3]); },
                            [&] { return peek_other_than_close(file, dashes_follow_); },
                            [&] { return dashes_follow_ ? read_ascii_dashes(file) : WT_Result(); },
                            [&] { return expect_next(file, ')'); });
}

WT_Result WT_User_Hatch_Pattern::read_ascii_dashes(WT_Stream_File& file) {
    const auto read_values = [&]() -> WT_Result {
        if (dash_count_ == 0) return WT_Result::Corrupt_Data;
        // Each dash is stored as soon as it is read, so a resumed call asks only for the rest.
        // Nothing is reserved from the count, which the stream could set to any size.
        while (line_.dashes.size() < dash_count_) {
            double dash = 0;
            WT_TRY(file.read_ascii_double(dash));
            line_.dashes.push_back(dash);
        }
        return WT_Result::Ok;
    };
    return dash_fields_.run([&] { return file.read_ascii_double(line_.numbers.back()); },
                            [&] { return file.read_ascii_unsigned(dash_count_); }, read_values);
}

WT_Result WT_User_Hatch_Pattern::read_binary_definition(WT_Stream_File& file, std::size_t size) {
    if (size < sizeof line_count_) return WT_Result::Corrupt_Data;

    // The size is that of the line count and the lines together. It is set in the same step as the
    // count, so that resuming among the lines does not undo what read_binary_line has subtracted.
    const auto read_line_count = [&] {
        bytes_left_ = size - sizeof line_count_;
        return file.read_binary(line_count_);
    };
    return definition_fields_.run(
        read_line_count, [&] { return read_lines([&] { return read_binary_line(file); }); });
}

WT_Result WT_User_Hatch_Pattern::read_binary_line(WT_Stream_File& file) {
    if (bytes_left_ < kLineHeadSize) return WT_Result::Corrupt_Data;

    // A negative count is taken for one that no size field has room for.
    WT_Bytes bytes;
    // The head is only peeked at, because the dash count in it tells how long the line is. The
    // line is then taken in one piece, and bytes_left_ changes only after that has succeeded.
    WT_TRY(file.peek(kLineHeadSize, bytes));
    const auto dash_count = from_little_endian<std::uint32_t>(&bytes[kNumbersSize]);
    // Dividing the room instead of multiplying the count keeps a huge count from overflowing. With
    // 40 bytes left, (40 - 24) / 4 allows 4 dashes. The check above keeps the subtraction from
    // wrapping.
    if (dash_count > (bytes_left_ - kLineHeadSize) / sizeof(Fixed_Point)) {
        return WT_Result::Corrupt_Data;
    }
    WT_TRY(file.read_view(binary_line_size(dash_count), bytes));
    bytes_left_ -= bytes.size();

    // Fills as many values as the span has, so the dashes must be resized beforehand. A stored
    // 98,304 becomes 98,304 / 65,536 = 1.5.
    const auto decode = [](WT_Bytes from, std::span<double> values) {
        for (double& value : values) {
            value = from_little_endian<Fixed_Point>(from.data()) / kFixedPointOne;
            from = from.subspan(sizeof(Fixed_Point));
        }
    };
    line_.dashes.resize(dash_count);
    decode(bytes, line_.numbers);
    decode(bytes.subspan(kLineHeadSize), line_.dashes);
    return WT_Result::Ok;
}

// The limit on lines holds for both forms, since both readers take the count as 16 bits. A pattern
// without lines passes.
bool WT_User_Hatch_Pattern::can_write_with(bool (*fits)(double)) const {
    return lines_.size() <= kMaxLines && std::ranges::all_of(lines_, [&](const auto& line) {
               return std::ranges::all_of(line->numbers, fits) &&
                      std::ranges::all_of(line->dashes, fits);
           });
}

bool WT_User_Hatch_Pattern::has_ascii_form() const {
    return can_write_with([](double value) { return std::isfinite(value); });
}

bool WT_User_Hatch_Pattern::has_binary_form() const {
    return can_write_with(fits_fixed_point);
}

WT_Result WT_User_Hatch_Pattern::write_ascii_form(WT_Stream_File& file) const {
    WT_TRY(
        file.write_ascii(WT_Line_Break::Plain, EXAO_SET_USER_HATCH_PATTERN, ' ', pattern_number()));
    // Without lines the number stands alone, and the ')' right after it tells peek_definition that
    // nothing follows.
    if (!lines_.empty()) {
        WT_TRY(file.write_ascii(' ', dimensions_.a, ',', dimensions_.b, ' ', lines_.size()));
    }
    for (const auto& line : lines_) WT_TRY(write_ascii_line(*line, file));
    return file.write(")");
}

WT_Result WT_User_Hatch_Pattern::write_ascii_line(const Line& line, WT_Stream_File& file) {
    const auto& [first, second, third, fourth, fifth] = line.numbers;
    WT_TRY(file.write_ascii(" (", first, ' ', second, ' ', third, ' ', fourth));
    if (!line.dashes.empty()) WT_TRY(file.write_ascii(' ', fifth, ' ', line.dashes.size()));
    for (const double dash : line.dashes) WT_TRY(file.write_ascii(' ', dash));
    return file.write(")");
}

WT_Result WT_User_Hatch_Pattern::write_binary_form(WT_Stream_File& file) const {
    if (lines_.empty()) {
        return file.write_binary_object(EXBO_SET_USER_HATCH_PATTERN, pattern_number());
    }

    const auto line_count = static_cast<std::uint16_t>(lines_.size());
    // Must match what is written below, up to but without the closing brace. The fixed part is 2 +
    // 4 + 2 = 8 bytes, so one line with 2 dashes gives 8 + 24 + 8 = 40.
    std::size_t size = sizeof pattern_number() + sizeof dimensions_ + sizeof line_count;
    for (const auto& line : lines_) size += binary_line_size(line->dashes.size());

    WT_TRY(file.write_binary_opcode(EXBO_SET_USER_HATCH_PATTERN, size));
    WT_TRY(file.write_binary(pattern_number(), dimensions_.a, dimensions_.b, line_count));
    for (const auto& line : lines_) WT_TRY(write_binary_line(*line, file));
    return file.write("}");
}

WT_Result WT_User_Hatch_Pattern::write_binary_line(const Line& line, WT_Stream_File& file) {
    const auto write_fixed_point = [&](double value) {
        // Rounds as fits_fixed_point does, so the range checked there holds here. The cast then
        // drops the fraction: 0.1 gives 6,553.6 and is stored as 6,553.
        const double rounded = static_cast<float>(value);
        return file.write_int32(static_cast<Fixed_Point>(rounded * kFixedPointOne));
    };
    for (const double number : line.numbers) WT_TRY(write_fixed_point(number));
    WT_TRY(file.write_int32(static_cast<std::int32_t>(line.dashes.size())));
    for (const double dash : line.dashes) WT_TRY(write_fixed_point(dash));
    return WT_Result::Ok;
}
