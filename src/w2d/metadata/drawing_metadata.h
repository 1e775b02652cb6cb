#pragma once

#include <cstdint>

#include "w2d/metadata/metadata_string.h"
#include "w2d/metadata/metadata_time.h"
#include "w2d/metadata/named_view.h"
#include "w2d/metadata/units.h"

/// The members in the order they are written: the class without its prefix, the accessor, and the
/// change bit.
// clang-format off
#define WT_DRAWING_METADATA(ROW) \
    ROW(Author, author, 0x2) \
    ROW(Comments, comments, 0x4) \
    ROW(Creator, creator, 0x8) \
    ROW(Creation_Time, creation_time, 0x10) \
    ROW(Description, description, 0x1) \
    ROW(Modification_Time, modification_time, 0x20) \
    ROW(Source_Filename, source_filename, 0x40) \
    ROW(Source_Creation_Time, source_creation_time, 0x80) \
    ROW(Source_Modification_Time, source_modification_time, 0x100) \
    ROW(Named_View_List, named_views, 0x200) \
    ROW(Units, units, 0x400) \
    ROW(Copyright, copyright, 0x800) \
    ROW(Keywords, keywords, 0x1000) \
    ROW(Title, title, 0x2000) \
    ROW(Subject, subject, 0x4000)
// clang-format on

/// What a stream says about its drawing: who made it, what it is, and when.
///
/// As in the rendition, the accessor that is not const marks its member as changed.
class WT_Drawing_Metadata {
public:
#define WT_ACCESSORS(Name, member, bit) \
    const WT_##Name& member() const {   \
        return member##_;               \
    }                                   \
    WT_##Name& member() {               \
        changed_ |= (bit);              \
        return member##_;               \
    }
    WT_DRAWING_METADATA(WT_ACCESSORS)
#undef WT_ACCESSORS

    /// The member of that id, marked as changed. Throws `Not_Supported` for any other id.
    WT_Object& member(WT_Object::ID id);

    /// Writes the changed members, which then count as unchanged. Each is tried, and the first
    /// failure is the result.
    WT_Result serialize(WT_Stream_File& file);

    /// The bits of the members that `serialize` would write.
    std::uint32_t changed() const {
        return changed_;
    }

    /// The version of the stream being read, as major × 100 + minor; 0 before its header.
    int version() const {
        return major_ * 100 + minor_;
    }

    /// Also marks every member as changed.
    void set_version(int major, int minor) {
        major_ = major;
        minor_ = minor;
        changed_ = ~0U;
    }

private:
    std::uint32_t changed_ = 0;
    int major_ = 0;
    int minor_ = 0;

#define WT_MEMBER(Name, member, bit) WT_##Name member##_;
    WT_DRAWING_METADATA(WT_MEMBER)
#undef WT_MEMBER
};
