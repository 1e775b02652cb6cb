/*
 * Checks the fill pattern in its text and binary forms, with and without a tile of bytes. Most
 * tests start from tiled(), write it, and compare the result with exact bytes or read it back. The
 * scale gets special care: it is a fixed-point number in binary and a nested option in text, and
 * it can force a binary file to use the text form.
 */
#include "w2d/attributes/user_fill_pattern.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

// The size covers the opcode, the number, the definition and the '}'. With no definition that is 2
// + 2 + 1 = 5; a tile of two bytes adds 2 + 2 + 4 + 4 + 2 = 14 and gives 19.
Bytes binaryForm(std::int64_t size, const Piece& definition) {
    return bytes({'{', le32(size), le16(0x017E), le16(7), definition, '}'});
}

/// The low byte of its first dimension is that of a '}'.
WT_User_Fill_Pattern tiled(double scale) {
    // 125 is 0x7D, the code of '}'. A reader that looked for the brace after the number would stop
    // there, so it has to go by the size.
    WT_User_Fill_Pattern pattern(7, {{125, 2}, {0xF0, 0x0A}});
    pattern.set_pattern_scale(scale);
    return pattern;
}

TEST(UserFillPattern, IsANumberWithOrWithoutATile) {
    expectForms(WT_User_Fill_Pattern(7), "\r\n(UserFillPattern 7)", binaryForm(5, ""));
    // The binary scale has 16 fractional bits: 1.5 * 65536 = 0x18000. When no scale is set, as in
    // the next case, binary holds 0 and text leaves the option out.
    expectForms(tiled(1.5),
                "\r\n(UserFillPattern 7 125,2 \r\n(FillPatternScale 1.5) (2 \r\n\tF00A))",
                binaryForm(19, bytes({le16(125), le16(2), le32(0x18000), le32(2), 0xF0, 0x0A})));
    expectForms(WT_User_Fill_Pattern(7, {{1, 2}, {}}), "\r\n(UserFillPattern 7 1,2 (0 ))",
                binaryForm(17, bytes({le16(1), le16(2), le32(0), le32(0)})));
}

TEST(UserFillPattern, KeepsItsScaleFromOneFormToTheOther) {
    Reader reader(written(tiled(1.5), Form::Binary));
    EXPECT_EQ(writtenAscii(reader.next<WT_User_Fill_Pattern>()), writtenAscii(tiled(1.5)));

    // 65536 needs more than the 16 integer bits of the binary scale, so the pattern turns to text,
    // even in a binary file.
    EXPECT_EQ(asText(written(tiled(65'536), Form::Binary)),
              "(UserFillPattern 7 125,2 (FillPatternScale 65536) (2 \tF00A))");
    EXPECT_TRUE(asText(written(tiled(-1), Form::Binary)).starts_with("(UserFillPattern"));
}

// Both patterns have the same scale, and it is still repeated with the second tile.
TEST(UserFillPattern, GivesItsScaleWithEveryTile) {
    Writer writer(Form::Ascii);
    WT_User_Fill_Pattern other(8, {{1, 1}, {0x01}});
    other.set_pattern_scale(1.5);
    EXPECT_OK(tiled(1.5).sync(writer.file));
    EXPECT_OK(other.sync(writer.file));
    const Bytes body = writer.take();
    EXPECT_EQ(asText(body),
              "\r\n(UserFillPattern 7 125,2 \r\n(FillPatternScale 1.5) (2 \r\n\tF00A))"
              "\r\n(UserFillPattern 8 1,1 \r\n(FillPatternScale 1.5) (1 \r\n\t01))");

    Reader reader(body);
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(reader.next<WT_User_Fill_Pattern>().pattern_scale(), 1.5);
    }
}

TEST(UserFillPattern, SharesItsTileWithTheRendition) {
    Writer writer(Form::Ascii);
    const WT_User_Fill_Pattern pattern = tiled(1.5);
    EXPECT_OK(pattern.sync(writer.file));
    // An equal pattern built separately adds no output, and the rendition keeps the tile it had.
    EXPECT_OK(tiled(1.5).sync(writer.file));
    EXPECT_EQ(writer.takeText(), writtenAscii(pattern));
    EXPECT_EQ(writer.file.current_attribute_state().user_fill_pattern().tile(), pattern.tile());
}

TEST(UserFillPattern, RefusesMalformedTiles) {
    const Piece corrupt[] = {
        "(UserFillPattern 7 1 2 (1 FF))",
        "(UserFillPattern 7 1,2 (Fill 2) (1 FF))",
        "(UserFillPattern 7 1,2 (1 FFFF))",
        "(UserFillPattern 7 1,2 (4000000000 FF))",
        binaryForm(-1, ""),
        binaryForm(4, ""),
        binaryForm(16, bytes({le16(1), le16(2), le32(0), le32(0)})),
        binaryForm(18, bytes({le16(1), le16(2), le32(0), le32(-1), 0xFF})),
    };
    for (const Piece& body : corrupt) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << asText(body.run);
    }
}

}  // namespace
