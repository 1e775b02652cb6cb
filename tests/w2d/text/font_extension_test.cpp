/*
 * Pins both forms of a font extension: names are quoted even where nothing requires it, and a
 * UTF-16 name is hexadecimal in ASCII form but counted in binary form.
 */
#include "w2d/text/font_extension.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(FontExtension, QuotesBothNames) {
    expectForms(WT_Font_Extension("Plain", u"\u4E2D"), "\r\n(FontExtension 'Plain' \"4E2D\")",
                bytes({"(FontExtension 'Plain' {", le32(1), le16(0x4E2D), "})"}));
}

}  // namespace
