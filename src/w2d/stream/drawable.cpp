/*
 * Widens a drawable's bounds by two opposite corners around a point, each half the line weight
 * away; a weight of 5 reaches 2 units.
 */
#include "w2d/stream/drawable.h"

#include <algorithm>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

void WT_Drawable::add_to_bounds(WT_Point32 point, const WT_Stream_File* file) {
    const int weight = file ? file->current_attribute_state().line_weight().weight_value() : 0;
    const int reach = std::max(weight, 0) / 2;
    for (const int offset : {reach, -reach}) {
        // Adding as `double` cannot overflow near the 32-bit limits, where `to_coordinate` then
        // clamps.
        bounds_.add({to_coordinate(static_cast<double>(point.x) + offset),
                     to_coordinate(static_cast<double>(point.y) + offset)});
    }
}
