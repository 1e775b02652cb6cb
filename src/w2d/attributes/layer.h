#pragma once

#include <cstdint>

#include "w2d/attributes/label.h"
#include "w2d/attributes/label_list.h"

/// The layer that the drawables which follow lie on.
class WT_Layer final : public WT_Attribute_Class<WT_Layer, WT_Object::ID::Layer, WT_Label> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;

    std::int32_t layer_num() const { return number(); }
    const WT_Text_String& layer_name() const { return name(); }

    /// For the caller's own use: it is copied with the layer, but neither written nor compared.
    bool visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }

    /// Takes a number from the file each time it begins or goes on, so that a layer read is equal
    /// only to its own copies; a read in pieces uses up several.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    /// Takes no number.
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// A number that the binary short form cannot carry, such as 0, is written in full each time.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Makes the layer current and adds it to the file's list.
    static WT_Result default_process(WT_Layer& layer, WT_Stream_File& file);

private:
    bool visible_ = true;
};

class WT_Layer_List final
    : public WT_Class<WT_Layer_List, WT_Object::ID::Layer_List, WT_Label_List<WT_Layer>> {};
