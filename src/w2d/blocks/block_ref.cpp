/*
 * Reads, writes and compares block references, driven by a table that gives each format its ASCII
 * name and the fields it uses. `set_format` caches that selection in `used_`, and sizing, reading,
 * writing and comparing narrow it to what the form at hand needs. Reading settles the format
 * first, because the fields that follow depend on it. Writing the stream form goes through
 * `begin_block`, which takes the new block's offset and closes the previous block before a copy
 * enters the file's directory.
 */
#include "w2d/blocks/block_ref.h"

#include <algorithm>
#include <string>
#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

using Selection = WT_Block_Fields::Selection;
using enum WT_Block_Fields::Field;

// Needs at least one field, as a fold over `|` has no value for an empty pack. `with(file_offset,
// block_size)` gives bits 0 and 1, so 3.
constexpr Selection with(auto... fields) {
    return (WT_Block_Fields::select(fields) | ...);
}

constexpr Selection kPlace = with(file_offset, block_size);
constexpr Selection kPlain =
    kPlace | with(first_guid, first_file_time, second_file_time, first_flag);
// The range takes in every field from `second_integer` to `point_pair` in stream order, so a field
// inserted between them in `WT_BLOCK_FIELDS` would join all header formats.
constexpr Selection kHeader =
    kPlain | with(encryption, second_flag) | WT_Block_Fields::select(second_integer, point_pair);
constexpr Selection kImage =
    kPlain | with(encryption, second_guid, second_integer, integer_triple, matrix);

struct Format_Entry {
    WT_BlockRef::Format format;
    std::string_view name;
    Selection fields;
};

// Field order comes from `WT_BLOCK_FIELDS`, not from the order of the operands here. The two
// nameless entries keep their formats known to `entry_of`, though they select no fields.
constexpr Format_Entry kFormats[] = {
    {EXBO_GRAPHICS_HDR, "Graphics_Hdr", kHeader},
    {EXBO_OVERLAY_HDR, "Overlay_Hdr", kHeader | with(block_meaning, second_guid, password)},
    {EXBO_REDLINE_HDR, "Redline_Hdr", kHeader | with(second_guid, password)},
    {EXBO_THUMBNAIL, "Thumbnail", kImage},
    {EXBO_PREVIEW, "Preview", kImage},
    {EXBO_OVERLAY_PREVIEW, "Overlay_Preview", kImage | with(third_guid)},
    {EXBO_FONT, "EmbedFont", kPlain},
    {EXBO_GRAPHICS, "Graphics", kPlain},
    {EXBO_OVERLAY, "Overlay", kPlain},
    {EXBO_REDLINE, "Redline", kPlain},
    {EXBO_USER, "User", kPlain | with(second_guid)},
    {EXBO_NULL, "Null", kPlace | with(first_flag, second_flag)},
    {EXBO_GLOBAL_SHEET, "Global_Sheet", kPlain | with(first_integer, third_file_time)},
    {EXBO_GLOBAL, "Global", kPlain | WT_Block_Fields::select(fourth_guid, seventh_file_time)},
    {EXBO_SIGNATURE, "Signature", kPlain | with(second_guid)},
    {EXBO_BLOCKREF, "", 0},
    {EXBO_BLOCKREF_RESERVED, "", 0},
};

/// Null for a number that is no format.
const Format_Entry* entry_of(WT_BlockRef::Format format) {
    const auto found = std::ranges::find(kFormats, format, &Format_Entry::format);
    return found == std::end(kFormats) ? nullptr : found;
}

}  // namespace

// An unknown number is still stored, but with no fields selected; `serialize_as` then refuses it.
void WT_BlockRef::set_format(Format format) {
    const Format_Entry* entry = entry_of(format);
    format_ = format;
    used_ = entry ? entry->fields : 0;
}

WT_BlockRef& WT_BlockRef::set(const WT_BlockRef& other) {
    set_format(other.format_);
    // `used_` already belongs to the other's format here, so `set_format` has to come first. The
    // layout and the reading state stay as they were.
    fields_.assign(other.fields_, used_ | kPlace | with(matrix));
    return *this;
}

// Equal formats imply equal selections, so this object's `used_` serves for both sides.
bool WT_BlockRef::same_as(const WT_BlockRef& other) const {
    return format_ == other.format_ && fields_.equals(other.fields_, used_ & ~kPlace);
}

// The offset appears only in directory form, since a block in the stream stands at that offset
// itself. In place, only the block size is left, or nothing if the format has none.
Selection WT_BlockRef::fields_of(Form form) const {
    if (form == Form::In_Place) return used_ & with(WT_Block_Fields::Field::block_size);
    return form == Form::Directory ? used_ : used_ & ~with(WT_Block_Fields::Field::file_offset);
}

std::size_t WT_BlockRef::binary_size(Form form) const {
    // The in-place form is written over the start of a stream form, so its size field has to state
    // the full stream length, not the few bytes rewritten.
    const Selection all = fields_of(form == Form::In_Place ? Form::Stream : form);
    return WT_Block_Fields::binary_size(all) + WT_Opcode::kBinaryFrameSize;
}

std::size_t WT_BlockRef::directory_entry_size() const {
    // `binary_size` leaves out the opening brace and the four-byte size field, so they are added
    // here: 1 + 4 bytes, a character literal being one byte in C++.
    return sizeof('{') + sizeof(std::int32_t) + binary_size(Form::Directory);
}

WT_Result WT_BlockRef::materialize_as(const WT_Opcode& opcode, WT_Stream_File& file, Form form) {
    WT_TRY(read(opcode, file, form));
    WT_TRY(complete());
    // A directory entry describes a block that stands elsewhere, so it must neither enter the
    // file's directory again nor change the desired rendition.
    if (form != Form::Stream) return WT_Result::Ok;

    WT_TRY(file.add_block_ref(*this));
    file.desired_attribute_state().blockref().set(*this);
    return WT_Result::Ok;
}

WT_Result WT_BlockRef::read(const WT_Opcode& opcode, WT_Stream_File& file, Form form) {
    if (!opcode.is_extended()) return WT_Result::Not_Supported;

    // The selection is worked out when this step runs, because `read_format` may have changed
    // `used_` just before. After an unknown name it is empty, and `finish_operand` deals with the
    // rest of the operand.
    const auto read_fields = [&] {
        const Selection fields = format_read_ ? fields_of(form) : 0;
        return fields_.read(file, opcode.is_extended_binary(), fields, progress_);
    };
    return operand_.run([&] { return read_format(opcode, file); }, read_fields,
                        [&] { return opcode.finish_operand(file); });
}

WT_Result WT_BlockRef::read_format(const WT_Opcode& opcode, WT_Stream_File& file) {
    const Format_Entry* entry = nullptr;
    if (opcode.is_extended_binary()) {
        // In binary the opcode itself is the format, so there is no name to read and an unknown
        // number is an error.
        entry = entry_of(opcode.binary_opcode());
        if (!entry) return WT_Result::Corrupt_Data;
    } else {
        std::string name;
        WT_TRY(file.read_quoted_string(name, WT_Opcode::kMaxTokenSize));
        const auto found = std::ranges::find(kFormats, name, &Format_Entry::name);
        // Without the test for an empty name, `""` would match the first nameless entry,
        // `EXBO_BLOCKREF`.
        if (found != std::end(kFormats) && !name.empty()) entry = found;
    }
    format_read_ = entry != nullptr;
    if (entry) set_format(entry->format);
    return WT_Result::Ok;
}

bool WT_BlockRef::has_form_at(int version) const {
    return version < WT_Version::kPackages;
}

WT_Result WT_BlockRef::serialize_as(WT_Stream_File& file, Form form) const {
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;
    const Format_Entry* entry = entry_of(format_);
    if (!entry) return WT_Result::Not_Supported;
    // These checks come before any output, so a reference that has no ASCII form is refused
    // without leaving part of it in the stream.
    if (!file.options().binary_output && (entry->name.empty() || !fields_.are_finite(used_))) {
        return WT_Result::Not_Supported;
    }
    WT_TRY(file.dump_delayed_drawable());

    const WT_Scoped_Setting uncompressed(file.options().compress_output, false);
    return form == Form::Stream ? begin_block(file) : write(file, form);
}

// Works on a copy because the method is const and the offset and layout belong to the directory's
// entry alone. The previous block's size has to be set before `add_block_ref`, after which the new
// entry would be the last one.
WT_Result WT_BlockRef::begin_block(WT_Stream_File& file) const {
    WT_BlockRef entry = *this;
    entry.layout_ = {file.options().binary_output, file.indent_level()};
    WT_TRY(file.end_block(entry.fields_.file_offset));
    WT_TRY(file.set_last_block_size(entry.file_offset()));
    WT_TRY(write(file, Form::Stream));
    return file.add_block_ref(entry);
}

// Relies on `serialize_as` having found a table entry for the format, as the ASCII branch uses it
// without a null check. In place, it stops after the block size and writes no closing character,
// because the rest of the stream form follows there already.
WT_Result WT_BlockRef::write(WT_Stream_File& file, Form form) const {
    const bool binary = file.options().binary_output;
    WT_TRY(binary
               ? file.write_binary_opcode(format_, binary_size(form) - WT_Opcode::kBinaryFrameSize)
               : file.write_ascii(WT_Line_Break::Plain, EXAO_BLOCKREF, ' ',
                                  WT_Quoted{entry_of(format_)->name}, ' '));
    WT_TRY(fields_.write(file, fields_of(form)));
    return form == Form::In_Place ? WT_Result() : file.write(binary ? "}" : ")");
}

WT_Result WT_BlockRef::sync(WT_Stream_File& file) const {
    WT_Attribute_State& current = file.current_attribute_state();
    // A reference that differs from the current one only in offset or size starts no new block.
    if (same_as(std::as_const(current).blockref())) return WT_Result::Ok;

    current.blockref().set(*this);
    return serialize(file);
}

WT_Result WT_BlockRef::default_process(WT_BlockRef& block_ref, WT_Stream_File& file) {
    file.current_attribute_state().blockref().set(block_ref);
    return WT_Result::Ok;
}
