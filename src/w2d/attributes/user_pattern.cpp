/*
 * Reads and writes the operand that numbered patterns share, and leaves to the derived class what
 * comes after the dimensions. Reading takes the number, finds out whether a definition follows,
 * reads the dimensions and calls the virtual reader for the rest. Writing first asks the derived
 * class which forms can hold its values.
 */
#include "w2d/attributes/user_pattern.h"

#include <limits>

#include "w2d/stream/stream_file.h"

WT_Result WT_User_Pattern::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(opcode.is_extended_ascii() ? read_ascii_operand(opcode, file)
                                      : read_binary_operand(opcode, file));
    return complete();
}

WT_Result WT_User_Pattern::read_ascii_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // Runs as one step of operand_ but keeps its own sequence, so a read that stops inside the
    // definition goes on there. The flag is a member because a resumed call does not peek again.
    const auto read_definition = [&]() -> WT_Result {
        if (!definition_follows_) return WT_Result::Ok;
        return definition_.run([&] { return file.read_ascii_uint16(dimensions_read_.a); },
                               [&] { return file.expect_byte(','); },
                               [&] { return file.read_ascii_uint16(dimensions_read_.b); },
                               [&] { return read_ascii_definition(file); },
                               [&] { return file.skip_white_space(); });
    };
    return operand_.run([&] { return file.read_ascii_int16(number_); },
                        [&] { return peek_definition(file, definition_follows_); }, read_definition,
                        [&] { return opcode.expect_close(file); });
}

WT_Result WT_User_Pattern::read_binary_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // Only the size tells whether a definition follows: its first byte may well be a '}'.
    constexpr std::int32_t kBareSize = WT_Opcode::kBinaryFrameSize + sizeof number_;
    // With a frame of F bytes, F + 2 is a bare number and F + 6 or more has a definition; sizes
    // between or below are corrupt. This also keeps the size passed on from being negative.
    constexpr std::int32_t kHeadSize = kBareSize + sizeof(WT_Pattern_Dimensions);
    const std::int32_t size = opcode.binary_size();
    if (size != kBareSize && size < kHeadSize) return WT_Result::Corrupt_Data;

    const auto read_definition = [&]() -> WT_Result {
        if (size == kBareSize) return WT_Result::Ok;
        return definition_.run(
            [&] { return file.read_binary(dimensions_read_.a, dimensions_read_.b); },
            [&] {
                return read_binary_definition(file, static_cast<std::size_t>(size - kHeadSize));
            });
    };
    return operand_.run([&] { return file.read_int16(number_); }, read_definition,
                        [&] { return opcode.expect_close(file); });
}

WT_Result WT_User_Pattern::expect_next(WT_Stream_File& file, char expected) {
    WT_TRY(file.skip_white_space());
    return file.expect_byte(expected);
}

WT_Result WT_User_Pattern::serialize(WT_Stream_File& file) const {
    // The form is settled before anything is written, so a pattern that is not supported leaves
    // the delayed drawable where it is. A hatch with a dash of 40,000 does not fit the binary form
    // and goes out in ASCII even when binary output is on.
    const bool binary = file.options().binary_output && has_binary_form();
    const bool ascii = number_ != std::numeric_limits<std::int16_t>::min() && has_ascii_form();
    if (!binary && !ascii) return WT_Result::Not_Supported;

    WT_TRY(file.dump_delayed_drawable());
    return binary ? write_binary_form(file) : write_ascii_form(file);
}
