/*
 * Finds a metadata member by its id and writes the changed ones; both are expanded from
 * WT_DRAWING_METADATA, so a new row there reaches both.
 */
#include "w2d/metadata/drawing_metadata.h"

WT_Object& WT_Drawing_Metadata::member(WT_Object::ID id) {
    switch (id) {
// This method is not const, so the call picks the accessor that sets the change bit.
#define WT_CASE(Name, member, bit) \
    case WT_Object::ID::Name: return member();
        WT_DRAWING_METADATA(WT_CASE)
#undef WT_CASE
        default: throw WT_Result::Not_Supported;
    }
}

WT_Result WT_Drawing_Metadata::serialize(WT_Stream_File& file) {
    WT_Result first_failure;
    const auto write = [&](const WT_Object& object) {
        const WT_Result result = object.serialize(file);
        if (first_failure == WT_Result::Ok) first_failure = result;
    };

    const std::uint32_t pending = changed_;
#define WT_WRITE(Name, member, bit) \
    if (pending & (bit)) write(member##_);
    WT_DRAWING_METADATA(WT_WRITE)
#undef WT_WRITE
    changed_ = 0;
    return first_failure;
}
