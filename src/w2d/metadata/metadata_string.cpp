/*
 * Reads and writes metadata that consists of one text, and files it under its id in the current
 * drawing metadata. For a creator, default_process also searches the text for certain releases,
 * and a match switches on the file's unit conversion.
 */
#include "w2d/metadata/metadata_string.h"

#include <array>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// How the creators whose paper sizes need converting begin, and how each goes on.
constexpr std::array<char16_t, 15> kCreatorMark = {0x47, 0x65, 0x6E, 0x75, 0x69, 0x6E, 0x65, 0x20,
                                                   0x41, 0x75, 0x74, 0x6F, 0x43, 0x41, 0x44};
// Compared with what directly follows the mark, as prefixes: " 2000 (15.03)" matches the second
// entry.
constexpr std::u16string_view kCreatorReleases[] = {
    u" 2000i (15.05",
    u" 2000 (15.0",
    u" 2000i (U",
    u" 2000 (T",
};

}  // namespace

WT_Result WT_Metadata_String::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return text_.materialize(file); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Metadata_String::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_operand(file);
}

WT_Result WT_Metadata_String::write(WT_Stream_File& file, std::string_view token) const {
    // Leaves before the preamble, so an empty text does not cause one to be written.
    if (text_.is_empty()) return WT_Result::Ok;

    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Plain, token, ' ', text_, ')');
}

WT_Result WT_Metadata_String::default_process(WT_Metadata_String& metadata, WT_Stream_File& file) {
    // The lookup marks the member as changed, and throws for an id that drawing metadata does not
    // hold.
    WT_Object& kept =
        file.current_attribute_state().drawing_metadata().member(metadata.object_id());
    // The cast relies on the id: equal ids mean the same class, which here derives from
    // WT_Metadata_String.
    static_cast<WT_Metadata_String&>(kept).text_ = metadata.text_;
    check_creator(metadata, file);
    return WT_Result::Ok;
}

void check_creator(const WT_Metadata_String& metadata, WT_Stream_File& file) {
    if (metadata.object_id() != WT_Object::ID::Creator) return;

    // What is sought has only 7-bit characters, which are the same in every ANSI code page.
    const std::u16string_view mark(kCreatorMark.data(), kCreatorMark.size());
    // Made from a plain pointer, the view ends at the first null character.
    std::u16string_view text = metadata.text().unicode().c_str();
    for (std::size_t found = 0; (found = text.find(mark)) != std::u16string_view::npos;) {
        // Cutting through the end of the mark puts the release at the front for starts_with, and
        // lets the next search find a later mark. The option is set on a match and left as it was
        // otherwise.
        text.remove_prefix(found + mark.size());
        for (const std::u16string_view release : kCreatorReleases) {
            if (text.starts_with(release)) file.options().convert_units = true;
        }
    }
}
