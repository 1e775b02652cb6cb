#pragma once

#include <utility>

#include "w2d/stream/matrix.h"
#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// What drawing units stand for: the name of a unit of the world, and the matrix that leads to it.
class WT_Units final : public WT_Class<WT_Units, WT_Object::ID::Units> {
public:
    WT_Units() = default;
    explicit WT_Units(WT_Text_String name, const WT_Matrix& transform = {})
        : units_name_(std::move(name)), units_transform_(transform) {}

    const WT_Text_String& units_name() const { return units_name_; }
    const WT_Matrix& units_transform() const { return units_transform_; }

    bool operator==(const WT_Units& other) const {
        return units_name_ == other.units_name_ && units_transform_ == other.units_transform_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// The matrix written takes in the file's transform, if that applies. One with a value that is
    /// not finite is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Copies the units into the current rendition's metadata.
    static WT_Result default_process(WT_Units& units, WT_Stream_File& file);

private:
    WT_Text_String units_name_;
    WT_Matrix units_transform_;
    WT_Sequence operand_;
};
