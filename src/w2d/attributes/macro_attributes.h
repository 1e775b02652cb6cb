#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Macro_Size final : public WT_Attribute_Class<WT_Macro_Size, WT_Object::ID::Macro_Size> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Macro_Size&) const { return true; }
};

// PENDING
class WT_Macro_Index final : public WT_Attribute_Class<WT_Macro_Index, WT_Object::ID::Macro_Index> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Macro_Index&) const { return true; }
};

// PENDING
class WT_Legacy_Macro_Size final
    : public WT_Attribute_Class<WT_Legacy_Macro_Size, WT_Object::ID::Legacy_Macro_Size> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Legacy_Macro_Size&) const { return true; }
};

// PENDING
class WT_Legacy_Macro_Index final
    : public WT_Attribute_Class<WT_Legacy_Macro_Index, WT_Object::ID::Legacy_Macro_Index> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Legacy_Macro_Index&) const { return true; }
};
