#include "w2d/drawables/image.h"

#include <algorithm>
#include <string>
#include <utility>

#include "w2d/drawables/attribute_sets.h"
#include "w2d/drawables/group3x.h"
#include "w2d/stream/stream_file.h"

namespace {

using Format = WT_Image_Format;

constexpr std::size_t kMaxNameBytes = 40;
constexpr std::int32_t kBitonalColors = 2;

/// The columns, the rows, the corners, the identifier and the size of the data.
constexpr std::size_t kFixedFieldsSize =
    2 * sizeof(std::uint16_t) + 2 * sizeof(WT_Point32) + 2 * sizeof(std::int32_t);

struct Format_Row {
    Format format;
    std::string_view name;
    WT_Object::ID owner;
};

constexpr Format_Row kFormats[] = {
    {Format::Bitonal, "bitonal", WT_Image::kId},
    {Format::Group3X, "group 3X", WT_Image::kId},
    {Format::Indexed, "indexed", WT_Image::kId},
    {Format::Mapped, "mapped", WT_Image::kId},
    {Format::RGB, "RGB", WT_Image::kId},
    {Format::RGBA, "RGBA", WT_Image::kId},
    {Format::JPEG, "JPEG", WT_Image::kId},
    {Format::Group4, "Group4", WT_PNG_Group4_Image::kId},
    {Format::PNG, "PNG", WT_PNG_Group4_Image::kId},
    {Format::Group4X, "group 4X", WT_PNG_Group4_Image::kId},
};

/// Null when the class of `image` has no format whose `field` is `key`.
template <class Key>
const Format_Row* find_format(const WT_Object& image, Key Format_Row::*field, Key key) {
    const auto row = std::ranges::find(kFormats, key, field);
    return row != std::end(kFormats) && row->owner == image.object_id() ? row : nullptr;
}

bool carries_color_map(Format format) {
    return format == Format::Group3X || format == Format::Mapped || format == Format::Group4X;
}

std::size_t rgba_size(const WT_Image_Contents& image) {
    return sizeof(WT_Packed_Color) * image.rows * image.columns;
}

/// Between the order of channels that is held and that of the binary form, either way.
void swap_red_and_blue(std::span<std::uint8_t> pixels) {
    for (std::size_t at = 0; at < pixels.size(); at += sizeof(WT_Packed_Color)) {
        std::swap(pixels[at], pixels[at + 2]);
    }
}

}  // namespace

bool WT_Raster_Image::has_all_pixels() const {
    if (format() == Format::Bitonal) return data().size() >= bitonal_row_size(columns()) * rows();
    return format() != Format::RGBA || data().size() >= rgba_size(contents_);
}

void WT_Raster_Image::recode(WT_Image_Format format, std::vector<std::uint8_t> data) {
    contents_.format = format;
    contents_.data = std::move(data);
}

WT_Raster_Image::Corners WT_Raster_Image::corners_in(const WT_Stream_File& file) const {
    if (transformed_ || !file.options().apply_transform) return {min_corner(), max_corner()};

    // A turn mirrors one axis or both, and the minimum must stay the lesser.
    const WT_Transform& transform = file.options().transform;
    Corners corners{transform.map(min_corner()), transform.map(max_corner())};
    const int turn = transform.rotation;
    if (turn == 90 || turn == 180) std::swap(corners.minimum.x, corners.maximum.x);
    if (turn == 180 || turn == 270) std::swap(corners.minimum.y, corners.maximum.y);
    return corners;
}

void WT_Raster_Image::update_bounds(const WT_Stream_File*) {
    add_to_bounds(min_corner());
    add_to_bounds(max_corner());
}

WT_Result WT_Raster_Image::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(opcode.is_extended_binary() ? read_binary(opcode, file) : read_ascii(opcode, file));
    if (!has_all_pixels()) return WT_Result::Corrupt_Data;
    if (opcode.is_extended_binary() && format() == Format::RGBA) {
        swap_red_and_blue(std::span(contents_.data).first(rgba_size(contents_)));
    }

    transformed_ = false;
    const Corners corners = corners_in(file);
    contents_.min_corner = corners.minimum;
    contents_.max_corner = corners.maximum;
    transformed_ = file.options().apply_transform;
    return complete();
}

WT_Result WT_Raster_Image::read_binary(const WT_Opcode& opcode, WT_Stream_File& file) {
    contents_.format = Format{opcode.binary_opcode()};
    if (format() == Format::Bitonal || !find_format(*this, &Format_Row::format, format())) {
        return WT_Result::Corrupt_Data;
    }

    auto& map = contents_.color_map;
    return operand_.run([&] { return read_binary_head(file); },
                        [&] { return map ? map->materialize_contents(file, true) : WT_Result(); },
                        [&] { return read_data_size(file, true); },
                        [&] { return file.read_array(announced_, contents_.data); },
                        [&] { return opcode.expect_close(file); });
}

WT_Result WT_Raster_Image::read_binary_head(WT_Stream_File& file) {
    WT_Point32 to_minimum, to_maximum;
    WT_TRY(file.read_binary(contents_.columns, contents_.rows, to_minimum, to_maximum,
                            contents_.identifier));
    contents_.min_corner = file.relative_to_absolute(to_minimum);
    contents_.max_corner = file.relative_to_absolute(to_maximum);
    contents_.color_map.reset();
    if (carries_color_map(format())) contents_.color_map.emplace();
    return WT_Result::Ok;
}

WT_Result WT_Raster_Image::read_ascii(const WT_Opcode& opcode, WT_Stream_File& file) {
    const auto read_identifier = [&]() -> WT_Result {
        WT_TRY(file.read_ascii_integer(contents_.identifier));
        return format() == Format::Bitonal ? WT_Result::Corrupt_Data : WT_Result::Ok;
    };
    return operand_.run(
        [&] { return read_format_name(file); }, read_identifier,
        [&] { return file.read_ascii_uint16(contents_.columns); },
        [&] { return file.expect_byte(','); },
        [&] { return file.read_ascii_uint16(contents_.rows); },
        [&] { return file.read_ascii_box(contents_.min_corner, contents_.max_corner); },
        [&] { return carries_color_map(format()) ? read_ascii_color_map(file) : WT_Result(); },
        [&] { return file.read_open_paren(); }, [&] { return read_data_size(file, false); },
        [&] { return file.read_hex_bytes(announced_, contents_.data); },
        [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Raster_Image::read_format_name(WT_Stream_File& file) {
    std::string name;
    WT_TRY(file.read_quoted_string(name, kMaxNameBytes));
    const Format_Row* row = find_format(*this, &Format_Row::name, std::string_view(name));
    if (!row) return WT_Result::Unknown_Extended_Opcode;
    contents_.format = row->format;
    contents_.color_map.reset();
    return WT_Result::Ok;
}

WT_Result WT_Raster_Image::read_ascii_color_map(WT_Stream_File& file) {
    auto& map = contents_.color_map;
    const auto read_presence = [&]() -> WT_Result {
        std::uint16_t size = 1;
        if (format() == Format::Group4X) WT_TRY(file.read_ascii_uint16(size));
        if (size != 0) map.emplace();
        return WT_Result::Ok;
    };
    return color_map_operand_.run(
        read_presence, [&] { return map ? color_map_opcode_.read_next(file, false) : WT_Result(); },
        [&] { return map ? map->materialize(color_map_opcode_, file) : WT_Result(); });
}

WT_Result WT_Raster_Image::read_data_size(WT_Stream_File& file, bool binary) {
    std::int32_t size = 0;
    WT_TRY(binary ? file.read_int32(size) : file.read_ascii_integer(size));
    if (size < 0) return WT_Result::Corrupt_Data;
    announced_ = static_cast<std::size_t>(size);
    contents_.data.clear();
    return WT_Result::Ok;
}

WT_Result WT_Raster_Image::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());

    const bool with_map = carries_color_map(format());
    if (!find_format(*this, &Format_Row::format, format())) return WT_Result::Not_Supported;
    if (with_map && !color_map()) return WT_Result::Write_Failed;
    if (with_map && color_map()->size() > WT_Color_Map::kMaxSize) return WT_Result::Not_Supported;
    if (!std::in_range<std::int32_t>(data().size())) return WT_Result::Not_Supported;
    if (!has_all_pixels()) return WT_Result::Corrupt_Data;

    WT_TRY(file.sync(format() == Format::Indexed ? kPlacementAttributes | RenditionBit::Color_Map
                                                 : kPlacementAttributes));
    const bool binary =
        file.options().binary_output && (!with_map || color_map()->has_binary_form());
    return binary ? write_binary(file, corners_in(file)) : write_ascii(file, corners_in(file));
}

WT_Result WT_Raster_Image::write_binary(WT_Stream_File& file, Corners corners) const {
    const bool with_map = carries_color_map(format());
    const std::size_t map_size = with_map ? color_map()->binary_contents_size() : 0;

    WT_Bytes bytes = data();
    std::vector<std::uint8_t> reordered;
    if (format() == Format::RGBA) {
        reordered = contents_.data;
        swap_red_and_blue(std::span(reordered).first(rgba_size(contents_)));
        bytes = reordered;
    }

    WT_TRY(file.write_binary_opcode(static_cast<WT_Extended_Binary_Opcode>(format()),
                                    kFixedFieldsSize + map_size + bytes.size()));
    const WT_Point32 to_minimum = file.absolute_to_relative(corners.minimum);
    const WT_Point32 to_maximum = file.absolute_to_relative(corners.maximum);
    WT_TRY(file.write_binary(columns(), rows(), to_minimum, to_maximum, identifier()));
    if (with_map) WT_TRY(color_map()->serialize_contents(file, true));
    WT_TRY(file.write_int32(data_size()));
    WT_TRY(file.write(bytes));
    return file.write("}");
}

WT_Result WT_Raster_Image::write_ascii(WT_Stream_File& file, Corners corners) const {
    const std::string_view token =
        object_id() == WT_Image::kId ? EXAO_DRAW_IMAGE : EXAO_DRAW_PNG_GROUP4_IMAGE;
    const WT_Quoted name{find_format(*this, &Format_Row::format, format())->name};
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, token, ' ', name, ' ', identifier(), ' ',
                            columns(), ',', rows(), ' ', corners.minimum, ' ', corners.maximum));
    if (format() == Format::Group4X) {
        // Readers only ask whether this is 0. Being odd, it never wraps to that.
        const auto size = static_cast<std::uint16_t>(color_map()->binary_contents_size());
        WT_TRY(file.write_ascii(' ', size));
    }
    if (carries_color_map(format())) {
        WT_TRY(file.write(" "));
        WT_TRY(color_map()->serialize(file));
    }
    WT_TRY(file.write_ascii(" (", data_size(), ' '));
    WT_TRY(file.write_hex_dump(data()));
    return file.write("))");
}

WT_Result WT_Image::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());
    if (rows() == 0 || columns() == 0 || data().empty()) return WT_Result::Not_Applicable;
    if (format() != Format::Bitonal) return WT_Raster_Image::serialize(file);

    if (!color_map() || color_map()->size() != kBitonalColors) return WT_Result::Not_Applicable;
    if (!has_all_pixels()) return WT_Result::Corrupt_Data;

    WT_Image coded = *this;
    coded.recode(Format::Group3X, encode_group3x(data(), rows(), columns()));
    return coded.WT_Raster_Image::serialize(file);
}
