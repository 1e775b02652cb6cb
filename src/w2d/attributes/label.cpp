/*
 * Supplies the full ASCII form, a number followed by a name, and the serials from the file that
 * tell apart labels with equal contents.
 */
#include "w2d/attributes/label.h"

#include <utility>

#include "w2d/stream/stream_file.h"

WT_Label::WT_Label(WT_Stream_File& file, std::int32_t number, WT_Text_String name)
    : number_(number), name_(std::move(name)), serial_(file.next_serial()) {}

void WT_Label::take_serial(WT_Stream_File& file) {
    serial_ = file.next_serial();
}

WT_Result WT_Label::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // The single-byte form is skipped by really reading it, so this object's contents change and
    // whatever else materialize does happens too.
    return opcode.is_single_byte() ? materialize(opcode, file) : opcode.skip_ascii_operand(file);
}

WT_Result WT_Label::read_full_form(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    return operand_.run([&] { return file.read_ascii_integer(number_); },
                        [&] { return name_.materialize(file); },
                        [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Label::write_full_form(std::string_view token, WT_Stream_File& file) const {
    return file.write_ascii(WT_Line_Break::Plain, token, ' ', number_, ' ', name_, ')');
}
