/*
 * Checks the forms of a pen pattern, whose id decides whether a parameter follows and whose flag
 * decides whether a colour map does. The flags of the pen pattern options, which are part of the
 * drawing settings, are tested at the end.
 */
#include "w2d/attributes/pen_pattern.h"

#include "support/w2d_streams.h"
#include "w2d/attributes/penpat_options.h"

namespace {

using namespace support;

// The size counts what follows it: two bytes of opcode, the operand and the closing brace. For id
// 5 that is 2 + 4 + 4 + 1 + 1 = 12.
Bytes binaryForm(int size, std::initializer_list<Piece> operand) {
    return bytes({'{', le32(size), le16(0x0164), bytes(operand), '}'});
}

TEST(PenPattern, CarriesAParameterUpToId5) {
    expectForms(WT_Pen_Pattern(5, 50), "\r\n(PenPattern 5 50 0 )",
                binaryForm(12, {le32(5), le32(50), '0'}));
    expectForms(WT_Pen_Pattern(6), "\r\n(PenPattern 6 0  )", binaryForm(8, {le32(6), '0'}));
}

TEST(PenPattern, CarriesAColorMapOfItsOwn) {
    const WT_Color_Map map(std::vector{WT_Packed_Color(1, 2, 3, 4)});
    // In binary the map is a count byte and four bytes for its one colour. An empty map makes even
    // the binary form fall back to text.
    expectForms(WT_Pen_Pattern(3, 50, map),
                "\r\n(PenPattern 3 50 1 \r\n(ColorMap 1\r\n\t1,2,3,4) )",
                binaryForm(17, {le32(3), le32(50), '1', 1, 1, 2, 3, 4}));
    expectForms(WT_Pen_Pattern(112, 0, WT_Color_Map()), "\r\n(PenPattern 112 1  \r\n(ColorMap 0) )",
                "(PenPattern 112 1  (ColorMap 0) )");

    Reader reader(bytes({written(WT_Pen_Pattern(7, 0, map), Form::Ascii), "(PenPattern 7 0)"}));
    for (const bool mapped : {true, false}) {
        ASSERT_OK(reader.process());
        EXPECT_EQ(reader.rendition().pen_pattern().color_map().has_value(), mapped);
        // The pattern's map stays with the pattern: the rendition keeps its own map of 256
        // colours, and the next pattern without a map drops the first one's.
        EXPECT_EQ(reader.rendition().color_map().size(), 256);
    }
}

TEST(PenPattern, RefusesUnknownIdsAndFlags) {
    // The flag must be the character 0 or 1, so a 2 is refused, and so is a zero byte in binary.
    const Piece unsupported[] = {"(PenPattern 113 0)", "(PenPattern 0 0 0)", "(PenPattern 7 2)",
                                 binaryForm(8, {le32(7), 0})};
    for (const Piece& body : unsupported)
        EXPECT_EQ(resultOfReading(body), WT_Result::Not_Supported);
    // The operand makes the size 8, so 7 contradicts the contents and counts as corrupt.
    EXPECT_EQ(resultOfReading(binaryForm(7, {le32(7), '0'})), WT_Result::Corrupt_Data);

    Writer writer(Form::Ascii);
    EXPECT_EQ(WT_Pen_Pattern(113).sync(writer.file), WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
    // A sync that fails leaves the writer's record as it was, at id 1.
    EXPECT_EQ(writer.file.current_attribute_state().pen_pattern().pattern_id(), 1);
}

TEST(PenPatternOptions, AreFourFlagsOfTheDrawingSettings) {
    expectForms(WT_PenPat_Options(), "\r\n(PenPat_Options 1 1 1 0 )", "(PenPat_Options 1 1 1 0 )");

    // Any number other than 0 that is tried here, 2 and -1, reads as true.
    Reader reader("(PenPat_Options 0 2 0 -1)");
    ASSERT_OK(reader.process());
    EXPECT_EQ(reader.rendition().drawing_settings().pen_pattern_options().flags(),
              (WT_PenPat_Options::Flags{false, true, false, true}));
}

}  // namespace
