/*
 * Changes the target version and resets a file's current colour map to suit it.
 */
#include "w2d/stream/stream_options.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

void WT_Stream_Options::set_version(int target, WT_Stream_File* file) {
    version = target;
    if (file) file->current_attribute_state().color_map() = WT_Color_Map(target);
}
