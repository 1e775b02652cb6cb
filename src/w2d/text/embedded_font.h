#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"

/// The data of a font that a stream carries. The library passes it on and does not look into it.
class WT_Embedded_Font final : public WT_Class<WT_Embedded_Font, WT_Object::ID::Embedded_Font> {
public:
    using Data = std::vector<std::uint8_t>;

    WT_Embedded_Font() = default;
    WT_Embedded_Font(std::int32_t word_a, std::uint8_t byte_a, std::uint8_t byte_b, Data data_a,
                     Data data_b, Data data_c)
        : word_a_(word_a),
          byte_a_(byte_a),
          byte_b_(byte_b),
          data_a_(std::move(data_a)),
          data_b_(std::move(data_b)),
          data_c_(std::move(data_c)) {}

    std::int32_t word_a() const { return word_a_; }
    std::uint8_t byte_a() const { return byte_a_; }
    std::uint8_t byte_b() const { return byte_b_; }
    const Data& data_a() const { return data_a_; }
    const Data& data_b() const { return data_b_; }
    const Data& data_c() const { return data_c_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// `Not_Supported` unless the low byte of `word_a` is not 0, `byte_a` is 1 to 4 and `byte_b` is
    /// 1 to 3. The ASCII form cannot hold a `data_a` or `data_b` that begins with white space: such
    /// a font is written in binary form.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_binary(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_ascii(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_size(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result write_binary(WT_Stream_File& file) const;
    WT_Result write_ascii(WT_Stream_File& file) const;

    std::int32_t word_a_ = 1;
    std::uint8_t byte_a_ = 0;
    std::uint8_t byte_b_ = 0;
    Data data_a_;
    Data data_b_;
    Data data_c_;

    WT_Sequence operand_;

    /// Of the block of data that is being read.
    std::size_t size_ = 0;
};
