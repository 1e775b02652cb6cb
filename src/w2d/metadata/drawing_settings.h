#pragma once

#include <cstdint>

#include "w2d/attributes/background.h"
#include "w2d/attributes/penpat_options.h"
#include "w2d/metadata/inked_area.h"
#include "w2d/metadata/plot_optimized.h"
#include "w2d/metadata/view.h"

/// The settings in the order they are synced: the class without its prefix, and the accessor.
// clang-format off
#define WT_DRAWING_SETTINGS(ROW) \
    ROW(View, view) \
    ROW(Background, background) \
    ROW(Plot_Optimized, plot_optimized) \
    ROW(Inked_Area, inked_area) \
    ROW(PenPat_Options, pen_pattern_options)
// clang-format on

/// The attributes of a rendition that hold for the whole drawing.
///
/// As in the rendition, the accessor that is not const marks its attribute as changed.
class WT_Drawing_Settings {
public:
#define WT_ACCESSORS(Name, member)         \
    const WT_##Name& member() const {      \
        return member##_;                  \
    }                                      \
    WT_##Name& member() {                  \
        changed_ |= bit_of(Setting::Name); \
        return member##_;                  \
    }
    WT_DRAWING_SETTINGS(WT_ACCESSORS)
#undef WT_ACCESSORS

    /// The setting of that id, marked as changed. Throws `Not_Supported` for any other id.
    WT_Attribute& attribute(WT_Object::ID id);

    /// Syncs the changed settings. After a failure the rest of them no longer count as changed.
    WT_Result sync(WT_Stream_File& file) {
        return changed_ ? sync_changed(file) : WT_Result();
    }

private:
#define WT_ENUMERATOR(Name, member) Name,
    enum class Setting { WT_DRAWING_SETTINGS(WT_ENUMERATOR) };
#undef WT_ENUMERATOR

    static constexpr std::uint32_t bit_of(Setting setting) {
        return 1U << static_cast<int>(setting);
    }
    WT_Result sync_changed(WT_Stream_File& file);

    std::uint32_t changed_ = 0;

#define WT_MEMBER(Name, member) WT_##Name member##_;
    WT_DRAWING_SETTINGS(WT_MEMBER)
#undef WT_MEMBER
};
