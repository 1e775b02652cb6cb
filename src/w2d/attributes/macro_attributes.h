#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"

// The size and the index of the macro that is drawn next. Each has a class for streams from 06.01
// on and a legacy class for older ones, with the same forms.

/// What the two macro sizes share.
class WT_Macro_Size_Base : public WT_Attribute {
public:
    explicit WT_Macro_Size_Base(std::int32_t size = 0) : size_(size) {}

    std::int32_t size() const { return size_; }
    void set(std::int32_t size) { size_ = size; }
    bool same_as(const WT_Macro_Size_Base& other) const { return size_ == other.size_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    std::int32_t size_;
};

class WT_Macro_Size final
    : public WT_Attribute_Class<WT_Macro_Size, WT_Object::ID::Macro_Size, WT_Macro_Size_Base> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;

    /// `Not_Applicable` before 06.01.
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;
};

class WT_Legacy_Macro_Size final
    : public WT_Attribute_Class<WT_Legacy_Macro_Size, WT_Object::ID::Legacy_Macro_Size,
                                WT_Macro_Size_Base> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;

    /// `Not_Applicable` from 06.01 on, where `serialize` still writes.
    WT_Result sync(WT_Stream_File& file) const override;
};

/// What the two macro indexes share.
class WT_Macro_Index_Base : public WT_Attribute {
public:
    explicit WT_Macro_Index_Base(std::int32_t index = 0) : index_(index) {}

    std::int32_t index() const { return index_; }
    void set(std::int32_t index) { index_ = index; }
    bool same_as(const WT_Macro_Index_Base& other) const { return index_ == other.index_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// `Not_Applicable` at a target version that belongs to the other class.
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;

private:
    std::int32_t index_;
};

class WT_Macro_Index final
    : public WT_Attribute_Class<WT_Macro_Index, WT_Object::ID::Macro_Index, WT_Macro_Index_Base> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;
};

class WT_Legacy_Macro_Index final
    : public WT_Attribute_Class<WT_Legacy_Macro_Index, WT_Object::ID::Legacy_Macro_Index,
                                WT_Macro_Index_Base> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;
};
