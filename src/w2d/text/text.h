#pragma once

#include <cstdint>
#include <utility>

#include "w2d/stream/drawable.h"
#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"
#include "w2d/stream/transform.h"
#include "w2d/text/text_options.h"
#include "w2d/text/text_string.h"

/// A string at a point, drawn with the font and the text attributes in force.
class WT_Text final : public WT_Class<WT_Text, WT_Object::ID::Text, WT_Drawable> {
public:
    WT_Text() = default;
    WT_Text(WT_Point32 position, WT_Text_String string)
        : position_(position), string_(std::move(string)) {}

    const WT_Point32& position() const { return position_; }
    const WT_Text_String& string() const { return string_; }

    const WT_Text_Option_Overscore& overscore() const { return overscore_; }
    WT_Text_Option_Overscore& overscore() { return overscore_; }
    const WT_Text_Option_Underscore& underscore() const { return underscore_; }
    WT_Text_Option_Underscore& underscore() { return underscore_; }
    const WT_Text_Option_Bounds& bounds_option() const { return corners_; }
    WT_Text_Option_Bounds& bounds_option() { return corners_; }
    const WT_Text_Option_Char_Pos& char_positions() const { return char_positions_; }
    WT_Text_Option_Char_Pos& char_positions() { return char_positions_; }

    /// Maps the position and the corners, unless they have been mapped before.
    void apply_file_transform(const WT_Transform& transform);

    /// Make the position and the corners steps, each from the point before it, and points again.
    /// Both move the file's last point, and do nothing to a text that is in that form already.
    void to_relative(WT_Stream_File& file);
    void to_absolute(WT_Stream_File& file);

    /// Before 00.32 a binary text carries options of the font, which go to the file's font callback
    /// when the text has been read.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// In binary form the options need the corners: without them overscores and underscores are
    /// `Not_Applicable`, and character positions are left out. Before 00.32 the form is ASCII.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Adds the corners or else, as far as it can be measured, the box of the string in the file's
    /// current font, without the font's rotation.
    void update_bounds(const WT_Stream_File* file) override;

private:
    /// What only the binary forms before 00.32 hold.
    struct Legacy {
        std::uint16_t width_scale = 0;
        std::uint16_t spacing = 0;
        std::int32_t flags = 0;
        std::uint16_t oblique = 0;
        std::uint16_t rotation = 0;
        std::int32_t height = 0;
        std::int32_t unit_count = 0;
    };

    WT_Result read_ascii(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_ascii_option(WT_Stream_File& file);
    WT_Result read_binary(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_legacy(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_legacy_corners(WT_Stream_File& file);
    WT_Result read_legacy_string(WT_Stream_File& file);
    void process_legacy_font(const WT_Opcode& opcode, WT_Stream_File& file) const;

    WT_Result write_binary(WT_Stream_File& file) const;
    WT_Result write_ascii(WT_Stream_File& file) const;
    WT_Result write_options(WT_Stream_File& file) const;

    /// Replaces the position, and then each corner, by what `convert` makes of it.
    template <class Convert>
    void convert_points(Convert convert);

    WT_Point32 position_;
    WT_Text_String string_;
    WT_Text_Option_Overscore overscore_;
    WT_Text_Option_Underscore underscore_;
    WT_Text_Option_Bounds corners_;
    WT_Text_Option_Char_Pos char_positions_;
    bool transformed_ = false;
    bool relative_ = false;

    WT_Sequence operand_;
    WT_Option_Code option_code_;
    Legacy legacy_;
};
