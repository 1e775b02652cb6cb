#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// What is drawn behind text, and how far beyond it.
class WT_Text_Background final
    : public WT_Attribute_Class<WT_Text_Background, WT_Object::ID::Text_Background> {
public:
    /// A kind in a stream that is not known counts as `None`.
    enum class Kind : std::uint8_t { None, Ghosted, Solid };

    explicit WT_Text_Background(Kind background = Kind::None, std::int32_t offset = 0)
        : background_(background), offset_(offset) {}

    Kind background() const { return background_; }
    std::int32_t offset() const { return offset_; }

    bool same_as(const WT_Text_Background& other) const {
        return background_ == other.background_ && offset_ == other.offset_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    Kind background_;
    std::int32_t offset_;
    WT_Sequence operand_;
};
