#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Pen_Pattern final : public WT_Attribute_Class<WT_Pen_Pattern, WT_Object::ID::Pen_Pattern> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Pen_Pattern&) const { return true; }
};
