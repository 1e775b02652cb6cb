/*
 * Checks the three projection modes, which have the same text in ASCII and binary streams.
 */
#include "w2d/attributes/projection.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(Projection, IsWrittenBareAndWithoutALineBreak) {
    for (const auto& [mode, form] : {std::pair{WT_Projection::Normal, "(Projection normal)"},
                                     {WT_Projection::Stretch, "(Projection stretch)"},
                                     {WT_Projection::Chop, "(Projection chop)"}}) {
        expectForms(WT_Projection(mode), form, form);
    }
}

TEST(Projection, RefusesOtherModes) {
    // The name is matched by case, and unlike a merge mode an unknown one is an error.
    EXPECT_EQ(resultOfReading("(Projection Chop)"), WT_Result::Corrupt_Data);

    Writer writer(Form::Ascii);
    EXPECT_EQ(WT_Projection(WT_Projection::Mode{3}).serialize(writer.file),
              WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
}

TEST(Projection, StaysOutOfTheRenditionWhenRead) {
    Reader reader("(Projection chop)");
    ASSERT_OK(reader.process());
    // Reading succeeds, but the rendition stays at normal although the stream says chop.
    EXPECT_EQ(reader.rendition().projection().mode(), WT_Projection::Normal);
}

}  // namespace
