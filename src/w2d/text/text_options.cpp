/*
 * Reads and writes the options of a text, taking the form from the opcode on reading and from the
 * file's options on writing. The scoring lists share one layout, a count and then that many
 * values, and differ just in their token. Reading goes through steps held by `WT_Sequence`
 * members, while the announced count and the values read so far stay in the object. Each reader
 * therefore empties the old content in its first step, and calls `complete` after the last one.
 */
#include "w2d/text/text_options.h"

#include "w2d/stream/stream_file.h"

namespace {

// A count cannot be 0, so the binary form of a list holds each number plus one.

WT_Result read_raised(WT_Stream_File& file, std::size_t& number) {
    std::int32_t count = 0;
    WT_TRY(file.read_count(count));
    // A stored 1 stands for 0 and a stored 65,536 for 65,535. A negative count becomes a huge
    // number here, which the limit check on the list's length refuses.
    number = static_cast<std::size_t>(count - 1);
    return WT_Result::Ok;
}

WT_Result write_raised(WT_Stream_File& file, std::size_t number) {
    return file.write_count(static_cast<std::int32_t>(number + 1));
}

}  // namespace

void WT_Text_Option_Scoring::set(std::vector<std::uint16_t> positions) {
    // Checked before the move, so a list that is refused leaves the old positions in place.
    if (positions.size() > kMaxCount) throw WT_Result::Not_Supported;
    positions_ = std::move(positions);
}

WT_Result WT_Text_Option_Scoring::materialize_option(WT_Text&, const WT_Opcode& opcode,
                                                     WT_Stream_File& file) {
    WT_TRY(opcode.is_single_byte() ? read_binary(file) : read_ascii(opcode, file));
    return complete();
}

WT_Result WT_Text_Option_Scoring::read_binary(WT_Stream_File& file) {
    return operand_.run([&] { return read_binary_count(file); },
                        [&] { return read_binary_positions(file); });
}

WT_Result WT_Text_Option_Scoring::read_binary_count(WT_Stream_File& file) {
    std::size_t announced = 0;
    WT_TRY(read_raised(file, announced));
    // Must come before the cast to 16 bits, which would turn 65,536 into 0 and pass the list off
    // as empty.
    if (announced > kMaxCount) return WT_Result::Corrupt_Data;

    announced_ = static_cast<std::uint16_t>(announced);
    positions_.clear();
    return WT_Result::Ok;
}

WT_Result WT_Text_Option_Scoring::read_binary_positions(WT_Stream_File& file) {
    // The size of the list is the loop's progress: entering again goes on with the next value.
    // Clearing the list here, rather than in the count step, would lose what was already read.
    while (count() < announced_) {
        std::size_t position = 0;
        WT_TRY(read_raised(file, position));
        positions_.push_back(static_cast<std::uint16_t>(position));
    }
    return WT_Result::Ok;
}

WT_Result WT_Text_Option_Scoring::read_ascii(const WT_Opcode& opcode, WT_Stream_File& file) {
    return operand_.run(
        [&] {
            positions_.clear();
            return file.read_open_paren();
        },
        [&] { return file.read_ascii_uint16(announced_); },
        [&] { return read_ascii_positions(file); }, [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Text_Option_Scoring::read_ascii_positions(WT_Stream_File& file) {
    while (count() < announced_) {
        std::uint16_t position = 0;
        // A comma stands between values, not before the first. It is a step apart from the number,
        // and the value is added once both have succeeded, so `count()` still tells whether a
        // comma is due.
        WT_TRY(position_.run([&] { return count() > 0 ? file.expect_byte(',') : WT_Result(); },
                             [&] { return file.read_ascii_uint16(position); }));
        positions_.push_back(position);
    }
    return WT_Result::Ok;
}

WT_Result WT_Text_Option_Scoring::serialize_option(const WT_Text&, WT_Stream_File& file) const {
    if (file.options().binary_output) {
        // An empty list is still written in binary, as the raised count 1.
        WT_TRY(write_raised(file, count()));
        for (const std::uint16_t position : positions_) WT_TRY(write_raised(file, position));
        return WT_Result::Ok;
    }
    if (positions_.empty()) return WT_Result::Ok;

    // Positions 3 and 7 of an overscore come out as ` (Overscore (2 3,7))`: a space after the
    // count, commas from then on, and two parentheses to close the list and the option.
    WT_TRY(file.write_ascii(' ', token(), " (", count()));
    char separator = ' ';
    for (const std::uint16_t position : positions_) {
        WT_TRY(file.write_ascii(std::exchange(separator, ','), position));
    }
    return file.write("))");
}

WT_Result WT_Text_Option_Bounds::materialize_option(WT_Text&, const WT_Opcode& opcode,
                                                    WT_Stream_File& file) {
    if (opcode.is_single_byte()) {
        WT_TRY(file.read_points(kCornerCount, points_));
    } else {
        WT_TRY(operand_.run(
            [&] {
                // Corners of an earlier read are dropped in a step of their own, before the points
                // are read.
                points_.clear();
                return WT_Result();
            },
            [&] { return file.read_ascii_points(kCornerCount, points_); },
            [&] { return opcode.skip_operand(file); }));
    }
    return complete();
}

WT_Result WT_Text_Option_Bounds::serialize_option(const WT_Text&, WT_Stream_File& file) const {
    if (file.options().binary_output) {
        return points_.empty() ? WT_Result(WT_Result::Not_Applicable) : file.write_points(points_);
    }
    if (points_.empty()) return WT_Result::Ok;

    WT_TRY(file.write_ascii(' ', kToken, ' '));
    WT_TRY(file.write_ascii_points(points_));
    return file.write(")");
}
