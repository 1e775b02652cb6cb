#pragma once

#include <string_view>

#include "w2d/stream/object.h"

/// One fact about a drawing. `Kind` holds and reads its value; the classes of one kind differ only
/// in their id and in the token that they write.
template <class Kind, WT_Object::ID kObjectId, const std::string_view& kToken>
class WT_Metadata final : public WT_Class<WT_Metadata<Kind, kObjectId, kToken>, kObjectId, Kind> {
public:
    using WT_Class<WT_Metadata, kObjectId, Kind>::WT_Class;

    WT_Result serialize(WT_Stream_File& file) const override { return Kind::write(file, kToken); }
};
