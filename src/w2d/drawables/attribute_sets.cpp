/*
 * Syncs a drawable's attributes once the desired fill matches the filled or outline state it asks
 * for.
 */
#include "w2d/drawables/attribute_sets.h"

#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result sync_for_shape(WT_Stream_File& file, WT_Shape_Fill fill, RenditionBit mask) {
    const bool filled = fill == WT_Shape_Fill::Filled;
    const bool syncs_fill = (mask | RenditionBit::Fill) == mask;

    // A differing desired fill matters when the mask holds Fill, since syncing would then undo a
    // correct current fill.
    if (std::as_const(file).current_attribute_state().fill().fill() != filled ||
        (syncs_fill && std::as_const(file).desired_attribute_state().fill().fill() != filled)) {
        file.desired_attribute_state().fill().set(filled);
        mask |= RenditionBit::Fill;
    }
    return file.sync(mask);
}
