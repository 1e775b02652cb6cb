/*
 * Reads, writes and merges strips of triangles. serialize syncs the attributes and then hands the
 * strip to the file to merge or delay, while dump writes the points under the opcodes that
 * materialize reads. merge tries both ends in both directions, and for a single triangle goes on
 * to other corner orders.
 */
#include "w2d/drawables/polytriangle.h"

#include <algorithm>
#include <array>

#include "w2d/drawables/attribute_sets.h"

namespace {

constexpr RenditionBit kAttributes =
    kPlacementAttributes | kAreaAttributes | RenditionBit::Color | RenditionBit::Pen_Pattern;

constexpr WT_Point_Set_Opcodes kOpcodes{SBAO_DRAW_POLYTRIANGLE,
                                        {SBBO_DRAW_POLYTRIANGLE_16R, SBBO_DRAW_POLYTRIANGLE_32R}};
// A new point builds on the two before it, so strips join where they share two points: A B C D and
// C D E make A B C D E.
constexpr std::size_t kEdgePoints = 2;

}  // namespace

WT_Result WT_Polytriangle::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(materialize_points(opcode, file, kOpcodes));
    return complete();
}

WT_Result WT_Polytriangle::serialize(WT_Stream_File& file) const {
    // Tested before the sync, so a strip that is left out syncs no attributes either.
    if (count() < kTrianglePoints) return WT_Result::Ok;

    WT_TRY(file.sync(kAttributes));
    return file.merge_or_delay_drawable(*this);
}

WT_Result WT_Polytriangle::dump(WT_Stream_File& file) const {
    return serialize_points(file, kOpcodes);
}

bool WT_Polytriangle::merge(const WT_Drawable& other) {
    static constexpr Join kJoins[] = {{Join::Front, Join::Forward},
                                      {Join::Back, Join::Forward},
                                      {Join::Back, Join::Reversed},
                                      {Join::Front, Join::Reversed}};

    // The cast is unchecked: `other` must be a WT_Polytriangle.
    const auto& next = static_cast<const WT_Polytriangle&>(other);
    if (!is_alike(next)) return false;

    const auto strip = next.points();
    const auto in_strip = [&](WT_Point32 point) { return std::ranges::count(strip, point) > 0; };
    const bool is_triangle = next.count() == kTrianglePoints;

    // The edge from the last corner to the first is the one that nothing can be built on.
    if (is_triangle && count() == kTrianglePoints && in_strip(points().front()) &&
        in_strip(points().back())) {
        // For corners A, B, C and a strip with A and C, the turn makes A and C neighbours.
        rotate();
    }
    const auto joins = [&](Join join) { return try_join(strip, join, kEdgePoints); };
    return std::ranges::any_of(kJoins, joins) || (is_triangle && join_triangle(strip));
}

// The orders 0 1 2 and 2 1 0 are missing because merge has tried them as forward and reversed
// joins. Reordering suits a lone triangle, which covers the same area from whichever corner it
// starts.
bool WT_Polytriangle::join_triangle(std::span<const WT_Point32> corners) {
    static constexpr struct {
        Join::End end;
        std::size_t first, second, third;
    } kOrders[] = {
        {Join::Back, 1, 0, 2},  {Join::Back, 2, 0, 1},  {Join::Back, 0, 2, 1},
        {Join::Back, 1, 2, 0},  {Join::Front, 2, 0, 1}, {Join::Front, 1, 0, 2},
        {Join::Front, 1, 2, 0}, {Join::Front, 0, 2, 1},
    };
    return std::ranges::any_of(kOrders, [&](const auto& order) {
        const std::array turned{corners[order.first], corners[order.second], corners[order.third]};
        return try_join(turned, {order.end, Join::Forward}, kEdgePoints);
    });
}
