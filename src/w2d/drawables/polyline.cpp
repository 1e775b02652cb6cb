/*
 * Reads, merges and writes polylines, with a shorter form for a single line. serialize syncs the
 * attributes and lets the file merge or hold the object; dump later writes whatever it has grown
 * into. Lists use the polygon's opcodes, while two points use the line opcodes and carry no count.
 */
#include "w2d/drawables/polyline.h"

#include <algorithm>

#include "w2d/drawables/attribute_sets.h"
#include "w2d/drawables/polygon.h"

namespace {

constexpr RenditionBit kAttributes = kPlacementAttributes | kLineAttributes | RenditionBit::Color |
                                     RenditionBit::Fill | RenditionBit::Delineate;

/// The forms of a single line, which have no count.
constexpr WT_Point_Set_Opcodes kLineOpcodes{SBAO_DRAW_LINE,
                                            {SBBO_DRAW_LINE_16R, SBBO_DRAW_LINE_32R}};
constexpr std::size_t kLinePoints = 2;

}  // namespace

WT_Result WT_Polyline::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    const bool is_line =
        opcode.byte() == kLineOpcodes.ascii || kLineOpcodes.binary.width_of(opcode.byte());
    WT_TRY(is_line ? materialize_line(opcode, file)
                   : materialize_points(opcode, file, kPolygonOpcodes));
    return complete();
}

WT_Result WT_Polyline::materialize_line(const WT_Opcode& opcode, WT_Stream_File& file) {
    begin_reading();
    if (const auto width = kLineOpcodes.binary.width_of(opcode.byte())) {
        WT_TRY(read_relative_points(file, *width, kLinePoints, points_read()));
    } else {
        WT_Point32 from, to;
        WT_TRY(file.read_ascii_box(from, to));
        points_read() = {from, to};
    }
    // Needed here as well: it applies the transform and records whether that was done, which
    // points_to_write and is_alike rely on.
    end_reading(file);
    return WT_Result::Ok;
}

WT_Result WT_Polyline::serialize(WT_Stream_File& file) const {
    if (count() == 0) return WT_Result::Not_Applicable;

    WT_TRY(sync_for_shape(file, WT_Shape_Fill::Outline, kAttributes));
    return file.merge_or_delay_drawable(*this);
}

WT_Result WT_Polyline::dump(WT_Stream_File& file) const {
    // The form is chosen here because merging may have changed the number of points: two lines
    // with a common end arrive as 3 points and need the counted list.
    if (points().size() != kLinePoints) return serialize_points(file, kPolygonOpcodes);

    std::vector<WT_Point32> scratch;
    const auto ends = points_to_write(file, scratch);
    if (!has_binary_form(file)) {
        return file.write_ascii(WT_Line_Break::Indented, kLineOpcodes.ascii, ' ', ends.front(), ' ',
                                ends.back());
    }
    WT_Step_Width width{};
    WT_TRY(write_relative_opcode(file, kLineOpcodes.binary, ends, width));
    return write_relative_points(file, width, ends);
}

bool WT_Polyline::merge(const WT_Drawable& other) {
    // With this set as {A, B}, the joins in order take {A, C}, {B, C}, {C, B} and {C, A}. The
    // first and last give {C, A, B}, the others {A, B, C}. The first match wins, and a failed try
    // changes nothing, so they can be tried in turn.
    static constexpr Join kJoins[] = {{Join::Front, Join::Reversed},
                                      {Join::Back, Join::Forward},
                                      {Join::Back, Join::Reversed},
                                      {Join::Front, Join::Forward}};

    // The cast is unchecked, so the other drawable must be a polyline.
    const auto& next = static_cast<const WT_Polyline&>(other);
    return is_alike(next) &&
           std::ranges::any_of(kJoins, [&](Join join) { return try_join(next.points(), join, 1); });
}
