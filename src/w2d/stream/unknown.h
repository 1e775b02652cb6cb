#pragma once

#include <vector>

#include "w2d/stream/bytes.h"
#include "w2d/stream/object.h"

/// An extended opcode that no class takes, kept with its operand so that it can be written back.
class WT_Unknown final : public WT_Class<WT_Unknown, WT_Object::ID::Unknown> {
public:
    /// Everything from the opening '(' or '{' to the closing one.
    WT_Bytes data() const { return data_; }
    std::size_t length() const { return data_.size(); }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// The bytes always stand outside compressed blocks.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_binary_operand(const WT_Opcode& opcode, WT_Stream_File& file);

    std::vector<std::uint8_t> data_;
};
