#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_URL final : public WT_Attribute_Class<WT_URL, WT_Object::ID::URL> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_URL&) const { return true; }
};

// PENDING
class WT_Attribute_URL final
    : public WT_Attribute_Class<WT_Attribute_URL, WT_Object::ID::Attribute_URL> {
public:
    bool is_bound_to(ID) const { return false; }
    void reset() {}
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Attribute_URL&) const { return true; }
};
