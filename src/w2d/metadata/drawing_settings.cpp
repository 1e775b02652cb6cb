/*
 * Finds a drawing setting by its id and syncs the changed ones, both expanded from
 * WT_DRAWING_SETTINGS.
 */
#include "w2d/metadata/drawing_settings.h"

#include <utility>

WT_Attribute& WT_Drawing_Settings::attribute(WT_Object::ID id) {
    switch (id) {
#define WT_CASE(Name, member) \
    case WT_Object::ID::Name: return member();
        WT_DRAWING_SETTINGS(WT_CASE)
#undef WT_CASE
        default: throw WT_Result::Not_Supported;
    }
}

WT_Result WT_Drawing_Settings::sync_changed(WT_Stream_File& file) {
    // Cleared up front, because WT_TRY may leave the function at one of the settings.
    const std::uint32_t pending = std::exchange(changed_, 0);
#define WT_SYNC(Name, member) \
    if (pending & bit_of(Setting::Name)) WT_TRY(member##_.sync(file));
    WT_DRAWING_SETTINGS(WT_SYNC)
#undef WT_SYNC
    return WT_Result::Ok;
}
