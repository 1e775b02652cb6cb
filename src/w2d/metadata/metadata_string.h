#pragma once

#include <utility>

#include "w2d/metadata/metadata.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// Metadata that is a text. An empty one is not written.
class WT_Metadata_String : public WT_Object {
public:
    WT_Metadata_String() = default;
    explicit WT_Metadata_String(WT_Text_String text) : text_(std::move(text)) {}

    const WT_Text_String& text() const { return text_; }
    void set_text(WT_Text_String text) { text_ = std::move(text); }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Stores the text in the current rendition's drawing metadata, and runs `check_creator`.
    static WT_Result default_process(WT_Metadata_String& metadata, WT_Stream_File& file);

protected:
    WT_Result write(WT_Stream_File& file, std::string_view token) const;

private:
    WT_Text_String text_;
    WT_Sequence operand_;
};

/// Sets the file's `convert_units` if `metadata` names a creator whose paper sizes need it.
void check_creator(const WT_Metadata_String& metadata, WT_Stream_File& file);

/// One of the tokens that begin with `EXAO_DEFINE_COMMENTS`, all of which are read as comments.
inline constexpr std::string_view kWrittenCommentsToken = "(Comments";

template <WT_Object::ID kId, const std::string_view& kToken>
using WT_String_Of = WT_Metadata<WT_Metadata_String, kId, kToken>;

using WT_Author = WT_String_Of<WT_Object::ID::Author, EXAO_DEFINE_AUTHOR>;
using WT_Comments = WT_String_Of<WT_Object::ID::Comments, kWrittenCommentsToken>;
using WT_Copyright = WT_String_Of<WT_Object::ID::Copyright, EXAO_DEFINE_COPYRIGHT>;
using WT_Creator = WT_String_Of<WT_Object::ID::Creator, EXAO_DEFINE_CREATOR>;
using WT_Description = WT_String_Of<WT_Object::ID::Description, EXAO_DEFINE_DESCRIPTION>;
using WT_Keywords = WT_String_Of<WT_Object::ID::Keywords, EXAO_DEFINE_KEYWORDS>;
using WT_Source_Filename = WT_String_Of<WT_Object::ID::Source_Filename, EXAO_SOURCE_FILENAME>;
using WT_Subject = WT_String_Of<WT_Object::ID::Subject, EXAO_DEFINE_SUBJECT>;
using WT_Title = WT_String_Of<WT_Object::ID::Title, EXAO_DEFINE_TITLE>;
