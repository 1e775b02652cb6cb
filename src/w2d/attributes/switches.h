#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Visibility final : public WT_Attribute_Class<WT_Visibility, WT_Object::ID::Visibility> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Visibility&) const { return true; }
};

// PENDING
class WT_Fill final : public WT_Attribute_Class<WT_Fill, WT_Object::ID::Fill> {
public:
    bool fill() const { return false; }
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Fill&) const { return true; }
};
