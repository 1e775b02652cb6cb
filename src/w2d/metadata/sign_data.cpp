/*
 * Reads and writes a signature: a flag, a list of identifiers if the flag announces one, and then
 * the payload. The payload closes the operand itself, so no step for that follows it.
 */
#include "w2d/metadata/sign_data.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_SignData::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run(
        [&] { return read_flag(opcode, file); },
        [&] { return list_follows_ ? list_opcode_.read_next(file, false) : WT_Result(); },
        [&] { return list_follows_ ? guids_.materialize(list_opcode_, file) : WT_Result(); },
        [&] { return payload_.materialize(opcode, file); }));
    return complete();
}

WT_Result WT_SignData::read_flag(const WT_Opcode& opcode, WT_Stream_File& file) {
    std::uint8_t digit = '0';
    std::int32_t number = 0;
    WT_TRY(opcode.is_extended_binary() ? file.read_byte(digit) : file.read_ascii_integer(number));
    // Only one of the two was read, and the other still has the value that means no list. In
    // binary the flag is a character, so '0' means none, while a byte of value 0 would announce a
    // list.
    list_follows_ = digit != '0' || number != 0;
    return WT_Result::Ok;
}

bool WT_SignData::has_form_at(int version) const {
    return version < WT_Version::kPackages;
}

WT_Result WT_SignData::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;
    WT_TRY(file.write_preamble());

    const bool listed = !guids_.is_empty();
    const char flag = listed ? '1' : '0';
    if (file.options().binary_output) {
        const std::size_t list_size = listed ? guids_.binary_size() : 0;
        // The size goes ahead of the data and must match what follows: without a list, ten bytes
        // of data give 1 + 0 + (4 + 10) = 15.
        WT_TRY(file.write_binary_opcode(EXBO_SIGNDATA,
                                        sizeof flag + list_size + payload_.binary_size()));
    } else {
        WT_TRY(file.write_ascii(WT_Line_Break::Plain, WT_Line_Break::Plain, EXAO_SIGNDATA, ' '));
    }
    WT_TRY(file.write_binary(flag));
    if (listed) WT_TRY(guids_.serialize(file));
    return payload_.serialize(file);
}
