#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

enum class WT_Horizontal_Alignment : std::uint8_t { Left, Center, Right };
enum class WT_Vertical_Alignment : std::uint8_t {
    Descentline,
    Baseline,
    Halfline,
    Capline,
    Ascentline,
};

/// Which part of a text stands at its position, along one axis. An alignment in a stream that is
/// not known counts as `kDefault`.
template <class Alignment, Alignment kDefault>
class WT_Text_Alignment : public WT_Attribute {
public:
    explicit WT_Text_Alignment(Alignment alignment = kDefault) : alignment_(alignment) {}

    Alignment alignment() const { return alignment_; }
    bool same_as(const WT_Text_Alignment& other) const { return alignment_ == other.alignment_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) final;
    WT_Result serialize(WT_Stream_File& file) const final;

private:
    Alignment alignment_;
    WT_Sequence operand_;
};

class WT_Text_HAlign final
    : public WT_Attribute_Class<
          WT_Text_HAlign, WT_Object::ID::Text_HAlign,
          WT_Text_Alignment<WT_Horizontal_Alignment, WT_Horizontal_Alignment::Left>> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;
};

class WT_Text_VAlign final
    : public WT_Attribute_Class<
          WT_Text_VAlign, WT_Object::ID::Text_VAlign,
          WT_Text_Alignment<WT_Vertical_Alignment, WT_Vertical_Alignment::Baseline>> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;
};
