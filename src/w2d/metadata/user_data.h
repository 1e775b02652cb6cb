#pragma once

#include "w2d/metadata/payload.h"
#include "w2d/stream/object.h"
#include "w2d/text/text_string.h"

/// An application's own bytes, with a description.
class WT_UserData final : public WT_Class<WT_UserData, WT_Object::ID::UserData> {
public:
    WT_UserData() = default;
    WT_UserData(WT_Text_String description, std::vector<std::uint8_t> data)
        : description_(std::move(description)), payload_(std::move(data)) {}

    const WT_Text_String& description() const { return description_; }
    WT_Bytes data() const { return payload_.data(); }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// The description has one byte to a character; one that does not fit is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_description(WT_Stream_File& file);

    WT_Text_String description_;
    WT_Payload payload_;
    WT_Sequence operand_;
};
