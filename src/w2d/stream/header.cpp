/*
 * Reads and writes the version that begins a stream. Reading checks the form, stores the version
 * in the current rendition and then adjusts what depends on it; writing first prepares the font
 * state that older target versions need.
 */
#include "w2d/stream/header.h"

#include <algorithm>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// Each 0 stands for a digit.
constexpr std::string_view kVersionForm = "00.00)";

bool fits(char found, char form) {
    return form == '0' ? found >= '0' && found <= '9' : found == form;
}

int two_digits(std::string_view text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

WT_Result WT_DWF_Header::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_Bytes bytes;
    WT_TRY(file.read_view(kVersionForm.size(), bytes));
    const std::string_view text = as_text(bytes);
    // The form is checked before any digit is converted, since `two_digits` relies on getting
    // digits.
    if (!std::ranges::equal(text, kVersionForm, fits)) return WT_Result::Not_W2D_Stream;

    WT_Attribute_State& rendition = file.current_attribute_state();
    rendition.drawing_metadata().set_version(two_digits(text), two_digits(text.substr(3)));
    // The text just read includes the closing ')', so the depth goes back to what it was before
    // the header.
    file.set_paren_depth(opcode.prior_depth());

    const int version = file.stream_version();
    // Has to follow `set_version`, because the color map chosen depends on the version just read.
    if (version < WT_Version::kCubePalette) rendition.color_map() = WT_Color_Map(version);
    if (version >= WT_Version::kPackages && !file.options().w2d_header) {
        return WT_Result::Package_Header;
    }
    return complete();
}

WT_Result WT_DWF_Header::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_operand(file);
}

WT_Result WT_DWF_Header::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());

    const int version = file.target_version();
    if (version < WT_Version::kNoDefaultFont) {
        // The two differ, so that the first text writes its font.
        file.current_attribute_state().font() = WT_Font("undefined_font");
        file.desired_attribute_state().font() = WT_Font("courier");
    }

    // No reader would find a header inside a compressed block.
    const WT_Scoped_Setting uncompressed(file.options().compress_output, false);
    // Version 55 is split into 0, 0, '.', 5, 5 and ')', which gives "00.55)".
    return file.write_ascii(
        version >= WT_Version::kPackages ? EXAO_DEFINE_W2D_HEADER : EXAO_DEFINE_DWF_HEADER,
        version / 1000, version / 100 % 10, '.', version / 10 % 10, version % 10, ')');
}
