/*
 * Holds the identifier as three integers and eight bytes, together with the progress of a read
 * that may stop midway.
 */
#pragma once

#include <array>
#include <cstdint>

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"

/// An identifier of 16 bytes.
class WT_Guid final : public WT_Class<WT_Guid, WT_Object::ID::Guid> {
public:
    // 4 + 2 + 2 + 8 bytes make an operand of 16; seven bytes of opcode before it and a '}' after
    // it give kBinarySize, 24.
    struct Value {
        std::uint32_t data1 = 0;
        std::uint16_t data2 = 0;
        std::uint16_t data3 = 0;
        std::array<std::uint8_t, 8> data4{};

        bool operator==(const Value&) const = default;
    };

    /// The length of the whole binary object.
    static constexpr std::size_t kBinarySize = 24;

    WT_Guid() = default;
    explicit WT_Guid(const Value& value) : value_(value) {}

    const Value& value() const { return value_; }
    bool operator==(const WT_Guid& other) const { return value_ == other.value_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_hex_digits(WT_Stream_File& file);

    // Runs from 0 to 8 during a text read and is 0 again once the digits are complete. Equality
    // ignores it.
    std::uint8_t hex_bytes_read_ = 0;
    Value value_;
    WT_Sequence operand_;
};
