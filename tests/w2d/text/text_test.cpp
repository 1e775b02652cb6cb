/*
 * Checks text objects in their ASCII, binary and legacy forms, together with the attributes synced
 * before them and the bounds computed for them. Binary coordinates are offsets from the last point
 * of the stream, so writer and reader must move that point alike from one object to the next. The
 * legacy forms carry font values as well, which reach the reader's current font. The bounds tests
 * compare with measurements from the platform, so they set the font height to make the scale
 * known.
 */
#include "w2d/text/text.h"

#include "platform/fonts.h"
#include "support/hung_underline_face.h"
#include "support/w2d_streams.h"

namespace {

using namespace support;
using Points = std::vector<WT_Point32>;
using Positions = std::vector<std::uint16_t>;

// The fonts are listed at the first text measured, so the face is among them before any test.
const HungUnderlineFace hungUnderline;

Points cornersOf(const WT_Text& text) {
    return {text.bounds_option().points().begin(), text.bounds_option().points().end()};
}

Bytes numbers(std::initializer_list<int> values) {
    Bytes run;
    for (const int value : values) run = bytes({run, le32(value)});
    return run;
}

WT_Text decoratedText() {
    WT_Text text({100, 200}, "a b");
    text.overscore().set({0, 300});
    text.bounds_option().set({{{100, 190}, {150, 190}, {150, 220}, {100, 220}}});
    return text;
}

void expectTextForms(const WT_Text& text, const std::string& ascii, const Piece& binary,
                     int version) {
    // An ASCII writer puts a line break and an indent before the text; the bodies read below do
    // without them.
    EXPECT_EQ(writtenAscii(text, version), "\r\n   " + ascii);
    EXPECT_EQ(written(text, Form::Binary, version), binary.run);

    const auto values = [](const WT_Text& of) {
        return std::tuple(of.position(), of.string().unicode(), of.overscore().positions(),
                          of.underscore().positions(), cornersOf(of),
                          of.char_positions().positions());
    };
    for (const Piece& form : {Piece(ascii), binary}) {
        expectReads<WT_Text>(
            form, [&](const WT_Text& read) { EXPECT_EQ(values(read), values(text)); }, version);
    }
}

TEST(Text, HasAPlainForm) {
    expectTextForms(WT_Text({100, -200}, "Hello"), "(Text 100,-200 Hello)",
                    bytes({'x', numbers({100, -200}), "'Hello'"}), 55);
    expectTextForms(WT_Text({1, 2}, u"\u4E2D"), "(Text 1,2 \"4E2D\")",
                    bytes({'x', numbers({1, 2}), '{', le32(1), le16(0x4E2D), '}'}), 601);
}

TEST(Text, CarriesCharacterPositionsFromVersion600) {
    const std::string ascii =
        "(Text 100,200 'a b' (Overscore (2 0,300))"
        " (Bounds 100,190 150,190 150,220 100,220)";
    // Counts and positions are stored plus one, and from 256 on as a 0 and a 16-bit remainder: the
    // 3 means two overscores, the 1 position 0, and 300 becomes 0 and 301 - 256 = 45. The next 1
    // means no underscores. The corners are steps, the first from the position: 190 - 200 = -10.
    const Bytes binary = bytes({0x18, numbers({100, 200}), "'a b'", 3, 1, 0, le16(301 - 256), 1,
                                numbers({0, -10, 50, 0, 0, 30, -50, 0})});
    WT_Text text = decoratedText();
    expectTextForms(text, ascii + ")", binary, 599);

    text.char_positions().set({4, 65535});
    // The character positions follow the corners in the same coding: 3 for two, 5 for position 4,
    // then 65535 as 0 and 65280.
    expectTextForms(text, ascii + " (CharPos (2 4,65535)))",
                    bytes({binary, 3, 5, 0, le16(65536 - 256)}), 600);
    // At version 599 the positions are left out and writing still succeeds, with the same bytes as
    // before they were set.
    EXPECT_EQ(writtenAscii(text, 599), "\r\n   " + ascii + ")");
    EXPECT_EQ(written(text, Form::Binary, 599), binary);
}

TEST(Text, NeedsItsCornersForOptionsInBinaryForm) {
    WT_Text text({}, "a");
    text.char_positions().set({1});
    // Without corners, character positions are dropped and the plain form is written. An
    // underscore is not dropped in that way: the text is refused as a whole.
    EXPECT_EQ(written(text, Form::Binary), bytes({'x', numbers({0, 0}), "'a'"}));

    text.underscore().set({0});
    Writer writer(Form::Binary);
    EXPECT_EQ(text.serialize(writer.file), WT_Result::Not_Applicable);
    EXPECT_EQ(writer.takeText(), "");
}

TEST(Text, ReadsBackOnBothSidesOfTheLegacyForms) {
    for (const int version : {30, 31, 32}) {
        Writer writer(Form::Binary, version);
        EXPECT_OK(decoratedText().serialize(writer.file));
        // At version 31 the opcodes of the binary text forms stand for the legacy layout, so up to
        // there even a binary writer uses the ASCII form.
        EXPECT_EQ(writer.takeText().find("(Text") != std::string::npos, version < 32);

        Reader reader(MemoryStream{writer.finish()}, Pace::Trickle);
        // The reader meets this font before the text in all three versions, so it is taken first.
        EXPECT_EQ(reader.next<WT_Font>().name().name(), "courier");
        EXPECT_EQ(cornersOf(reader.next<WT_Text>()), cornersOf(decoratedText())) << version;
    }
}

TEST(Text, CountsFromTheLastCornerAndCanBeWrittenTwice) {
    Writer writer(Form::Binary);
    writer.file.options().apply_transform = true;
    writer.file.options().transform.translation = {1000, 0};
    const WT_Text text = decoratedText();
    EXPECT_OK(text.serialize(writer.file));
    // The last point is the fourth corner after the transform, (100 + 1000, 220), not the text's
    // position.
    EXPECT_EQ(writer.file.last_point(), (WT_Point32{1100, 220}));
    // Writing must not move the text itself: a second translation would put this copy at x = 2100.
    EXPECT_OK(text.serialize(writer.file));

    Reader reader(MemoryStream{writer.finish()}, Pace::Trickle);
    reader.file.options().apply_transform = true;
    reader.file.options().transform.y_scale = 2;
    for (int copy = 0; copy < 2; ++copy) {
        const WT_Text& read = reader.next<WT_Text>();
        // The second copy is stored as 0,-20 from the corner 1100,220. The reader has to add this
        // to the unscaled corner, 220 - 20 = 200, and scale afterwards to 400; from the scaled
        // corner 440 it would arrive at 420.
        EXPECT_EQ(read.position(), (WT_Point32{1100, 400}));
        EXPECT_EQ(cornersOf(read), (Points{{1100, 380}, {1150, 380}, {1150, 440}, {1100, 440}}));
    }
}

TEST(Text, SyncsOnlyTheAttributesOfText) {
    Writer writer(Form::Ascii);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.font().height().set(5);
    desired.text_halign() = WT_Text_HAlign(WT_Horizontal_Alignment::Right);
    desired.code_page() = WT_Code_Page(932);
    EXPECT_OK(WT_Text({}, "a").serialize(writer.file));
    // The code page differs from the current state too, but it is not written with a text. The
    // attributes must come before the text they apply to.
    EXPECT_EQ(writer.takeText(), "\r\n(Font (Height 5))\r\n(TextHAlign Right)\r\n   (Text 0,0 a)");
}

TEST(Text, PassesOverOptionsItDoesNotKnow) {
    expectReads<WT_Text>(
        "(Text 5,7 abc (Foo 1 (2)) bare (Underscore (1 9)) (Underscore (1 2)) (Overscore (0))"
        " (CharPos (3 4, 5,6)))",
        [](const WT_Text& text) {
            // Of two underscore options the later one replaces the earlier, so 9 is gone.
            EXPECT_EQ(text.underscore().positions(), Positions{2});
            // The positions are read even at version 55, although they are written only from
            // version 600 on. White space may follow a comma but not precede it, as the next test
            // shows.
            EXPECT_EQ(text.char_positions().positions(), (Positions{4, 5, 6}));
        },
        55);
}

TEST(Text, RefusesMalformedOptions) {
    // In order: a blank before the comma, no inner brackets, a count above 65,535, fewer positions
    // than counted, and three corners instead of four.
    for (const char* option : {"(Overscore (2 1 ,2))", "(Overscore 1 1)", "(CharPos (65536 1))",
                               "(Underscore (2 1))", "(Bounds 0,0 1,1 2,2)"}) {
        EXPECT_EQ(resultOfReading(bytes({"(Text 0,0 a ", option, ")"})), WT_Result::Corrupt_Data)
            << option;
    }
    // The coded count is 256 + 65281 - 1 = 65536, one more than is allowed, and is refused before
    // any positions are looked for.
    EXPECT_EQ(resultOfReading(bytes({0x18, numbers({0, 0}), "'a'", 0, le16(65537 - 256)})),
              WT_Result::Corrupt_Data);
}

TEST(Text, HandsTheFontOfALegacyFormToTheFontCallback) {
    // Here the opcode is followed by rotation 90 and height 40, then the position and a counted
    // run of units.
    const Bytes plain = bytes({0x18, le16(90), le32(40), numbers({10, 20}), 1, le16(0x4E2D)});
    // The fuller form starts with width scale 512, spacing 256, flags 3 and oblique 7. The 2 and 5
    // code one overscore at position 4, the 1 no underscores; then come rotation 91, height 41,
    // the position, eight numbers for the corners and the text.
    const Bytes full =
        bytes({'x', le16(512), le16(256), le32(3), le16(7), 2, 5, 1, le16(91), le32(41),
               numbers({990, 1980, 1, 2, 4, 8, 16, 32, 64, 128}), 2, le16('H'), le16('i')});
    expectSkips(plain, 31);
    expectSkips(full, 31);
    for (const Pace pace : kPaces) {
        Reader reader(bytes({plain, full}), 31, pace);
        const WT_Font& font = reader.rendition().font();
        // The fields are cleared so that 0x0060 below can come only from the first text: height
        // 0x20 and rotation 0x40.
        reader.file.current_attribute_state().font().set_fields(0);

        const WT_Text first = reader.next<WT_Text>();
        EXPECT_EQ(first.position(), (WT_Point32{10, 20}));
        EXPECT_EQ(first.string(), u"\u4E2D");
        EXPECT_EQ(font.fields(), 0x0060);
        EXPECT_EQ(font.height().height(), 40);

        const WT_Text& second = reader.next<WT_Text>();
        // The position counts from the first text: 10 + 990 and 20 + 1980. The last point then
        // rests on this position, not on the last corner as in the newer binary form.
        EXPECT_EQ(second.position(), (WT_Point32{1000, 2000}));
        EXPECT_EQ(reader.file.last_point(), second.position());
        EXPECT_EQ(second.string(), "Hi");
        EXPECT_EQ(second.overscore().positions(), Positions{4});
        // The first corner is the position plus 16,64. The second adds 128,32 to the first, the
        // third adds 4,8 to the second, and the fourth adds 1,2 to the first: 1000 + 16 + 1 =
        // 1017.
        EXPECT_EQ(cornersOf(second),
                  (Points{{1016, 2064}, {1144, 2096}, {1148, 2104}, {1017, 2066}}));
        EXPECT_EQ(font.fields(), 0x07E0);
        EXPECT_TRUE(font == WT_Font("Arial", false, false, false, WT_Font_Charset::Default,
                                    WT_Font_Pitch::Variable, WT_Font_Family::Roman, 41, 91, 512,
                                    256, 7, 3));
    }
}

TEST(Text, IsBoundedByItsCornersOrByItsMeasuredString) {
    WT_Stream_File file;
    const auto boundsOf = [&](WT_Text text) {
        text.update_bounds(&file);
        return Points{text.bounds().minimum(), text.bounds().maximum()};
    };
    EXPECT_EQ(boundsOf(decoratedText()), (Points{{100, 190}, {150, 220}}));
    // An empty text still has bounds, the single point of its position.
    EXPECT_EQ(boundsOf(WT_Text({5, 7}, "")), (Points{{5, 7}, {5, 7}}));

    WT_Font& font = file.current_attribute_state().font();
    font.style().set({.bold = true});
    const auto extent = platform::measureText({.face = u"Arial", .bold = true}, u"Hello");
    ASSERT_TRUE(extent);
    // The height is the size of the em in drawing units, so twice the units per em doubles the
    // measured width and height.
    font.height().set(2 * extent->unitsPerEm);
    const WT_Point32 size{2 * static_cast<int>(extent->width), 2 * extent->height};
    EXPECT_EQ(boundsOf(WT_Text({5, 7}, "Hello")), (Points{{5, 7}, WT_Point32{5, 7} + size}));
    // The right edge would pass the largest coordinate; it is held there instead of wrapping
    // around.
    EXPECT_EQ(boundsOf(WT_Text({INT32_MAX - 1, 0}, "Hello"))[1], (WT_Point32{INT32_MAX, size.y}));
}

TEST(Text, IsMeasuredInAFaceWithTheLettersOfItsCharacterSet) {
    constexpr std::uint8_t kHebrew = 177;
    WT_Stream_File file;
    WT_Font& font = file.current_attribute_state().font();
    const auto extent = platform::measureText({.face = u"Arial", .charset = kHebrew}, u"Hello");
    ASSERT_TRUE(extent);
    // With equal widths the character set makes no visible difference, so the test could not tell
    // whether it was used.
    if (extent->width == platform::measureText({u"Arial"}, u"Hello")->width) {
        GTEST_SKIP() << "no installed face has Hebrew letters, or Arial's stand-in has them";
    }
    font.height().set(extent->unitsPerEm);
    font.charset().set(WT_Font_Charset::Hebrew);
    font.style().set({.underlined = true});

    WT_Text text({0, 0}, "Hello");
    text.update_bounds(&file);
    // The string is measured again with an underline, as that can change the height; the first
    // measurement gives just the units per em.
    const auto measured =
        platform::measureText({.face = u"Arial", .underline = true, .charset = kHebrew}, u"Hello");
    EXPECT_EQ(text.bounds().maximum(),
              (WT_Point32{static_cast<std::int32_t>(measured->width), measured->height}));
}

TEST(Text, ReachesDownToTheUnderlineOfItsFontOnlyWhenItIsUnderlined) {
    if (const auto& why = hungUnderline.missing()) GTEST_SKIP() << *why;
    const auto& [ascent, descent, depth, unitsPerEm] = hungUnderline.metrics();
    WT_Stream_File file;
    WT_Font& font = file.current_attribute_state().font();
    font.name().set(HungUnderlineFace::kFamily);
    // At this height one font unit is one drawing unit, so the face's metrics can be compared
    // directly.
    font.height().set(unitsPerEm);

    for (const bool underlined : {false, true}) {
        font.style().set({.underlined = underlined});
        WT_Text text({0, 0}, "x");
        text.update_bounds(&file);
        // The underline's depth takes the place of the descent and is not added to it. Both are
        // counted from the baseline, which lies the ascent below the text's position.
        EXPECT_EQ(text.bounds().maximum().y, ascent + (underlined ? depth : descent)) << underlined;
    }
}

}  // namespace
