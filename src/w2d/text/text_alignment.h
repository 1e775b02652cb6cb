#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Text_HAlign final : public WT_Attribute_Class<WT_Text_HAlign, WT_Object::ID::Text_HAlign> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Text_HAlign&) const { return true; }
};

// PENDING
class WT_Text_VAlign final : public WT_Attribute_Class<WT_Text_VAlign, WT_Object::ID::Text_VAlign> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Text_VAlign&) const { return true; }
};
