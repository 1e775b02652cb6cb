/*
 * Reads and writes a time as a number and two texts, and files it under its id in the current
 * drawing metadata. The reading steps and the written fields have the same order and must change
 * together.
 */
#include "w2d/metadata/metadata_time.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result WT_Metadata_Time::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run(
        [&] { return file.read_ascii_integer(time_); }, [&] { return text_.materialize(file); },
        [&] { return extra_.materialize(file); }, [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Metadata_Time::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_operand(file);
}

WT_Result WT_Metadata_Time::write(WT_Stream_File& file, std::string_view token) const {
    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Plain, token, ' ', time_, ' ', text_, ' ', extra_, ')');
}

WT_Result WT_Metadata_Time::default_process(WT_Metadata_Time& metadata, WT_Stream_File& file) {
    WT_Object& kept =
        file.current_attribute_state().drawing_metadata().member(metadata.object_id());
    // The object is replaced as a whole, and member() has marked it as changed. The cast holds
    // because both have the same id.
    static_cast<WT_Metadata_Time&>(kept) = metadata;
    return WT_Result::Ok;
}
