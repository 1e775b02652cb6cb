#pragma once

#include <utility>

#include "w2d/stream/item_list.h"
#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

class WT_Trusted_Font_Item {
public:
    explicit WT_Trusted_Font_Item(WT_Text_String name) : name_(std::move(name)) {}

    const WT_Text_String& name() const { return name_; }

private:
    WT_Text_String name_;
};

/// The names of the fonts that a viewer is trusted to have. A list that is read has at least one
/// item: an empty list reads back as one empty name.
class WT_Trusted_Font_List final
    : public WT_Item_List<WT_Trusted_Font_Item>,
      public WT_Class<WT_Trusted_Font_List, WT_Object::ID::Trusted_Font_List> {
public:
    void add(WT_Trusted_Font_Item font) { add_tail(std::move(font)); }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Names are written a byte to a character: one that does not fit is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_name(WT_Stream_File& file);

    WT_Sequence item_;
};
