#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Line_Style final : public WT_Attribute_Class<WT_Line_Style, WT_Object::ID::Line_Style> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Line_Style&) const { return true; }
};
