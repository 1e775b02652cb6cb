#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "w2d/stream/bytes.h"
#include "w2d/stream/sequence.h"

class WT_Opcode;
class WT_Stream_File;

/// The bytes that end the operand of user data and of a signature: their number, and then the bytes
/// as they are or in hexadecimal.
class WT_Payload {
public:
    WT_Payload() = default;
    explicit WT_Payload(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

    WT_Bytes data() const { return data_; }
    std::size_t binary_size() const { return sizeof size_read_ + data_.size(); }

    // Both include the ')' or '}' that closes the operand.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result serialize(WT_Stream_File& file) const;

private:
    std::vector<std::uint8_t> data_;
    std::int32_t size_read_ = 0;
    WT_Sequence steps_;
};
