#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// What layers and object nodes share: a number that groups the drawables which follow, and a name.
///
/// A stream gives the name with the first use of a number and the number alone from then on, so a
/// label read from a later use has an empty name.
class WT_Label : public WT_Attribute {
public:
    WT_Label() = default;

    /// Takes a serial from the file, so that the label is equal only to its own copies.
    WT_Label(WT_Stream_File& file, std::int32_t number, WT_Text_String name = {});

    std::int32_t number() const { return number_; }
    const WT_Text_String& name() const { return name_; }

    /// The file's number for the label, kept by copies; -1 for one that no file has numbered.
    std::int32_t serial() const { return serial_; }

    bool same_as(const WT_Label& other) const {
        return number_ == other.number_ && serial_ == other.serial_ && name_ == other.name_;
    }

    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

protected:
    void set_number(std::int32_t number) { number_ = number; }
    void take_serial(WT_Stream_File& file);

    WT_Result read_full_form(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result write_full_form(std::string_view token, WT_Stream_File& file) const;

private:
    static constexpr std::int32_t kNoSerial = -1;

    std::int32_t number_ = 0;
    WT_Text_String name_;
    std::int32_t serial_ = kNoSerial;
    WT_Sequence operand_;
};
