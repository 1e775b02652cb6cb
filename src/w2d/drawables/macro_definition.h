#pragma once

#include <cstdint>

#include "w2d/drawables/object_stream.h"
#include "w2d/stream/sequence.h"

/// A numbered symbol, which macro draws place.
///
/// Its objects are held, not processed. They begin with the fill off, and what they do to the fill
/// ends with them.
class WT_Macro_Definition final
    : public WT_Class<WT_Macro_Definition, WT_Object::ID::Macro_Definition, WT_Object_Stream> {
public:
    explicit WT_Macro_Definition(std::uint16_t index = 0, std::int32_t scale = 1)
        : index_(index), scale_(scale) {}

    std::uint16_t index() const { return index_; }
    std::int32_t scale() const { return scale_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// No callback is shown a definition.
    WT_Result process(WT_Stream_File&) override { return WT_Result::Ok; }

    /// Switches the fill off. `Not_Applicable` before 06.01.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result accept(WT_Object& object, WT_Stream_File& file) override;

    std::uint16_t index_;
    std::int32_t scale_;

    /// The fill among the objects read so far, kept for a read that has to be resumed.
    bool inner_fill_ = false;
    WT_Sequence operand_;
};
