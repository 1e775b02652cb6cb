// The members of the file object that keep track of blocks, find them, and append to them.

#include <array>
#include <utility>

#include "w2d/blocks/directory.h"
#include "w2d/stream/stream_file.h"
#include "w2d/stream/trailer.h"

namespace {

/// What may follow the ')' or '}' of the directory. The second has been through a text-mode write.
constexpr std::string_view kTrailers[] = {
    "\r\n(EndOfDWF)\r\n",
    "\r\r\n(EndOfDWF)\r\r\n",
    "(EndOfDWF)\r\n",
};
// The second trailer is the longest with 16 characters, and the closing character before it makes
// 17. The buffer in find_directory_pointer has this size, so a longer trailer must be counted here
// too.
constexpr std::size_t kLongestEnding = 1 + kTrailers[1].size();

// The pointer to the directory takes this many bytes right before the closing character, which
// lets it be found by counting back from the end.
constexpr std::int64_t kAsciiPointerSize = 11;
constexpr std::int64_t kBinaryPointerSize = 4;
constexpr std::uint64_t kLineBreakSize = 2;

// These give `failure` when the stream does not know where it is, or does not go where it is sent.

WT_Result tell(WT_Stream_File& file, std::int64_t& position, WT_Result failure) {
    WT_TRY(file.tell_raw(position));
    return position < 0 ? failure : WT_Result();
}

// The distance moved decides first: a seek that falls short gives `failure`, whatever seek_raw
// returned.
WT_Result seek_by(WT_Stream_File& file, std::int64_t distance, WT_Result failure) {
    std::int64_t moved = 0;
    const WT_Result result = file.seek_raw(distance, moved);
    return moved == distance ? result : failure;
}

// The stream moves only by distances, so going from 1,000 to 400 becomes a move of -600.
WT_Result seek_to(WT_Stream_File& file, std::int64_t target, WT_Result failure) {
    std::int64_t position = 0;
    WT_TRY(tell(file, position, failure));
    return seek_by(file, target - position, failure);
}

bool opens_directory(const WT_Opcode& opcode) {
    return opcode.is_extended_binary() ? opcode.binary_opcode() == EXBO_DIRECTORY
                                       : opcode.token() == EXAO_DIRECTORY;
}

}  // namespace

WT_Result WT_Stream_File::add_block_ref(const WT_BlockRef& block_ref) {
    return directory_->add(block_ref);
}

WT_Result WT_Stream_File::end_block(std::uint32_t& offset) {
    // Compression has to stop before the position is taken, so that the offset lies behind all
    // that belongs to the block.
    WT_TRY(stop_compression());

    std::int64_t position = 0;
    WT_TRY(tell(*this, position, WT_Result::Not_Supported));
    // Offsets are kept in 32 bits, so a block that ends beyond them is refused and `offset` stays
    // as it was.
    if (!std::in_range<std::uint32_t>(position)) return WT_Result::Not_Supported;
    offset = static_cast<std::uint32_t>(position);
    return WT_Result::Ok;
}

WT_Result WT_Stream_File::set_last_block_size(std::uint32_t position) {
    if (directory_->is_empty()) return WT_Result::Ok;

    WT_Block_Fields& last = directory_->item(directory_->count() - 1).fields();
    // The last entry is the block that ends at `position`, which must not lie before its start.
    // From 1,000 to 5,000 the size is 4,000.
    last.block_size = position - last.file_offset;
    return WT_Result::Ok;
}

WT_Result WT_Stream_File::fix_block_sizes() {
    for (const WT_BlockRef& entry : *directory_) {
        // An entry without a layout is passed over, because the form it has in the stream is not
        // known and it could not be overwritten at the same length.
        if (entry.layout() && entry.has_block_size()) WT_TRY(rewrite_block_ref(entry));
    }
    return WT_Result::Ok;
}

WT_Result WT_Stream_File::rewrite_block_ref(const WT_BlockRef& entry) {
    // The new bytes must cover the old ones exactly. So the form and the indentation are those the
    // entry was written with: an entry at level 2, rewritten at level 5, is indented by -3.
    const WT_BlockRef::Layout layout = *entry.layout();
    const WT_Scoped_Setting same_form(options_.binary_output, layout.binary);
    const auto same_indentation = indent(layout.indent_level - indent_level());

    WT_TRY(seek_to(*this, entry.file_offset(), WT_Result::Not_Supported));
    WT_TRY(entry.serialize_as(*this, WT_BlockRef::Form::In_Place));
    // Goes back to the end, so that later writing does not run over what follows the entry.
    return end_seek_raw();
}

WT_Result WT_Stream_File::find_directory_pointer(bool& binary, std::int64_t& distance) {
    binary = true;
    std::int64_t start = 0;
    WT_TRY(tell(*this, start, WT_Result::Open_Failed));

    // The third trailer is also the tail of the first, but the two are not confused, because a ')'
    // or '}' must stand directly before the text compared. If none matches, `binary` is true and
    // `distance` stays as the caller set it.
    for (const std::string_view trailer : kTrailers) {
        std::array<std::uint8_t, kLongestEnding> buffer{};
        const auto ending = std::span(buffer).first(1 + trailer.size());
        std::size_t delivered = 0;
        WT_TRY(end_seek_raw());
        WT_TRY(seek_by(*this, -std::ssize(ending), WT_Result::Open_Failed));
        WT_TRY(read_raw(ending, delivered));
        if (delivered != ending.size()) return WT_Result::Open_Failed;

        if ((ending[0] == ')' || ending[0] == '}') && as_text(ending.subspan(1)) == trailer) {
            binary = ending[0] == '}';
            // Counted from the end to the start of the pointer. With the first trailer this is 15
            // + 11 = 26 in ASCII and 15 + 4 = 19 in binary.
            distance = std::ssize(ending) + (binary ? kBinaryPointerSize : kAsciiPointerSize);
            break;
        }
    }
    return seek_to(*this, start, WT_Result::Open_Failed);
}

WT_Result WT_Stream_File::read_on_from(std::int64_t offset, WT_Result failure) {
    // What the reader holds and the current opcode belong to the old position, so both are dropped
    // before the stream moves.
    reset_reader();
    opcode_ = {};
    WT_TRY(end_seek_raw());
    return seek_to(*this, offset, failure);
}

WT_Result WT_Stream_File::seek_to_directory() {
    WT_TRY(read_on_from(directory_->file_offset(), WT_Result::Not_Supported));

    std::int64_t position = 0;
    WT_TRY(tell_raw(position));
    return position == directory_->file_offset() ? WT_Result::Ok : WT_Result::Not_Supported;
}

WT_Result WT_Stream_File::load_directory() {
    std::int64_t distance = 0;
    // Sets the output option too, so what is appended later takes the form of the existing
    // directory.
    WT_TRY(find_directory_pointer(options_.binary_output, distance));

    std::uint32_t pointer = 0;
    reset_reader();
    WT_TRY(end_seek_raw());
    WT_TRY(seek_by(*this, -distance, WT_Result::Open_Failed));
    WT_TRY(options_.binary_output ? read_binary(pointer) : read_ascii_unsigned(pointer));

    // In a stream without a directory, the pointer is whatever stands before the trailer.
    WT_Opcode opcode;
    WT_TRY(read_on_from(pointer, WT_Result::Open_Failed));
    WT_TRY(opcode.read_next(*this, false));
    if (!opens_directory(opcode)) return WT_Result::Corrupt_Data;

    *directory_ = {};
    WT_TRY(directory_->materialize(opcode, *this));
    // The directory holds its own offset, which must agree with the pointer that led to it.
    return directory_->file_offset() == pointer ? WT_Result::Ok : WT_Result::Corrupt_Data;
}

WT_Result WT_Stream_File::open_for_block_read() {
    WT_TRY(materialize_object());
    if (target_version() < WT_Version::kBlocks) return WT_Result::Open_Failed;

    WT_TRY(load_directory());
    return seek_to_directory();
}

WT_Result WT_Stream_File::open_for_append() {
    if (target_version() >= WT_Version::kPackages) return WT_Result::Not_Applicable;
    if (target_version() < WT_Version::kBlocks) return WT_Result::Open_Failed;

    // What is appended goes on from the attributes and the last point of the whole stream.
    do {
        const WT_Result result = process_next_object();
        // This one result does not stop the loop, whose end is decided by the type of the current
        // object.
        if (result != WT_Result::End_Of_Stream_Opcode) WT_TRY(result);
    } while (!current_object_ || current_object_->object_id() != WT_Object::ID::End_Of_DWF);

    std::int64_t end = 0;
    WT_TRY(load_directory());
    WT_TRY(reopen_last_block());
    WT_TRY(end_seek_raw());
    WT_TRY(tell(*this, end, WT_Result::Not_Supported));
    WT_TRY(seek_to_directory());
    // Set only when every step has succeeded. cover_old_end compares with it, so the end is
    // measured before the stream goes back to the directory.
    end_before_append_ = end;
    return WT_Result::Ok;
}

// Appending changes the size of the last block, and fix_block_sizes can rewrite its entry only
// with a layout. This finds the layout by reading the opcode at the block's offset again.
WT_Result WT_Stream_File::reopen_last_block() {
    if (directory_->is_empty() || !directory_->tail()->has_block_size()) return WT_Result::Ok;
    WT_BlockRef& entry = directory_->item(directory_->count() - 1);

    WT_Opcode opcode;
    WT_TRY(read_on_from(entry.file_offset(), WT_Result::Not_Supported));
    WT_TRY(opcode.read_next(*this, false));
    const bool binary = opcode.is_extended_binary();
    // The bytes between the block's offset and its opcode. A binary entry has none; an ASCII one
    // has a line break and its indentation, so 6 bytes mean a level of 4.
    const std::uint64_t white_space = logical_position() - opcode.size();
    const bool in_place = binary ? opcode.binary_opcode() == entry.format() && white_space == 0
                                 : opcode.token() == EXAO_BLOCKREF && white_space >= kLineBreakSize;
    if (!in_place || !std::in_range<int>(white_space)) return WT_Result::Corrupt_Data;

    entry.set_layout({binary, binary ? 0 : static_cast<int>(white_space - kLineBreakSize)});
    return WT_Result::Ok;
}

// A stream cannot be cut short. So the end is written again, behind as many blanks as it fell
// short.
WT_Result WT_Stream_File::cover_old_end() {
    std::int64_t end = 0;
    WT_TRY(tell(*this, end, WT_Result::Not_Supported));
    if (end >= *end_before_append_) return WT_Result::Ok;

    WT_TRY(seek_to_directory());
    // With an old end of 5,000 and a new one of 4,900, 100 blanks go where the directory began.
    // The directory and the trailer follow them and reach the old end again.
    for (; end < *end_before_append_; ++end) WT_TRY(write(" "));
    WT_TRY(directory_->serialize(*this));
    return WT_End_Of_DWF().serialize(*this);
}
