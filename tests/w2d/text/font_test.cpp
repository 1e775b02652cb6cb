/*
 * Checks how a font is written, synced against the attribute state and read back. Each option has
 * a bit in the font's fields, and these decide what is written and which options of the current
 * font a read replaces. A sync writes just the options that differ from the writer's current
 * state, so the tests that sync repeatedly depend on the order of their calls.
 */
#include "w2d/text/font.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

WT_Font unusualFont() {
    return {"Times New Roman",
            true,
            false,
            true,
            WT_Font_Charset::Baltic,
            WT_Font_Pitch::Fixed,
            WT_Font_Family::Swiss,
            300,
            16384,
            512,
            2048,
            7,
            0x2000};
}

const std::string kUnusualAscii =
    "(Font (Name 'Times New Roman') (Charset BALTIC) (Pitch fixed) (Family swiss)"
    " (Style bold underlined) (Height 300) (Rotation 16384) (Widthscale 512) (Spacing 2048)"
    " (Oblique 7) (Flags 8192))";

TEST(Font, WritesEveryOptionInBothForms) {
    // The mask 0xFFFF announces all the options, which then follow in the order of the ASCII form.
    // In the style byte 0b101, bit 0 is bold and bit 2 is underlined; italic would be bit 1.
    expectForms(unusualFont(), "\r\n" + kUnusualAscii,
                bytes({0x06, le16(0xFFFF), "'Times New Roman'", 186, 1, 32, 0b101, le32(300),
                       le16(16384), le16(512), le16(2048), le16(7), le32(0x2000)}),
                31);
}

TEST(Font, IsWrittenInAsciiWhereTheBinaryFormHasNoMask) {
    // At version 30 a binary writer falls back to the ASCII text, without the line break that an
    // ASCII writer puts before it.
    expectForms(unusualFont(), "\r\n" + kUnusualAscii, kUnusualAscii, 30);
}

TEST(Font, SyncsOnlyWhatDiffersAndTheExtensionFirst) {
    const struct {
        Form form;
        Piece height;
        Piece extensionAndStyle;
    } cases[] = {
        {Form::Ascii, "\r\n(Font (Height 500))",
         "\r\n(FontExtension 'a' 'b')\r\n(Font (Style italic))"},
        {Form::Binary, bytes({0x06, le16(0x20), le32(500)}),
         bytes({"(FontExtension 'a' 'b')", 0x06, le16(0x10), 0b010})},
    };
    for (const auto& [form, height, extensionAndStyle] : cases) {
        Writer writer(form);
        WT_Attribute_State& desired = writer.file.desired_attribute_state();
        // A default font equals the state a new writer starts from, so this adds nothing to the
        // output taken below.
        EXPECT_OK(WT_Font().sync(writer.file));
        desired.font().height().set(500);
        EXPECT_OK(writer.file.sync(RenditionBit::Font));
        EXPECT_EQ(writer.take(), height.run);

        desired.font().style().set({.italic = true});
        desired.font_extension() = WT_Font_Extension("a", "b");
        // The height was synced above and is not repeated; the style alone differs now. The
        // extension goes out before the font, and as ASCII text even in a binary stream.
        EXPECT_OK(writer.file.sync(RenditionBit::All));
        EXPECT_EQ(writer.take(), extensionAndStyle.run);
    }
}

TEST(Font, ChangesOnlyTheOptionsItCarries) {
    const std::string body =
        "(Font (Name 'Times New Roman') (Bogus 1) bare"
        " (Style bold (Later underlined) italic foo) )";
    // 0x011 is the name (0x001) and the style (0x010). The unknown option, the bare word and the
    // list nested in the style set no bits.
    expectReads<WT_Font>(body, [](const WT_Font& font) { EXPECT_EQ(font.fields(), 0x011); });

    Reader reader("(Font (Height 200) (Style underlined))" + body);
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    WT_Font expected("Times New Roman");
    expected.height().set(200);
    // The second style replaces the first as a whole, so the underline is gone, while the height
    // stays because the second font does not carry one.
    expected.style().set({.bold = true, .italic = true});
    EXPECT_TRUE(reader.rendition().font() == expected);
}

TEST(Font, ReadsACharsetByNameOrByNumber) {
    // Text that is no known name is read as a number as far as its digits go: "+7x" gives 7, and
    // "XYZ", which has none, gives 0.
    const std::pair<const char*, int> cases[] = {{"GB2312", 134}, {"186", 186}, {"+7x", 7},
                                                 {"XYZ", 0},      {"-0", 0},    {"' 255'", 255}};
    for (const auto& row : cases) {
        expectReads<WT_Font>(bytes({"(Font (Charset ", row.first, "))"}), [&](const WT_Font& font) {
            EXPECT_EQ(static_cast<int>(font.charset().charset()), row.second);
        });
    }

    WT_Font font;
    font.charset().set(WT_Font_Charset{7});
    // The fields limit the output to the charset. Having no name, 7 is written as a number.
    font.set_fields(WT_Font_Option_Charset::kField);
    EXPECT_EQ(writtenAscii(font), "\r\n(Font (Charset 7))");
}

TEST(Font, RefusesValuesOutOfRange) {
    for (const Piece& option :
         {Piece("(Charset 300)"), Piece("(Pitch -1)"), Piece("(Family 99999999999999999999)"),
          Piece("(Rotation 65536)"), Piece("(Spacing -1)"),
          Piece(bytes({"(Style {", le32(3), le16(1), "})"}))}) {
        EXPECT_EQ(resultOfReading(bytes({"(Font ", option, ")"})), WT_Result::Corrupt_Data)
            << asText(option.run);
    }
}

TEST(Font, HasNoAsciiFormWithAPitchThatHasNoName) {
    WT_Font font;
    font.pitch().set(WT_Font_Pitch{3});
    font.set_fields(WT_Font_Option_Pitch::kField);
    EXPECT_EQ(written(font, Form::Binary), bytes({0x06, le16(0x04), 3}));

    Writer writer(Form::Ascii);
    // Unlike a charset, a pitch without a name has no numeric fallback in ASCII form. The refused
    // sync must also leave the current font alone, or the state would claim a pitch that the
    // stream never received.
    EXPECT_EQ(font.sync(writer.file), WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
    EXPECT_TRUE(writer.file.current_attribute_state().font() == WT_Font());
}

TEST(Font, FollowsTheTransform) {
    const WT_Transform transform{.translation = {}, .y_scale = 1.5, .rotation = 90};
    Writer writer(Form::Ascii);
    writer.file.options().apply_transform = true;
    writer.file.options().transform = transform;

    WT_Font font;
    font.height().set(-301);
    EXPECT_OK(font.sync(writer.file));
    // Writing takes the magnitude of the height: 301 * 1.5 = 451.5, cut to 451. The rotation
    // counts 65536 to a full turn, so 90 degrees add 16384.
    EXPECT_EQ(writer.takeText(), "\r\n(Font (Height 451) (Rotation 16384))");
    font.height().set(INT32_MIN);
    EXPECT_OK(font.sync(writer.file));
    // The scaled magnitude exceeds 32 bits and is held at the largest value. The rotation has not
    // changed since the last sync and is left out.
    EXPECT_EQ(writer.takeText(), "\r\n(Font (Height 2147483647))");
    font.rotation().set(60000);
    EXPECT_OK(font.sync(writer.file));
    // The sum wraps at a full turn: 60000 + 16384 - 65536 = 10848.
    EXPECT_EQ(writer.takeText(), "\r\n(Font (Rotation 10848))");

    Reader reader("(Font (Height -301 ))", WT_Version::kDefault, Pace::Trickle);
    reader.file.options().apply_transform = true;
    reader.file.options().transform = transform;
    // Reading scales too but keeps the sign, and cuts -451.5 toward zero.
    EXPECT_EQ(reader.next<WT_Font>().height().height(), -451);
}

TEST(Font, ReadsTheLegacyForm) {
    const auto legacy = [](int charset) {
        // This layout has a length byte before the name instead of quotes and no mask. The charset
        // takes 32 bits here, so 256 can be stated and has to be refused.
        return bytes({0x06, 5, "Roman", 0b111, le32(charset), le32(0xAE)});
    };
    WT_Font expected("Roman");
    expected.style().set({.bold = true, .italic = true});
    expected.charset().set(WT_Font_Charset::Ansi);
    expected.family().set(WT_Font_Family::Swiss);
    expectReads<WT_Font>(
        legacy(0),
        [&](const WT_Font& font) {
            EXPECT_TRUE(font == expected);
            // Name, charset, pitch, family and style count as carried, the five lowest bits;
            // height and the options after it do not.
            EXPECT_EQ(font.fields(), 0x1F);
        },
        30);
    EXPECT_EQ(resultOfReading(legacy(256), 30), WT_Result::Corrupt_Data);
}

}  // namespace
