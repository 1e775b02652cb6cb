/*
 * Writes an attribute only when it differs from the file's current rendition, and copies it into
 * that rendition both when syncing and in default processing.
 */
#include "w2d/stream/attribute.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result WT_Attribute::sync(WT_Stream_File& file) const {
    WT_Attribute& current = file.current_attribute_state().attribute(object_id());
    if (*this == current) return WT_Result::Ok;

    current.assign_own_kind(*this);
    return serialize(file);
}

WT_Result WT_Attribute::default_process(WT_Attribute& attribute, WT_Stream_File& file) {
    file.current_attribute_state().attribute(attribute.object_id()).assign_own_kind(attribute);
    return WT_Result::Ok;
}
