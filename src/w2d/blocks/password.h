#pragma once

#include <array>
#include <cstdint>

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"

/// The password field of a block. The stream holds its bytes as they are, and the library protects
/// nothing with them. A field that begins with a zero is empty, and is written as all zeros.
class WT_Password final : public WT_Class<WT_Password, WT_Object::ID::Password> {
public:
    using Field = std::array<std::uint8_t, 32>;

    /// The length of the whole binary object.
    static constexpr std::size_t kBinarySize = 40;

    WT_Password() = default;
    explicit WT_Password(const Field& field) : field_(field) {}

    const Field& field() const { return field_; }
    bool operator==(const WT_Password& other) const { return field_ == other.field_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    Field field_{};
    WT_Sequence operand_;
};
