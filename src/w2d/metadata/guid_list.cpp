/*
 * Reads and writes a list of GUIDs in text or binary form. Reading takes the count, then that many
 * GUIDs, each with its own opcode, and then the end of the operand. The binary form states its
 * length up front, so data_size must agree with what serialize writes.
 */
#include "w2d/metadata/guid_list.h"

#include "w2d/stream/stream_file.h"

std::size_t WT_Guid_List::binary_size() const {
    // A character literal is a char in C++, so the brace counts as one byte.
    return sizeof('{') + sizeof(std::int32_t) + WT_Opcode::kBinaryFrameSize + data_size();
}

WT_Result WT_Guid_List::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    const auto read_count = [&]() -> WT_Result {
        WT_TRY(opcode.is_extended_ascii() ? file.read_ascii_integer(guids_due_)
                                          : file.read_int32(guids_due_));
        // A negative count would pass the loop in read_guids as if the list were empty.
        return guids_due_ < 0 ? WT_Result::Corrupt_Data : WT_Result::Ok;
    };
    WT_TRY(operand_.run(
        read_count, [&] { return read_guids(file); }, [&] { return opcode.finish_operand(file); }));
    return complete();
}

WT_Result WT_Guid_List::read_guids(WT_Stream_File& file) {
    // The count drops after a GUID has been added, so a call after a failure goes on with the GUID
    // that is still due.
    for (; guids_due_ > 0; --guids_due_) {
        WT_TRY(guid_steps_.run([&] { return guid_opcode_.read_next(file, false); },
                               [&] { return guid_.materialize(guid_opcode_, file); }));
        add(guid_);
    }
    return WT_Result::Ok;
}

WT_Result WT_Guid_List::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    const bool binary = file.options().binary_output;
    if (binary) {
        WT_TRY(file.write_binary_opcode(EXBO_GUID_LIST, data_size()));
        WT_TRY(file.write_int32(static_cast<std::int32_t>(count())));
    } else {
        WT_TRY(file.write_ascii(WT_Line_Break::Plain, WT_Line_Break::Indented, EXAO_GUID_LIST, ' ',
                                count(), ' '));
    }
    for (const WT_Guid& guid : *this) {
        WT_TRY(guid.serialize(file));
        // In text a space follows each GUID; binary ones stand back to back, as data_size reckons.
        if (!binary) WT_TRY(file.write(" "));
    }
    return file.write(binary ? "}" : ")");
}
