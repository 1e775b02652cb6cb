/*
 * Holds two names as one attribute of the rendition, to be read and written together. The names
 * are set at construction or by reading and have no setters, so a change means replacing the whole
 * object.
 */
#pragma once

#include <utility>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// Two more names that go with the font.
class WT_Font_Extension final
    : public WT_Attribute_Class<WT_Font_Extension, WT_Object::ID::Font_Extension> {
public:
    WT_Font_Extension() = default;
    WT_Font_Extension(WT_Text_String first_name, WT_Text_String second_name)
        : first_name_(std::move(first_name)), second_name_(std::move(second_name)) {}

    const WT_Text_String& first_name() const { return first_name_; }
    const WT_Text_String& second_name() const { return second_name_; }

    // The reading sequence is left out, as it is no part of the value.
    bool same_as(const WT_Font_Extension& other) const {
        return first_name_ == other.first_name_ && second_name_ == other.second_name_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Text_String first_name_;
    WT_Text_String second_name_;
    WT_Sequence operand_;
};
