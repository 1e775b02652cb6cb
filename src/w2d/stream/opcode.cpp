#include "w2d/stream/opcode.h"

#include <algorithm>

#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kSizeOffset = 1;
constexpr std::size_t kNumberOffset = kSizeOffset + sizeof(std::int32_t);
constexpr std::size_t kBinaryFieldsSize = sizeof(std::int32_t) + sizeof(WT_Extended_Binary_Opcode);

}  // namespace

WT_Result WT_Opcode::read_next(WT_Stream_File& file, bool allow_close) {
    if (!file.header_read()) return read_header(file);

    if (stage_ == Stage::First_Byte) WT_TRY(read_first_byte(file, allow_close));
    if (stage_ == Stage::Name) WT_TRY(read_name(file));
    if (stage_ == Stage::Binary_Fields) {
        WT_TRY(append_to_token(file, kBinaryFieldsSize));
        operand_start_ = file.logical_position();
    }
    stage_ = Stage::First_Byte;
    return WT_Result::Ok;
}

WT_Result WT_Opcode::read_header(WT_Stream_File& file) {
    size_ = 0;
    WT_TRY(append_to_token(file, EXAO_DEFINE_DWF_HEADER.size()));
    if (token() == EXAO_DEFINE_W2D_HEADER) {
        file.options().w2d_header = true;
    } else if (token() != EXAO_DEFINE_DWF_HEADER) {
        return WT_Result::Not_W2D_Stream;
    }

    kind_ = Kind::Extended_Ascii;
    stage_ = Stage::First_Byte;
    prior_depth_ = file.paren_depth();
    file.set_paren_depth(prior_depth_ + 1);
    file.set_header_read();
    return WT_Result::Ok;
}

WT_Result WT_Opcode::read_first_byte(WT_Stream_File& file, bool allow_close) {
    std::uint8_t first = 0;
    WT_TRY(file.peek_past_white_space(first));
    prior_depth_ = file.paren_depth();
    token_[0] = static_cast<char>(first);

    if (first == ')') {
        kind_ = Kind::Closing_Paren;
        size_ = 0;
        if (allow_close) return WT_Result::Ok;
        file.skip(1);
        return WT_Result::Corrupt_Data;
    }

    file.skip(1);
    size_ = 1;
    if (first == '(') {
        kind_ = Kind::Extended_Ascii;
        stage_ = Stage::Name;
        file.set_paren_depth(prior_depth_ + 1);
    } else if (first == '{') {
        kind_ = Kind::Extended_Binary;
        stage_ = Stage::Binary_Fields;
    } else if (allow_close) {
        kind_ = Kind::Bare_Token;
        stage_ = Stage::Name;
    } else {
        kind_ = Kind::Single_Byte;
    }
    return WT_Result::Ok;
}

WT_Result WT_Opcode::read_name(WT_Stream_File& file) {
    while (true) {
        std::uint8_t next = 0;
        WT_TRY(file.peek_byte(next));
        if (is_token_delimiter(next)) return WT_Result::Ok;
        if (next < '!' || next > 'z' || size_ == kMaxTokenSize) return WT_Result::Corrupt_Data;
        WT_TRY(append_to_token(file, 1));
    }
}

WT_Result WT_Opcode::append_to_token(WT_Stream_File& file, std::size_t count) {
    WT_Bytes bytes;
    WT_TRY(file.read_view(count, bytes));
    std::ranges::copy(as_text(bytes), token_.begin() + size_);
    size_ += count;
    return WT_Result::Ok;
}

std::int32_t WT_Opcode::binary_size() const {
    return from_little_endian<std::int32_t>(as_bytes({token_.data(), token_.size()}).data() +
                                            kSizeOffset);
}

WT_Extended_Binary_Opcode WT_Opcode::binary_opcode() const {
    return from_little_endian<WT_Extended_Binary_Opcode>(
        as_bytes({token_.data(), token_.size()}).data() + kNumberOffset);
}

std::uint64_t WT_Opcode::binary_end() const {
    const std::int32_t size = binary_size();
    if (size < kBinaryFrameSize) return operand_start_;
    return operand_start_ + static_cast<std::uint64_t>(size) - sizeof(WT_Extended_Binary_Opcode);
}

WT_Result WT_Opcode::skip_operand(WT_Stream_File& file) const {
    return file.skip_past_matching_paren(prior_depth_);
}

WT_Result WT_Opcode::skip_ascii_operand(WT_Stream_File& file) const {
    return is_extended_ascii() ? skip_operand(file) : WT_Result(WT_Result::Wrong_Opcode_Kind);
}

WT_Result WT_Opcode::skip_extended_operand(WT_Stream_File& file) const {
    if (!is_extended_binary()) return skip_ascii_operand(file);
    if (binary_size() < kBinaryFrameSize) return WT_Result::Corrupt_Data;

    file.skip(static_cast<std::size_t>(binary_size()) - sizeof(WT_Extended_Binary_Opcode));
    return WT_Result::Ok;
}

WT_Result WT_Opcode::finish_operand(WT_Stream_File& file) const {
    return is_extended_binary() ? expect_close(file) : skip_operand(file);
}

WT_Result WT_Opcode::expect_close(WT_Stream_File& file) const {
    if (is_extended_binary()) {
        if (binary_size() < kBinaryFrameSize) return WT_Result::Corrupt_Data;
        const std::uint64_t close = binary_end() - 1;
        const std::uint64_t position = file.logical_position();
        if (position > close) return WT_Result::Corrupt_Data;
        file.skip(static_cast<std::size_t>(close - position));
    }
    WT_TRY(file.expect_byte(is_extended_binary() ? '}' : ')'));
    file.set_paren_depth(prior_depth_);
    return WT_Result::Ok;
}

bool WT_Opcode::is_token_delimiter(std::uint8_t byte) {
    return is_white_space(byte) || byte == '(' || byte == ')';
}
