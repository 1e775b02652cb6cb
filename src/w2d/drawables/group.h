#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Group_Begin final : public WT_Class<WT_Group_Begin, WT_Object::ID::Group_Begin> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Group_End final : public WT_Class<WT_Group_End, WT_Object::ID::Group_End> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
