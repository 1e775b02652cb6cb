/*
 * Keeps the list of a stream's blocks and reads and writes it as a count, the entries in directory
 * form and the directory's own offset. Reading keeps its position in members and handles one entry
 * at a time in `entry_`, which is added to the list or dropped. Writing first ends the open block,
 * which supplies the offset that both closes the last block and goes out at the end.
 */
#include "w2d/blocks/directory.h"

#include <utility>

#include "w2d/stream/stream_file.h"

WT_Result WT_Directory::add(const WT_BlockRef& block_ref) {
    // Turns a failed allocation while the list grows into a result, as callers here work with
    // results and not exceptions.
    return reporting_out_of_memory([&] {
        add_tail(block_ref);
        return WT_Result::Ok;
    });
}

WT_Result WT_Directory::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(read(opcode, file, Entries::Keep));
    return complete();
}

// The ASCII form is read too: the bytes of a password would throw a count of parentheses off.
WT_Result WT_Directory::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return read(opcode, file, Entries::Discard);
}

// The steps have to follow the stream order, and the entries step relies on the count that the
// first one left in `entries_due_`.
WT_Result WT_Directory::read(const WT_Opcode& opcode, WT_Stream_File& file, Entries entries) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    const bool binary = opcode.is_extended_binary();
    return operand_.run(
        [&] {
            return binary ? file.read_int32(entries_due_) : file.read_ascii_integer(entries_due_);
        },
        [&] { return read_entries(file, entries); },
        [&] {
            return binary ? file.read_binary(file_offset_) : file.read_ascii_unsigned(file_offset_);
        },
        [&] { return opcode.finish_operand(file); });
}

WT_Result WT_Directory::read_entries(WT_Stream_File& file, Entries entries) {
    if (entries_due_ < 0) return WT_Result::Corrupt_Data;

    // The member itself is counted down, and only after an entry is finished, so it always tells
    // how many entries are still to come.
    for (; entries_due_ > 0; --entries_due_) {
        WT_TRY(entry_steps_.run(
            [&] { return entry_opcode_.read_next(file, false); },
            [&] {
                return entry_.materialize_as(entry_opcode_, file, WT_BlockRef::Form::Directory);
            },
            [&] { return entries == Entries::Keep ? add(entry_) : WT_Result(); }));
        // Each entry needs a fresh object, because the reading state and any fields the next
        // format does not use would otherwise carry over from the last one.
        entry_ = WT_BlockRef();
    }
    return WT_Result::Ok;
}

// Has the same limit as `WT_BlockRef::has_form_at`, so the entries do not turn out inapplicable
// once the directory has been started.
bool WT_Directory::has_form_at(int version) const {
    return version < WT_Version::kPackages;
}

WT_Result WT_Directory::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;
    WT_TRY(file.dump_delayed_drawable());

    const WT_Scoped_Setting uncompressed(file.options().compress_output, false);
    // Fills in `file_offset_`, which is mutable for this const method. The last block ends where
    // the directory begins, so the same offset then settles its size; an empty list has no such
    // block.
    WT_TRY(file.end_block(file_offset_));
    if (!is_empty()) WT_TRY(file.set_last_block_size(file_offset_));
    return file.options().binary_output ? write_binary(file) : write_ascii(file);
}

// The size has to be known before the first entry is written, so the lengths are summed in
// advance. An empty directory gives 4 + 4 = 8: the count and the offset.
WT_Result WT_Directory::write_binary(WT_Stream_File& file) const {
    std::size_t size = sizeof(std::int32_t) + sizeof file_offset_;
    for (const WT_BlockRef& entry : *this) size += entry.directory_entry_size();

    WT_TRY(file.write_binary_opcode(EXBO_DIRECTORY, size));
    WT_TRY(file.write_int32(static_cast<std::int32_t>(count())));
    for (const WT_BlockRef& entry : *this) {
        WT_TRY(entry.serialize_as(file, WT_BlockRef::Form::Directory));
    }
    return file.write_binary(file_offset_, '}');
}

WT_Result WT_Directory::write_ascii(WT_Stream_File& file) const {
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_DIRECTORY, ' '));
    WT_TRY(file.write_padded_ascii_integer(static_cast<std::int32_t>(count())));
    // With entries, one blank follows the count and one follows each entry. An empty list keeps
    // both blanks, so the offset still stands apart from the count.
    WT_TRY(file.write(is_empty() ? "  " : " "));
    for (const WT_BlockRef& entry : *this) {
        WT_TRY(entry.serialize_as(file, WT_BlockRef::Form::Directory));
        WT_TRY(file.write(" "));
    }
    WT_TRY(file.write_padded_ascii_unsigned(file_offset_));
    return file.write(")");
}

WT_Result WT_Directory::default_process(WT_Directory& directory, WT_Stream_File& file) {
    file.directory() = directory;
    return WT_Result::Ok;
}
