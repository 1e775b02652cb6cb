/*
 * Reads and writes lists of points that have a colour each, as polylines or as polytriangles. Both
 * kinds share the base class for reading and writing vertices and differ in their opcodes, in the
 * attributes they sync and in how they treat lists that are too short. Points and colours live in
 * two parallel lists, and a vertex is stored as its point followed by its colour. A missing step
 * width stands for the ASCII form throughout the reading.
 */
#include "w2d/drawables/gouraud.h"

#include "w2d/drawables/attribute_sets.h"
#include "w2d/drawables/polytriangle.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr WT_Relative_Opcodes kPolylineOpcodes{SBBO_DRAW_GOURAUD_POLYLINE_16R,
                                               SBBO_DRAW_GOURAUD_POLYLINE_32R};
constexpr WT_Relative_Opcodes kPolytriangleOpcodes{SBBO_DRAW_GOURAUD_POLYTRIANGLE_16R,
                                                   SBBO_DRAW_GOURAUD_POLYTRIANGLE_32R};
// Affects just the layout of the ASCII form.
constexpr std::size_t kVerticesPerLine = 3;

}  // namespace

WT_Gouraud_Point_Set::WT_Gouraud_Point_Set(std::span<const WT_Point32> points,
                                           std::span<const WT_Packed_Color> colors)
    : WT_Point_Set(points), colors_(colors.begin(), colors.end()) {
    // Colours are looked up by the index of their point, so the two lists must be equally long.
    if (points.size() != colors.size()) throw WT_Result::Not_Applicable;
}

void WT_Gouraud_Point_Set::update_bounds(const WT_Stream_File*) {
    for (const WT_Point32 point : points()) add_to_bounds(point);
}

WT_Result WT_Gouraud_Point_Set::materialize_vertices(const WT_Opcode& opcode, WT_Stream_File& file,
                                                     WT_Relative_Opcodes opcodes) {
    const auto width = opcodes.width_of(opcode.byte());
    // No width and no extended ASCII opcode means that the operand belongs to something else, so
    // nothing is read.
    if (!width && !opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    // The count must come first, as it sets where read_vertices stops. A binary operand has
    // nothing left to skip at the end.
    WT_TRY(operand_.run([&] { return read_vertex_count(file, width.has_value()); },
                        [&] { return read_vertices(file, width); },
                        [&] { return width ? WT_Result() : opcode.skip_operand(file); }));
    end_reading(file);
    return complete();
}

WT_Result WT_Gouraud_Point_Set::read_vertex_count(WT_Stream_File& file, bool binary) {
    std::int32_t vertices = 0;
    WT_TRY(binary ? file.read_count(vertices) : file.read_ascii_integer(vertices));
    // Zero is corrupt as well as a negative count, and the test comes before the cast to an
    // unsigned size.
    if (vertices < 1) return WT_Result::Corrupt_Data;
    announced_vertices_ = static_cast<std::size_t>(vertices);
    // read_vertices measures its progress by the colours, so those of an earlier read must go.
    colors_.clear();
    begin_reading();
    return WT_Result::Ok;
}

WT_Result WT_Gouraud_Point_Set::read_vertices(WT_Stream_File& file,
                                              std::optional<WT_Step_Width> width) {
    // The colour is the last part of a vertex, so the number of colours is the number of complete
    // vertices.
    while (colors_.size() < announced_vertices_) {
        const std::size_t due = colors_.size() + 1;
        // A read may have stopped between a point and its colour. With three points and two
        // colours, the third point is kept and its colour comes next.
        if (points().size() < due) {
            WT_TRY(width ? read_relative_points(file, *width, 1, points_read())
                         : file.read_ascii_points(due, points_read()));
        }
        WT_TRY(width ? file.read_rgba_list(due, colors_) : file.read_ascii_rgba_list(due, colors_));
    }
    return WT_Result::Ok;
}

WT_Result WT_Gouraud_Point_Set::serialize_vertices(WT_Stream_File& file, std::string_view token,
                                                   WT_Relative_Opcodes opcodes) const {
    // A read that broke off may have left a point without its colour.
    if (points().size() != colors_.size()) return WT_Result::Not_Applicable;

    std::vector<WT_Point32> scratch;
    const auto list = points_to_write(file, scratch);
    // ASCII needs no common step width, so it leaves before one is chosen.
    if (!has_binary_form(file)) return write_ascii(file, token, list);

    WT_Step_Width width{};
    // One width is chosen from the whole list and holds for all the points, though they are
    // written one by one.
    WT_TRY(write_relative_opcode(file, opcodes, list, width));
    WT_TRY(file.write_count(count()));
    for (std::size_t index = 0; index < list.size(); ++index) {
        // The point goes out alone because its colour must follow before the next step.
        WT_TRY(write_relative_points(file, width, list.subspan(index, 1)));
        WT_TRY(file.write_rgba(colors_[index]));
    }
    return WT_Result::Ok;
}

WT_Result WT_Gouraud_Point_Set::write_ascii(WT_Stream_File& file, std::string_view token,
                                            std::span<const WT_Point32> list) const {
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, token, ' ', count()));
    for (std::size_t index = 0; index < list.size(); ++index) {
        // Vertices 0, 3, 6 and so on start a new indented line; the others follow after a space.
        WT_TRY(index % kVerticesPerLine == 0 ? file.write_ascii(WT_Line_Break::Indented, "    ")
                                             : file.write(" "));
        WT_TRY(file.write_ascii(list[index], ' ', colors_[index]));
    }
    return file.write(")");
}

WT_Result WT_Gouraud_Polyline::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    return materialize_vertices(opcode, file, kPolylineOpcodes);
}

WT_Result WT_Gouraud_Polyline::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // Relative points must be read, since the coordinates that follow count from the last.
    return opcode.is_extended_ascii() ? opcode.skip_operand(file) : materialize(opcode, file);
}

WT_Result WT_Gouraud_Polyline::serialize(WT_Stream_File& file) const {
    // An empty line is an error here, found before anything is written or synced. An empty
    // polytriangle gives Ok instead.
    if (count() == 0) return WT_Result::Not_Applicable;

    WT_TRY(file.dump_delayed_drawable());
    // Colour is not in the mask, as the vertices bring their own.
    WT_TRY(sync_for_shape(file, WT_Shape_Fill::Outline, kPlacementAttributes | kLineAttributes));
    return serialize_vertices(file, EXAO_GOURAUD_POLYLINE, kPolylineOpcodes);
}

WT_Result WT_Gouraud_Polytriangle::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    return materialize_vertices(opcode, file, kPolytriangleOpcodes);
}

WT_Result WT_Gouraud_Polytriangle::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_extended_ascii()) return opcode.skip_operand(file);
    // Another opcode byte gives Corrupt_Data here, where materialize would give Wrong_Opcode_Kind.
    if (!kPolytriangleOpcodes.width_of(opcode.byte())) return WT_Result::Corrupt_Data;
    return materialize(opcode, file);
}

WT_Result WT_Gouraud_Polytriangle::serialize(WT_Stream_File& file) const {
    // For an older target the drawable is left out and the call still succeeds, with the delayed
    // drawable untouched.
    if (file.target_version() < WT_Version::kPackages) return WT_Result::Ok;

    WT_TRY(file.dump_delayed_drawable());
    // Too few points for one triangle write nothing and give Ok, but the delayed drawable has been
    // written out by then.
    if (count() < WT_Polytriangle::kTrianglePoints) return WT_Result::Ok;
    WT_TRY(sync_for_shape(file, WT_Shape_Fill::Filled,
                          kPlacementAttributes | kAreaAttributes | RenditionBit::Delineate));
    return serialize_vertices(file, EXAO_GOURAUD_POLYTRIANGLE, kPolytriangleOpcodes);
}
