#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Plot_Optimized final
    : public WT_Attribute_Class<WT_Plot_Optimized, WT_Object::ID::Plot_Optimized> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Plot_Optimized&) const { return true; }
};
