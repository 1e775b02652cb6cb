#pragma once

// Groups are how streams before 06.00 mark an object's drawables. Reading one sets the current
// object node; writing one for a later version is `Not_Applicable`.

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// Makes the node of its name current; a new name gets the number after the file's greatest.
class WT_Group_Begin final : public WT_Class<WT_Group_Begin, WT_Object::ID::Group_Begin> {
public:
    explicit WT_Group_Begin(WT_Text_String name = {}) : name_(std::move(name)) {}

    const WT_Text_String& name() const { return name_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;

private:
    WT_Text_String name_;
    WT_Sequence operand_;
};

/// Makes node 0 current.
class WT_Group_End final : public WT_Class<WT_Group_End, WT_Object::ID::Group_End> {
public:
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;
};
