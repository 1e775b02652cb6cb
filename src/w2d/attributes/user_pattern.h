#pragma once

#include <cstdint>
#include <memory>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// A record that never changes, which the copies of a pattern share, across threads too.
template <class Record>
using WT_Refcounted_Data = std::shared_ptr<const Record>;

/// The two dimensions of a tile or a hatch, in the order of the stream. The library gives them no
/// meaning.
struct WT_Pattern_Dimensions {
    std::uint16_t a = 0;
    std::uint16_t b = 0;

    bool operator==(const WT_Pattern_Dimensions&) const = default;
};

/// What the patterns that a stream defines share: a number, which may be followed by a definition
/// that begins with two dimensions.
///
/// A pattern with a value that the binary form cannot hold is written in ASCII, and one that
/// neither form can hold is `Not_Supported`.
class WT_User_Pattern : public WT_Attribute {
public:
    static constexpr std::int16_t kNone = -1;

    explicit WT_User_Pattern(std::int16_t number = kNone) : number_(number) {}

    std::int16_t pattern_number() const { return number_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) final;
    WT_Result serialize(WT_Stream_File& file) const final;

protected:
    /// The binary forms hold real numbers as multiples of 1/65,536.
    static constexpr double kFixedPointOne = 65'536;

    /// Passes over white space, and requires `expected` after it.
    static WT_Result expect_next(WT_Stream_File& file, char expected);

    /// Of the operand being read.
    WT_Pattern_Dimensions dimensions_read() const { return dimensions_read_; }

private:
    /// Whether an ASCII operand goes on after the number.
    virtual WT_Result peek_definition(WT_Stream_File& file, bool& follows) const = 0;

    // Both read what follows the dimensions. The binary one has `size` bytes for it.
    virtual WT_Result read_ascii_definition(WT_Stream_File& file) = 0;
    virtual WT_Result read_binary_definition(WT_Stream_File& file, std::size_t size) = 0;

    virtual bool has_ascii_form() const = 0;
    virtual bool has_binary_form() const = 0;
    virtual WT_Result write_ascii_form(WT_Stream_File& file) const = 0;
    virtual WT_Result write_binary_form(WT_Stream_File& file) const = 0;

    WT_Result read_ascii_operand(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_binary_operand(const WT_Opcode& opcode, WT_Stream_File& file);

    std::int16_t number_;

    bool definition_follows_ = false;
    WT_Pattern_Dimensions dimensions_read_;
    WT_Sequence operand_;
    WT_Sequence definition_;
};
