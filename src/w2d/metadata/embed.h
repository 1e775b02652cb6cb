#pragma once

#include <cstdint>

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

/// Refers to embedded content by its MIME type, with a description, a file name and a link.
class WT_Embed final : public WT_Class<WT_Embed, WT_Object::ID::Embed> {
public:
    WT_Embed() = default;
    WT_Embed(const WT_Text_String& mime, WT_Text_String description, WT_Text_String filename,
             WT_Text_String url);

    /// Splits "type/subtype;options". A text without an ASCII form leaves all three empty.
    void set_mime(const WT_Text_String& mime);

    const WT_Text_String& mime_type() const { return mime_type_; }
    const WT_Text_String& mime_subtype() const { return mime_subtype_; }
    const WT_Text_String& mime_options() const { return mime_options_; }
    const WT_Text_String& description() const { return description_; }
    const WT_Text_String& filename() const { return filename_; }
    const WT_Text_String& url() const { return url_; }

    /// The file's number for the MIME text last read, or -1: each of its parts takes one.
    std::int32_t serial() const { return serial_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// A MIME text too long for a quoted operand is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_mime(WT_Stream_File& file);

    WT_Text_String mime_type_;
    WT_Text_String mime_subtype_;
    WT_Text_String mime_options_;
    WT_Text_String description_;
    WT_Text_String filename_;
    WT_Text_String url_;
    std::int32_t serial_ = -1;
    WT_Sequence operand_;
};
