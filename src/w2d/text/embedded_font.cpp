/*
 * Carries a font through a stream as one word, two bytes and three blocks of data, in binary or
 * ASCII form. Reading runs a sequence of steps in which each length goes into size_ and the next
 * block takes it from there, so the steps must keep their order. Writing checks the word and the
 * bytes, then picks the form, and the two writers lay the fields out in the order that the readers
 * expect.
 */
#include "w2d/text/embedded_font.h"

#include "w2d/stream/stream_file.h"

namespace {

constexpr std::uint8_t kMaxByteA = 4;
constexpr std::uint8_t kMaxByteB = 3;

/// The word, the two bytes and the three counts.
constexpr std::int32_t kFieldsSize = 4 + 2 + 3 * 4;

bool begins_with_white_space(WT_Bytes data) {
    return !data.empty() && is_white_space(data.front());
}

// Larger numbers lose their high byte instead of failing: 260 is read as 4.
WT_Result read_low_byte(WT_Stream_File& file, std::uint8_t& byte) {
    std::uint16_t number = 0;
    WT_TRY(file.read_ascii_uint16(number));
    byte = static_cast<std::uint8_t>(number);
    return WT_Result::Ok;
}

}  // namespace

WT_Result WT_Embedded_Font::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(opcode.is_extended_binary() ? read_binary(opcode, file) : read_ascii(opcode, file));
    return complete();
}

WT_Result WT_Embedded_Font::read_binary(const WT_Opcode& opcode, WT_Stream_File& file) {
    // The three blocks may all be empty, but the 18 bytes of fields and the frame must be there.
    if (opcode.binary_size() < kFieldsSize + WT_Opcode::kBinaryFrameSize) {
        return WT_Result::Corrupt_Data;
    }

    const auto size = [&] { return read_size(opcode, file); };
    return operand_.run([&] { return file.read_binary(word_a_, byte_a_, byte_b_); }, size,
                        [&] { return file.read_array(size_, data_a_); }, size,
                        [&] { return file.read_array(size_, data_b_); }, size,
                        [&] { return file.read_array(size_, data_c_); },
                        [&] { return opcode.expect_close(file); });
}

WT_Result WT_Embedded_Font::read_ascii(const WT_Opcode& opcode, WT_Stream_File& file) {
    const auto size = [&] { return read_size(opcode, file); };
    // Skipping blanks before a block would also swallow blanks that belong to it, which is why
    // serialize avoids ASCII for such data.
    const auto blanks = [&] { return file.skip_white_space(); };
    return operand_.run([&] { return file.read_ascii_integer(word_a_); },
                        [&] { return read_low_byte(file, byte_a_); },
                        [&] { return read_low_byte(file, byte_b_); }, size, blanks,
                        [&] { return file.read_array(size_, data_a_); }, size, blanks,
                        [&] { return file.read_array(size_, data_b_); },
                        [&] {
                            data_c_.clear();
                            return file.read_open_paren();
                        },
                        size, [&] { return file.read_hex_bytes(size_, data_c_); },
                        [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Embedded_Font::read_size(const WT_Opcode& opcode, WT_Stream_File& file) {
    std::int32_t size = 0;
    WT_TRY(opcode.is_extended_binary() ? file.read_int32(size) : file.read_ascii_integer(size));
    // A negative length would turn into a huge one in the cast to an unsigned type.
    if (size < 0) return WT_Result::Corrupt_Data;
    size_ = static_cast<std::size_t>(size);
    return WT_Result::Ok;
}

WT_Result WT_Embedded_Font::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    // Only the low byte of the word counts: 256 is refused, 257 is not.
    if (static_cast<std::uint8_t>(word_a_) == 0 || byte_a_ < 1 || byte_a_ > kMaxByteA ||
        byte_b_ < 1 || byte_b_ > kMaxByteB) {
        return WT_Result::Not_Supported;
    }

    const bool binary = file.options().binary_output || begins_with_white_space(data_a_) ||
                        begins_with_white_space(data_b_);
    return binary ? write_binary(file) : write_ascii(file);
}

WT_Result WT_Embedded_Font::write_binary(WT_Stream_File& file) const {
    // The size covers the fields and the data: blocks of 10, 20 and 5 bytes give 18 + 35 = 53.
    WT_TRY(file.write_binary_opcode(
        EXBO_EMBEDDED_FONT, kFieldsSize + data_a_.size() + data_b_.size() + data_c_.size()));
    WT_TRY(file.write_binary(word_a_, byte_a_, byte_b_));
    for (const Data* data : {&data_a_, &data_b_, &data_c_}) {
        WT_TRY(file.write_int32(static_cast<std::int32_t>(data->size())));
        WT_TRY(file.write(*data));
    }
    return file.write("}");
}

WT_Result WT_Embedded_Font::write_ascii(WT_Stream_File& file) const {
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, EXAO_EMBEDDED_FONT, ' ', word_a_, ' ', byte_a_,
                            ' ', byte_b_));
    for (const Data* data : {&data_a_, &data_b_}) {
        WT_TRY(file.write_ascii(' ', data->size(), ' ', as_text(*data)));
    }
    // The third block is in hex within its own parentheses, so it may begin with any byte; the
    // closing two end it and the opcode.
    WT_TRY(file.write_ascii(" (", data_c_.size(), ' '));
    WT_TRY(file.write_hex_dump(data_c_));
    return file.write("))");
}
