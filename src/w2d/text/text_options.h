#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "w2d/stream/geometry.h"
#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"

class WT_Text;

// An option of a text is read in the form of the opcode it is given: the text's own single byte,
// or the option's token. An empty one has no ASCII form.

/// A list of 16-bit values that concern the characters of a text.
class WT_Text_Option_Scoring : public WT_Option<WT_Text> {
public:
    static constexpr std::size_t kMaxCount = 0xFFFF;

    std::size_t count() const { return positions_.size(); }
    const std::vector<std::uint16_t>& positions() const { return positions_; }

    /// Throws `Not_Supported` for more than `kMaxCount`.
    void set(std::vector<std::uint16_t> positions);

    virtual std::string_view token() const = 0;

    WT_Result materialize_option(WT_Text& text, const WT_Opcode& opcode,
                                 WT_Stream_File& file) final;
    WT_Result serialize_option(const WT_Text& text, WT_Stream_File& file) const final;

private:
    WT_Result read_binary(WT_Stream_File& file);
    WT_Result read_ascii(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_binary_count(WT_Stream_File& file);
    WT_Result read_binary_positions(WT_Stream_File& file);
    WT_Result read_ascii_positions(WT_Stream_File& file);

    std::vector<std::uint16_t> positions_;
    WT_Sequence operand_;
    WT_Sequence position_;
    std::uint16_t announced_ = 0;
};

/// The characters that have a line above them.
class WT_Text_Option_Overscore final
    : public WT_Class<WT_Text_Option_Overscore, WT_Object::ID::Text_Option_Overscore,
                      WT_Text_Option_Scoring> {
public:
    std::string_view token() const override { return "(Overscore"; }
};

/// The characters that have a line below them.
class WT_Text_Option_Underscore final
    : public WT_Class<WT_Text_Option_Underscore, WT_Object::ID::Text_Option_Underscore,
                      WT_Text_Option_Scoring> {
public:
    std::string_view token() const override { return "(Underscore"; }
};

/// The places of the characters, from 06.00 on.
class WT_Text_Option_Char_Pos final
    : public WT_Class<WT_Text_Option_Char_Pos, WT_Object::ID::Text_Option_Char_Pos,
                      WT_Text_Option_Scoring> {
public:
    std::string_view token() const override { return "(CharPos"; }
};

/// The box of a text, with its first two corners along the baseline.
///
/// The option reads and writes its corners as they are; its text maps them and makes them relative.
class WT_Text_Option_Bounds final
    : public WT_Class<WT_Text_Option_Bounds, WT_Object::ID::Text_Option_Bounds,
                      WT_Option<WT_Text>> {
public:
    static constexpr std::string_view kToken = "(Bounds";

    /// The four corners, or none.
    std::span<const WT_Point32> points() const { return points_; }
    std::span<WT_Point32> points() { return points_; }
    void set(const WT_Quadrilateral& corners) { points_.assign(corners.begin(), corners.end()); }

    WT_Result materialize_option(WT_Text& text, const WT_Opcode& opcode,
                                 WT_Stream_File& file) override;

    /// Without corners the binary form is `Not_Applicable`.
    WT_Result serialize_option(const WT_Text& text, WT_Stream_File& file) const override;

private:
    std::vector<WT_Point32> points_;
    WT_Sequence operand_;
};
