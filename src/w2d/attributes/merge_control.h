#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Merge_Control final
    : public WT_Attribute_Class<WT_Merge_Control, WT_Object::ID::Merge_Control> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Merge_Control&) const { return true; }
};
