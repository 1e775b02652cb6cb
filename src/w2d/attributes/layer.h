#pragma once

#include "w2d/stream/attribute.h"
#include "w2d/stream/object.h"

// PENDING
class WT_Layer final : public WT_Attribute_Class<WT_Layer, WT_Object::ID::Layer> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Layer&) const { return true; }
};

// PENDING
class WT_Layer_List final : public WT_Class<WT_Layer_List, WT_Object::ID::Layer_List> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
