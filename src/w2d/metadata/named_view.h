#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "w2d/attributes/list_object.h"
#include "w2d/metadata/view_box.h"
#include "w2d/stream/item_list.h"
#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// A box that later views can refer to by its name.
class WT_Named_View final : public WT_Class<WT_Named_View, WT_Object::ID::Named_View> {
public:
    WT_Named_View() = default;
    WT_Named_View(WT_View_Box box, WT_Text_String name) : box_(box), name_(std::move(name)) {}

    const std::optional<WT_View_Box>& box() const { return box_; }
    const WT_Text_String& name() const { return name_; }
    void set_box(WT_View_Box box);

    /// One without a box is equal to nothing.
    bool operator==(const WT_Named_View& other) const {
        return box_ && box_ == other.box_ && name_ == other.name_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Writes only the first time, until the box is set again; a copy counts as unwritten. Without
    /// a box it is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Adds a copy to the list in the current rendition's metadata.
    static WT_Result default_process(WT_Named_View& view, WT_Stream_File& file);

private:
    /// A flag that goes along with a move, as when its list grows, but not with a copy.
    struct Mark {
        Mark() = default;
        Mark(const Mark&) {}
        Mark(Mark&&) = default;
        Mark& operator=(const Mark&) { return *this = Mark(); }
        Mark& operator=(Mark&&) = default;

        bool is_set = false;
    };

    WT_Result read_box(WT_Stream_File& file);

    std::optional<WT_View_Box> box_;
    WT_Text_String name_;
    mutable Mark written_;
    WT_Sequence operand_;
};

/// The named views of a drawing. The list has no opcode: it is written as its items.
class WT_Named_View_List final
    : public WT_Item_List<WT_Named_View>,
      public WT_Class<WT_Named_View_List, WT_Object::ID::Named_View_List, WT_List_Object> {
public:
    /// Appends a copy, also of a view whose name is taken.
    void add(const WT_Named_View& view);

    /// The first view of exactly this name, or null. Good until the next `add`.
    const WT_Named_View* find(const WT_Text_String& name) const;

    WT_Result serialize(WT_Stream_File& file) const override;

private:
    std::map<WT_Text_String, std::size_t> positions_;
};
