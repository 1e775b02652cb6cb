/*
 * Reads and writes filled polygons. Unlike a polyline, a polygon is written at once and never held
 * for merging, so serialize itself puts out the pending drawable first; otherwise that one would
 * land after the polygon.
 */
#include "w2d/drawables/polygon.h"

#include "w2d/drawables/attribute_sets.h"

namespace {

constexpr RenditionBit kAttributes = kPlacementAttributes | kAreaAttributes | RenditionBit::Color |
                                     RenditionBit::Pen_Pattern | RenditionBit::Delineate;

}  // namespace

WT_Result WT_Polygon::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(materialize_points(opcode, file, kPolygonOpcodes));
    return complete();
}

WT_Result WT_Polygon::serialize(WT_Stream_File& file) const {
    if (count() == 0) return WT_Result::Not_Applicable;

    WT_TRY(file.dump_delayed_drawable());
    WT_TRY(sync_for_shape(file, WT_Shape_Fill::Filled, kAttributes));
    return serialize_points(file, kPolygonOpcodes);
}
