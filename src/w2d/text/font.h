#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/font_options.h"

/// The font of the text that follows.
///
///     file.desired_attribute_state().font().height().set(500);
///
/// A font carries the options that its field mask names: only those are written, and only those of
/// a font that is read change the rendition's. A new font carries them all.
class WT_Font final : public WT_Attribute_Class<WT_Font, WT_Object::ID::Font> {
public:
    /// The `kField` bits of some options.
    using Fields = std::uint16_t;
    static constexpr Fields kAllFields = 0xFFFF;

    WT_Font() = default;
    explicit WT_Font(WT_Text_String name) : name_(std::move(name)) {}
    WT_Font(WT_Text_String name, bool bold, bool italic, bool underlined, WT_Font_Charset charset,
            WT_Font_Pitch pitch, WT_Font_Family family, std::int32_t height, std::uint16_t rotation,
            std::uint16_t width_scale, std::uint16_t spacing, std::uint16_t oblique,
            std::int32_t flags);

#define WT_ACCESSORS(Name, member, ...)           \
    const WT_Font_Option_##Name& member() const { \
        return member##_;                         \
    }                                             \
    WT_Font_Option_##Name& member() {             \
        return member##_;                         \
    }
    WT_FONT_OPTIONS(WT_ACCESSORS)
#undef WT_ACCESSORS

    /// Both in one byte, as a logical font has them.
    std::uint8_t pitch_and_family() const;

    Fields fields() const {
        return fields_;
    }
    void set_fields(Fields fields) {
        fields_ = fields;
    }

    /// Takes over the options that `other` carries, and carries them too.
    void merge_fields(const WT_Font& other) {
        merge(other, other.fields_);
    }

    /// Every option counts, carried or not.
    bool same_as(const WT_Font& other) const {
        return fields_unlike(other) == 0;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Syncs the font extension first. The ASCII form of a pitch or a family that has no name is
    /// `Not_Supported`. Up to 00.30, whose binary form lacks most options, the form is ASCII.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Writes the options that differ from those of the current font, whatever the mask.
    WT_Result sync(WT_Stream_File& file) const override;

    static WT_Result default_process(WT_Font& font, WT_Stream_File& file);

private:
    void merge(const WT_Font& other, Fields fields);
    Fields fields_unlike(const WT_Font& other) const;

    WT_Result read_ascii(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_ascii_option(WT_Stream_File& file);
    WT_Result read_binary(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_legacy(WT_Stream_File& file);
    WT_Result read_legacy_fields(WT_Stream_File& file);
    WT_Result write(WT_Stream_File& file, Fields fields) const;

#define WT_MEMBER(Name, member, ...) WT_Font_Option_##Name member##_;
    WT_FONT_OPTIONS(WT_MEMBER)
#undef WT_MEMBER

    Fields fields_ = kAllFields;

    /// In a current rendition: the stream has had the rotation with the transform's turn in it.
    bool rotation_adjusted_ = false;

    WT_Sequence operand_;
    WT_Option_Code option_code_;
    std::int32_t legacy_name_length_ = 0;
};

/// The default callback for fonts: merges the font into the current rendition's.
WT_Result font_default_process(WT_Font& font, WT_Stream_File& file);
