#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "w2d/attributes/color_map.h"
#include "w2d/stream/bytes.h"
#include "w2d/stream/drawable.h"
#include "w2d/stream/opcode.h"
#include "w2d/stream/sequence.h"

/// How the bytes of an image are to be understood. Each value is also the binary opcode.
enum class WT_Image_Format : std::uint16_t {
    /// A bit a pixel in rows of whole bytes, with a map of two colours. It is written as group 3X
    /// and never read.
    Bitonal = EXBO_DRAW_IMAGE_BITONAL_MAPPED,
    Group3X = EXBO_DRAW_IMAGE_GROUP3X_MAPPED,  ///< With its own colour map.
    Indexed = EXBO_DRAW_IMAGE_INDEXED,         ///< Into the rendition's colour map.
    Mapped = EXBO_DRAW_IMAGE_MAPPED,           ///< Into its own colour map.
    RGB = EXBO_DRAW_IMAGE_RGB,
    RGBA = EXBO_DRAW_IMAGE_RGBA,  ///< Held as blue, green, red and alpha.
    JPEG = EXBO_DRAW_IMAGE_JPEG,

    // The formats of `WT_PNG_Group4_Image`.
    Group4 = EXBO_DRAW_IMAGE_GROUP4,
    PNG = EXBO_DRAW_IMAGE_PNG,
    Group4X = EXBO_DRAW_IMAGE_GROUP4X_MAPPED,  ///< With its own colour map.
};

/// What an image is made of.
struct WT_Image_Contents {
    WT_Image_Format format = WT_Image_Format::RGBA;
    std::uint16_t columns = 0;
    std::uint16_t rows = 0;

    /// The rectangle of the drawing that the image fills.
    WT_Point32 min_corner{};
    WT_Point32 max_corner{};

    /// Any number; the stream only carries it.
    std::int32_t identifier = 0;
    std::optional<WT_Color_Map> color_map{};
    std::vector<std::uint8_t> data{};
};

/// A raster image, carried as the bytes of its format; the library decodes none.
class WT_Raster_Image : public WT_Drawable {
public:
    explicit WT_Raster_Image(WT_Image_Contents contents) : contents_(std::move(contents)) {}

    /// An empty image in the format of that opcode.
    explicit WT_Raster_Image(WT_Extended_Binary_Opcode format)
        : contents_{.format = WT_Image_Format{format}} {}

    WT_Image_Format format() const { return contents_.format; }
    std::uint16_t columns() const { return contents_.columns; }
    std::uint16_t rows() const { return contents_.rows; }
    WT_Point32 min_corner() const { return contents_.min_corner; }
    WT_Point32 max_corner() const { return contents_.max_corner; }
    std::int32_t identifier() const { return contents_.identifier; }

    /// Null when the image has none of its own.
    const WT_Color_Map* color_map() const {
        return contents_.color_map ? &*contents_.color_map : nullptr;
    }
    WT_Bytes data() const { return contents_.data; }
    std::int32_t data_size() const { return static_cast<std::int32_t>(data().size()); }

    /// RGBA data too short for its rows and columns is `Corrupt_Data`.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) final;
    WT_Result skip_operand(const WT_Opcode&, WT_Stream_File&) final {
        return WT_Result::Not_Supported;
    }

    /// Writes nothing of an image in the other class's format (`Not_Supported`), without the colour
    /// map that its format needs (`Write_Failed`) or with too few pixels (`Corrupt_Data`). A colour
    /// map that the binary form cannot hold makes the image go out in ASCII.
    WT_Result serialize(WT_Stream_File& file) const override;

    void update_bounds(const WT_Stream_File* file) final;

protected:
    /// Whether the data holds every pixel, in the formats where that can be told.
    bool has_all_pixels() const;

    /// Replaces the data by the same pixels in another format.
    void recode(WT_Image_Format format, std::vector<std::uint8_t> data);

private:
    struct Corners {
        WT_Point32 minimum;
        WT_Point32 maximum;
    };

    WT_Result read_binary(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_binary_head(WT_Stream_File& file);
    WT_Result read_ascii(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_format_name(WT_Stream_File& file);
    WT_Result read_ascii_color_map(WT_Stream_File& file);
    WT_Result read_data_size(WT_Stream_File& file, bool binary);

    Corners corners_in(const WT_Stream_File& file) const;
    WT_Result write_binary(WT_Stream_File& file, Corners corners) const;
    WT_Result write_ascii(WT_Stream_File& file, Corners corners) const;

    WT_Image_Contents contents_;
    bool transformed_ = false;

    std::size_t announced_ = 0;
    WT_Opcode color_map_opcode_;
    WT_Sequence operand_;
    WT_Sequence color_map_operand_;
};

/// An image in any format up to JPEG; RGBA unless it is told another.
class WT_Image final : public WT_Class<WT_Image, WT_Object::ID::Image, WT_Raster_Image> {
public:
    using WT_Class::WT_Class;
    WT_Image() : WT_Class(EXBO_DRAW_IMAGE_RGBA) {}

    /// An image without rows, columns or data is `Not_Applicable`, and so is a bitonal one without
    /// a map of two colours.
    WT_Result serialize(WT_Stream_File& file) const override;
};

/// An image in one of the later formats; PNG unless it is told another.
class WT_PNG_Group4_Image final
    : public WT_Class<WT_PNG_Group4_Image, WT_Object::ID::PNG_Group4_Image, WT_Raster_Image> {
public:
    using WT_Class::WT_Class;
    WT_PNG_Group4_Image() : WT_Class(EXBO_DRAW_IMAGE_PNG) {}
};
