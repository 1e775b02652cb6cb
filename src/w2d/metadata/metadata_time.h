/*
 * Defines the shared base of the time metadata and the four classes made from it. WT_Metadata adds
 * the id and the token to the base, and its serialize calls write with that token. What is read
 * goes through default_process into the drawing metadata, where one member of each class is kept.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "w2d/metadata/metadata.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// Metadata that is a time, as a number and in words. It is written even when it is empty.
class WT_Metadata_Time : public WT_Object {
public:
    // Needed by WT_Drawing_Metadata, which holds its members by value and creates them without
    // arguments.
    WT_Metadata_Time() = default;
    WT_Metadata_Time(std::int32_t time, WT_Text_String text, WT_Text_String extra = {})
        : time_(time), text_(std::move(text)), extra_(std::move(extra)) {}

    std::int32_t time() const { return time_; }
    const WT_Text_String& text() const { return text_; }
    const WT_Text_String& extra() const { return extra_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Stores the time in the current rendition's drawing metadata.
    static WT_Result default_process(WT_Metadata_Time& metadata, WT_Stream_File& file);

protected:
    // Protected, since the token comes from the derived class.
    WT_Result write(WT_Stream_File& file, std::string_view token) const;

private:
    // The number and the texts are stored independently; nothing here derives one from the other
    // or compares them.
    std::int32_t time_ = 0;
    WT_Text_String text_;
    WT_Text_String extra_;
    WT_Sequence operand_;
};

// The token is a reference parameter, so it must name an object with static storage, not a
// literal.
template <WT_Object::ID kId, const std::string_view& kToken>
using WT_Time_Of = WT_Metadata<WT_Metadata_Time, kId, kToken>;

using WT_Creation_Time = WT_Time_Of<WT_Object::ID::Creation_Time, EXAO_DEFINE_CREATION_TIME>;
using WT_Modification_Time =
    WT_Time_Of<WT_Object::ID::Modification_Time, EXAO_DEFINE_MODIFICATION_TIME>;
using WT_Source_Creation_Time =
    WT_Time_Of<WT_Object::ID::Source_Creation_Time, EXAO_DEFINE_SOURCE_CREATION_TIME>;
using WT_Source_Modification_Time =
    WT_Time_Of<WT_Object::ID::Source_Modification_Time, EXAO_DEFINE_SOURCE_MODIFICATION_TIME>;
