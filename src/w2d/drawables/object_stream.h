#pragma once

#include <memory>
#include <span>
#include <vector>

#include "w2d/stream/object.h"
#include "w2d/stream/opcode.h"

/// An object that holds others in its operand, in order. It owns them, and cannot be copied.
class WT_Object_Stream : public WT_Object {
public:
    /// Object streams nested deeper are not read (`Corrupt_Data`) or written (`Not_Supported`).
    static constexpr int kMaxNesting = 64;

    /// The object must not be null.
    void add(std::unique_ptr<WT_Object> object);

    std::size_t count() const { return items_.size(); }
    std::span<const std::unique_ptr<WT_Object>> items() const { return items_; }

protected:
    /// Is shown each object that was read, before it is added. A failure ends the read.
    virtual WT_Result accept(WT_Object&, WT_Stream_File&) { return WT_Result::Ok; }

    /// Reads the objects between their parentheses, or the braces of a binary operand, resumably.
    /// If the operand ends instead, there are none.
    WT_Result materialize_items(const WT_Opcode& opcode, WT_Stream_File& file);

    /// From 06.01 on, where every item has a form too.
    bool has_form_at(int version) const override;

    /// `Ok` if this object stream and every item in it have a form at the file's target version,
    /// and it would read back: the check to make before the first byte.
    WT_Result check_writable(const WT_Stream_File& file) const;

    /// Writes the objects between parentheses, none merged with another; without any, nothing.
    WT_Result serialize_items(WT_Stream_File& file) const;

private:
    enum class Stage { Open, Close_Or_Item, Item_Opcode, Item_Operand };

    WT_Result read_item(WT_Stream_File& file);

    std::vector<std::unique_ptr<WT_Object>> items_;

    /// The levels of object streams from this one inwards, and from the outermost to this one.
    int height_ = 1;
    int nesting_ = 1;

    Stage stage_ = Stage::Open;
    WT_Opcode item_opcode_;
    std::unique_ptr<WT_Object> item_;
};
