#pragma once

#include "w2d/stream/drawable.h"

// PENDING
class WT_Filled_Ellipse final
    : public WT_Class<WT_Filled_Ellipse, WT_Object::ID::Filled_Ellipse, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Outline_Ellipse final
    : public WT_Class<WT_Outline_Ellipse, WT_Object::ID::Outline_Ellipse, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
