/*
 * Checks colours, colour maps, the background and the contrast colour. A colour is either a value
 * or an index into a map, and the meaning of an index depends on the map in force, so many tests
 * write or read a map and a colour in sequence.
 */
#include "w2d/attributes/color.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

const WT_Color_Map kDefaultMap(WT_Version::kDefault);

// Entry n has n in all three channels, and the cast wraps after 255: entry 300 of a larger map is
// the grey 44, the same as entry 44. Colours given by three channels get an alpha of 255.
WT_Color_Map greyMap(std::size_t size) {
    std::vector<WT_Packed_Color> entries;
    for (std::size_t index = 0; index < size; ++index) {
        const auto grey = static_cast<std::uint8_t>(index);
        entries.emplace_back(grey, grey, grey);
    }
    return WT_Color_Map(entries);
}

TEST(Palettes, HoldTheirColours) {
    const struct {
        int version, index;
        WT_Packed_Color color;
    } cases[] = {
        {38, 9, {166, 202, 240}},   {38, 215, {255, 204, 51}}, {38, 228, {26, 26, 26}},
        {38, 246, {255, 251, 240}}, {37, 9, {220, 220, 220}},  {37, 11, {255, 127, 127}},
        {37, 30, {255, 127, 0}},    {37, 62, {165, 221, 0}},   {37, 140, {0, 191, 255}},
        {37, 249, {114, 57, 71}},   {37, 250, {84, 84, 84}},
    };
    for (const auto& [version, index, color] : cases) {
        // An empty body is enough, because the version in the header selects the palette. Index 9
        // is (220,220,220) at version 37 and (166,202,240) at 38.
        EXPECT_EQ(Reader("", version).rendition().color_map()[index], color)
            << version << ' ' << index;
    }
}

TEST(Color, IsWrittenByValueOrByIndex) {
    expectForms(WT_Color({1, 2, 3, 4}), "\r\n(Color 1,2,3,4)", Bytes{0x03, 1, 2, 3, 4});
    // At version 32 the binary form holds blue before green and red, so 1,2,3,4 is stored as
    // 3,2,1,4.
    expectForms(WT_Color({1, 2, 3, 4}), "\r\n(Color 1,2,3,4)", Bytes{0x03, 3, 2, 1, 4}, 32);
    expectForms(WT_Color(7, kDefaultMap), "\r\nC 7", Bytes{'c', 7});
    // The default map has 256 entries, so 255 is the last index.
    EXPECT_THROW(WT_Color(256, kDefaultMap), WT_Result::Enum);
    EXPECT_THROW(WT_Color(-2, kDefaultMap), WT_Result::Enum);
}

TEST(Color, TakesAnIndexFromTheCurrentMap) {
    expectReads<WT_Color>("(Color 249)", [](const WT_Color& color) {
        EXPECT_EQ(color, WT_Color({255, 0, 0}));
    });
    // Index 256 lies outside the map too, but this short form yields a default colour where the
    // long form below is corrupt.
    expectReads<WT_Color>(
        "C 256", [](const WT_Color& color) { EXPECT_EQ(color.rgba(), WT_Packed_Color()); });
    EXPECT_EQ(resultOfReading("(Color 256)"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading("C -1"), WT_Result::Corrupt_Data);
}

// White shows the difference between the modes. A guess gives 215, whose entry is not exactly
// white, so `Guess_If_Exact` gives -1; a search finds the exact entry at 225. With 254 in red no
// entry matches exactly, and `Nearest` still settles for 225.
TEST(Color, FindsAnIndexAsItsModeAllows) {
    using enum WT_Color_Mapping;
    const struct {
        WT_Packed_Color value;
        WT_Color_Mapping mode;
        int index;
    } cases[] = {
        {{255, 255, 255}, Guess_If_Exact, -1},
        {{255, 255, 255}, Guess, 215},
        {{255, 255, 255}, Nearest_If_Exact, 225},
        {{254, 255, 255}, Nearest_If_Exact, -1},
        {{254, 255, 255}, Nearest, 225},
        {{0, 0, 0}, Guess_If_Exact, 0},
        {{0, 0, 0}, Never, -1},
    };
    for (const auto& [value, mode, index] : cases)
        EXPECT_EQ(index_for(value, mode, kDefaultMap), index);

    // The colour keeps its own value beside the index it found. It is written as 225 while mapping
    // is on, and as 254,255,255 once the option is off.
    const WT_Color nearlyWhite({254, 255, 255}, Nearest);
    EXPECT_EQ(writtenAscii(nearlyWhite), "\r\nC 225");
    Writer writer(Form::Ascii);
    writer.file.options().map_colors_to_index = false;
    EXPECT_OK(nearlyWhite.serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\n(Color 254,255,255,255)");
}

// Both numbers go beyond one byte: 400 entries, and an index of 300.
TEST(Color, ALargeMapAndIndexReadBackFromABinaryStream) {
    const WT_Color_Map map = greyMap(400);
    Writer writer(Form::Binary);
    // The map is merely desired at this point. Serializing the indexed colour brings it into the
    // stream first, as the order of reading below shows.
    writer.file.desired_attribute_state().color_map() = map;
    EXPECT_OK(WT_Color(300, map).serialize(writer.file));

    Reader reader(writer.take());
    EXPECT_EQ(reader.next<WT_Color_Map>(), map);
    EXPECT_EQ(reader.next<WT_Color>(), WT_Color(300, map));
}

// An index is worth writing only if the reader's map has the same colour there. Entry 1 of the
// default map differs from the grey (1,1,1) in force, so the first colour goes out as four
// channels; the second was made from an equal map and goes out as 'c' and 1.
TEST(Color, GivesItsValueWhereTheMapInForceHasAnotherAtItsIndex) {
    Writer writer(Form::Binary);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.color() = WT_Color(1, kDefaultMap);
    desired.color_map() = greyMap(2);
    // The mask names the colour alone, yet the map comes out before it.
    EXPECT_OK(writer.file.sync(RenditionBit::Color));
    desired.color() = WT_Color(1, greyMap(2));
    EXPECT_OK(writer.file.sync(RenditionBit::Color));
    const Bytes body = writer.take();
    const Bytes map = written(greyMap(2), Form::Binary);
    EXPECT_EQ(body, bytes({map, 0x03, kDefaultMap[1].red(), kDefaultMap[1].green(),
                           kDefaultMap[1].blue(), kDefaultMap[1].alpha(), 'c', 1}));

    Reader reader(body);
    reader.next<WT_Color_Map>();
    EXPECT_EQ(reader.next<WT_Color>().rgba(), kDefaultMap[1]);
    EXPECT_EQ(reader.next<WT_Color>().rgba(), greyMap(2)[1]);
}

TEST(ColorMap, HasAnAsciiAndABinaryForm) {
    Bytes entries;
    for (int grey = 0; grey < 5; ++grey) entries = bytes({entries, grey, grey, grey, 255});
    // The text breaks the line after four entries. The binary size of 24 counts what follows it: 2
    // bytes of opcode, 1 of count, 5 times 4 of entries and 1 for the closing brace.
    expectForms(greyMap(5),
                "\r\n(ColorMap 5\r\n\t0,0,0,255 1,1,1,255 2,2,2,255 3,3,3,255\r\n\t4,4,4,255)",
                bytes({"{", le32(24), le16(1), 5, entries, "}"}));
    expectForms(WT_Color_Map(), "\r\n(ColorMap 0)", "(ColorMap 0)");

    const Bytes full = written(kDefaultMap, Form::Binary);
    // A count of 256 does not fit its byte and is stored as 0. The size is 2 + 1 + 1024 + 1 =
    // 1028.
    EXPECT_EQ(Bytes(full.begin(), full.begin() + 8), bytes({"{", le32(1028), le16(1), 0}));
    EXPECT_EQ(Reader(full).next<WT_Color_Map>(), kDefaultMap);

    // The number alone is refused, before any entry is there to read.
    EXPECT_EQ(resultOfReading("(ColorMap 65536 "), WT_Result::Corrupt_Data);
    // The size of 8 is right for one entry, 2 + 1 + 4 + 1, so the wrong closing character is what
    // fails.
    EXPECT_EQ(resultOfReading(bytes({"{", le32(8), le16(1), 1, "rgba)"})), WT_Result::Corrupt_Data);
}

TEST(ColorMap, GivesTheBackgroundBeforeVersion25) {
    for (const int version : {24, 25}) {
        // The empty map comes first because it has no entry to give. At 24 the first entry of the
        // next map becomes the background; at 25 the background stays black.
        Reader reader("(ColorMap 0)(ColorMap 1 5,6,7,8)", version);
        EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
        EXPECT_EQ(reader.rendition().drawing_settings().background().color().rgba(),
                  version == 24 ? WT_Packed_Color(5, 6, 7, 8) : WT_Packed_Color(0, 0, 0));
    }
}

TEST(Background, IsWrittenOnlyBeforeVersion600) {
    const WT_Background indexed(WT_Color(3, kDefaultMap));
    expectForms(indexed, "\r\n(Background 3)", "(Background 3)", 599);
    expectForms(WT_Background(WT_Color({1, 2, 3})), "\r\n(Background 1,2,3,255)",
                "(Background 1,2,3,255)", 55);
    // Serializing still succeeds at 600 and simply adds no bytes.
    EXPECT_EQ(writtenAscii(indexed, 600), "");
}

TEST(ContrastColor, TakesNoIndex) {
    // The size of 7 is 2 bytes of opcode, 4 channels and the closing brace.
    expectForms(WT_Contrast_Color({1, 2, 3, 4}), "\r\n(ContrastColor 1,2,3,4)",
                bytes({"{", le32(7), le16(0x0182), 1, 2, 3, 4, "}"}));
    EXPECT_EQ(resultOfReading("(ContrastColor 3)"), WT_Result::Corrupt_Data);
}

}  // namespace
