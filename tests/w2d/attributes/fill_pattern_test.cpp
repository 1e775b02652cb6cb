/*
 * Checks that a fill pattern is written by name with an optional scale, that `sync` writes changes
 * alone, and how unknown words are treated when reading.
 */
#include "w2d/attributes/fill_pattern.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(FillPattern, IsWrittenByNameInBothKindsOfStream) {
    // A scale that was never set is left out of the text.
    expectForms(WT_Fill_Pattern(WT_Fill_Pattern::Unnamed), "\r\n(FillPattern '')",
                "(FillPattern '')");

    WT_Fill_Pattern pattern(WT_Fill_Pattern::Horizontal_Bars);
    pattern.set_pattern_scale(2.5);
    expectForms(pattern, "\r\n(FillPattern 'Horizontal Bars' \r\n(FillPatternScale 2.5))",
                "(FillPattern 'Horizontal Bars' (FillPatternScale 2.5))");
}

TEST(FillPattern, GivesItsScaleWithEveryChange) {
    Writer writer(Form::Binary);
    WT_Fill_Pattern pattern;
    pattern.set_pattern_scale(2);
    // Four ids give three patterns, because the repeated Solid equals what the file already has.
    // `set` changes the id and leaves the scale, so it comes out with each of them.
    for (const auto id : {WT_Fill_Pattern::Solid, WT_Fill_Pattern::Solid, WT_Fill_Pattern::Diamonds,
                          WT_Fill_Pattern::Checkerboard}) {
        pattern.set(id);
        EXPECT_OK(pattern.sync(writer.file));
    }
    pattern.set(WT_Fill_Pattern::Pattern{11});
    // An id without a name is refused before anything is written, as the text compared below ends
    // with Checkerboard.
    EXPECT_EQ(pattern.sync(writer.file), WT_Result::Not_Supported);
    const Bytes body = writer.take();
    EXPECT_EQ(asText(body),
              "(FillPattern Solid (FillPatternScale 2))(FillPattern Diamonds (FillPatternScale "
              "2))(FillPattern Checkerboard (FillPatternScale 2))");

    Reader reader(body);
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(reader.next<WT_Fill_Pattern>().pattern_scale(), 2);
        // The scale has to reach the rendition as well as the object just read.
        EXPECT_EQ(reader.rendition().fill_pattern().pattern_scale(), 2);
    }
}

TEST(FillPattern, ForgivesAnUnknownNameButNoUnknownOption) {
    // The name is not one of the known patterns and falls back to Solid. The scale of a line
    // pattern, by contrast, is an error here.
    expectReads<WT_Fill_Pattern>("(FillPattern horizontal )", [](const WT_Fill_Pattern& read) {
        EXPECT_TRUE(read == WT_Fill_Pattern(WT_Fill_Pattern::Solid));
    });
    EXPECT_EQ(resultOfReading("(FillPattern Solid (LinePatternScale 2))"),
              WT_Result::Not_Supported);
}

}  // namespace
