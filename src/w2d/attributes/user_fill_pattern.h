#pragma once

#include <cstdint>
#include <vector>

#include "w2d/attributes/line_style_option.h"
#include "w2d/attributes/user_pattern.h"

/// A pattern of filled areas that the stream defines as a bitmap tile, or names by its number.
class WT_User_Fill_Pattern final
    : public WT_Attribute_Class<WT_User_Fill_Pattern, WT_Object::ID::User_Fill_Pattern,
                                WT_User_Pattern> {
public:
    struct Tile {
        WT_Pattern_Dimensions dimensions;
        std::vector<std::uint8_t> bytes;

        bool operator==(const Tile&) const = default;
    };

    explicit WT_User_Fill_Pattern(std::int16_t number = kNone) : WT_Attribute_Class(number) {}
    WT_User_Fill_Pattern(std::int16_t number, Tile tile);

    /// Null for a pattern that is only named.
    const WT_Refcounted_Data<Tile>& tile() const { return tile_; }

    /// Without a scale it is 0. A stream carries the scale only with a tile.
    double pattern_scale() const { return scale_.value(); }
    bool has_scale() const { return scale_.is_present(); }
    void set_pattern_scale(double scale) { scale_.set(scale); }

    bool same_as(const WT_User_Fill_Pattern& other) const;

    WT_Result sync(WT_Stream_File& file) const override;

private:
    WT_Result peek_definition(WT_Stream_File& file, bool& follows) const override;
    WT_Result read_ascii_definition(WT_Stream_File& file) override;
    WT_Result read_binary_definition(WT_Stream_File& file, std::size_t size) override;
    bool has_ascii_form() const override { return scale_.is_writable(); }
    bool has_binary_form() const override;
    WT_Result write_ascii_form(WT_Stream_File& file) const override;
    WT_Result write_binary_form(WT_Stream_File& file) const override;

    WT_Result peek_scale(WT_Stream_File& file);
    WT_Result read_scale(WT_Stream_File& file);
    void finish_tile();

    WT_Refcounted_Data<Tile> tile_;
    WT_Line_Style_Option scale_{WT_Line_Style_Option::Kind::Pattern_Scale};

    // The tile being read.
    bool scale_follows_ = false;
    std::uint32_t byte_count_ = 0;
    std::vector<std::uint8_t> bytes_;
    WT_Opcode option_code_;
    WT_Sequence scale_option_;
    WT_Sequence fields_;
};
