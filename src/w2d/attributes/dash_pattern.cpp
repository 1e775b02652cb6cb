/*
 * Reads, checks and writes a numbered list of dash and gap lengths. Reading moves through the
 * values of stage_, which is a member, so a call that returns early can be repeated and goes on at
 * the step that did not succeed. An odd count is accepted while reading and turned down in
 * default_process, whereas set refuses it at once.
 */
#include "w2d/attributes/dash_pattern.h"

#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kValuesPerLine = 6;

bool are_pairs(std::span<const std::int16_t> values) {
    return values.size() % 2 == 0;
}

}  // namespace

void WT_Dash_Pattern::set(std::int32_t number, std::span<const std::int16_t> values) {
    // Both checks come before the assignments, so this throw leaves the old number and values in
    // place.
    if (!are_pairs(values) || values.size() > kMaxValues) throw WT_Result::Not_Applicable;

    values_ = std::vector(values.begin(), values.end());
    number_ = number;
}

WT_Result WT_Dash_Pattern::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    if (stage_ == Stage::Number) {
        WT_TRY(file.read_ascii_integer(number_));
        // Values of an earlier read are dropped once the new number is in, since read_values only
        // appends.
        values_.clear();
        stage_ = Stage::After_Number;
    }
    if (stage_ == Stage::After_Number) {
        std::uint8_t next = 0;
        WT_TRY(file.peek_byte(next));
        stage_ = next == ')' ? Stage::Close : Stage::Value;
    }
    WT_TRY(read_values(file));
    WT_TRY(opcode.skip_operand(file));
    stage_ = Stage::Number;
    return complete();
}

WT_Result WT_Dash_Pattern::read_values(WT_Stream_File& file) {
    while (stage_ != Stage::Close) {
        // For 4,5) the value 4 is stored, the comma is skipped and Value follows; after 5 the
        // parenthesis is left unread and Close ends the loop.
        if (stage_ == Stage::Value) {
            if (values_.size() == kMaxValues) return WT_Result::Corrupt_Data;
            std::int32_t value = 0;
            WT_TRY(file.read_ascii_integer(value));
            values_.push_back(static_cast<std::int16_t>(value));
            stage_ = Stage::After_Value;
        }
        std::uint8_t next = 0;
        WT_TRY(file.peek_byte(next));
        if (next == ',') file.skip(1);
        stage_ = next == ',' ? Stage::Value : Stage::Close;
    }
    return WT_Result::Ok;
}

WT_Result WT_Dash_Pattern::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Dash_Pattern::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    WT_TRY(file.sync(RenditionBit::Line_Style));

    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_DASH_PATTERN, ' ', number_));
    for (std::size_t index = 0; index < values_.size(); ++index) {
        WT_TRY(file.write(index == 0 ? " " : ","));
        // Applies at index 0, 6, 12 and so on, after the separator has been written.
        if (index % kValuesPerLine == 0) WT_TRY(file.write_ascii(WT_Line_Break::Plain, '\t'));
        WT_TRY(file.write_ascii_int16(values_[index]));
    }
    return file.write(")");
}

WT_Result WT_Dash_Pattern::default_process(WT_Dash_Pattern& pattern, WT_Stream_File& file) {
    if (!are_pairs(pattern.values_)) return WT_Result::Not_Applicable;
    return WT_Attribute::default_process(pattern, file);
}
