#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Named_View final : public WT_Class<WT_Named_View, WT_Object::ID::Named_View> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Named_View_List final
    : public WT_Class<WT_Named_View_List, WT_Object::ID::Named_View_List> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
