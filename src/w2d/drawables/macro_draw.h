#pragma once

#include "w2d/stream/drawable.h"

// PENDING
class WT_Macro_Draw final : public WT_Class<WT_Macro_Draw, WT_Object::ID::Macro_Draw, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Legacy_Macro_Draw final
    : public WT_Class<WT_Legacy_Macro_Draw, WT_Object::ID::Legacy_Macro_Draw, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
