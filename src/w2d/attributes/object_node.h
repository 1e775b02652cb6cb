#pragma once

#include "w2d/stream/attribute.h"
#include "w2d/stream/object.h"

// PENDING
class WT_Object_Node final : public WT_Attribute_Class<WT_Object_Node, WT_Object::ID::Object_Node> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Object_Node&) const { return true; }
};

// PENDING
class WT_Object_Node_List final
    : public WT_Class<WT_Object_Node_List, WT_Object::ID::Object_Node_List> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
