#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Text_Background final
    : public WT_Attribute_Class<WT_Text_Background, WT_Object::ID::Text_Background> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Text_Background&) const { return true; }
};
