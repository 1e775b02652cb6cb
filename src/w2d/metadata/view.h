#pragma once

#include "w2d/metadata/named_view.h"
#include "w2d/metadata/view_box.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// The part of the drawing that is to be shown first. A stream gives it as a box, or as the name
/// of a named view that came before.
class WT_View final : public WT_Attribute_Class<WT_View, WT_Object::ID::View> {
public:
    explicit WT_View(WT_View_Box box = {}) : box_(box) {}

    /// A view that is written as the name of `named`.
    explicit WT_View(const WT_Named_View& named)
        : box_(named.box().value_or(WT_View_Box())), name_(named.name()), is_named_(true) {}

    WT_View_Box box() const { return box_; }
    const WT_Text_String& name() const { return name_; }
    bool is_named() const { return is_named_; }

    /// Only the boxes count.
    bool same_as(const WT_View& other) const { return box_ == other.box_; }

    /// A name that the current rendition's list lacks is `Corrupt_Data`.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Writes the named view first, from the desired rendition's list; `Named_View_Missing` when
    /// it is not there.
    WT_Result sync(WT_Stream_File& file) const override;

    /// The current rendition's view takes the box and the name, but does not count as named.
    static WT_Result default_process(const WT_View& view, WT_Stream_File& file);

private:
    WT_Result read_form(WT_Stream_File& file);
    WT_Result read_name(WT_Stream_File& file);

    WT_View_Box box_;
    WT_Text_String name_;
    bool is_named_ = false;
    WT_Sequence operand_;
};
