#include <string>
#include <vector>

#include "support/w2d_streams.h"
#include "w2d/w2d.h"

namespace {

using namespace support;
using Serials = std::vector<std::int32_t>;
using Colors = std::vector<WT_Packed_Color>;

const Colors kTwoColors{{1, 2, 3, 255}, {9, 9, 9, 255}};
const WT_Point32 kTriangle[] = {{0, 0}, {9, 0}, {9, 9}};

/// The serials that an object read holds: its own, and that of the colour map or region inside it.
Serials serialsOf(const WT_Object& object) {
    using ID = WT_Object::ID;
    switch (object.object_id()) {
        case ID::Layer: return {static_cast<const WT_Layer&>(object).serial()};
        case ID::Object_Node: return {static_cast<const WT_Object_Node&>(object).serial()};
        case ID::URL: return {static_cast<const WT_URL&>(object).serial()};
        case ID::Attribute_URL: return {static_cast<const WT_Attribute_URL&>(object).serial()};
        case ID::Color_Map: return {static_cast<const WT_Color_Map&>(object).serial()};
        case ID::Contour_Set: return {static_cast<const WT_Contour_Set&>(object).serial()};
        case ID::Embed: return {static_cast<const WT_Embed&>(object).serial()};
        case ID::Pen_Pattern: {
            const auto& map = static_cast<const WT_Pen_Pattern&>(object).color_map();
            return map ? Serials{map->serial()} : Serials{};
        }
        case ID::Image: {
            const WT_Color_Map* map = static_cast<const WT_Image&>(object).color_map();
            return map ? Serials{map->serial()} : Serials{};
        }
        case ID::Viewport: {
            const auto& viewport = static_cast<const WT_Viewport&>(object);
            Serials serials{viewport.serial()};
            if (viewport.contours()) serials.push_back(viewport.contours()->serial());
            return serials;
        }
        default: return {};
    }
}

Bytes writtenBinary(const WT_Object& object) {
    return written(object, Form::Binary);
}

WT_Image mappedPixel() {
    return WT_Image(WT_Image_Contents{WT_Image_Format::Mapped,
                                      1,
                                      1,
                                      {0, 0},
                                      {9, 9},
                                      7,
                                      WT_Color_Map(kTwoColors),
                                      {0x10, 0x20, 0x30, 0x40}});
}

TEST(Serials, AreTakenByTheObjectsReadAsTheyComeSoThatALaterLayerHasTheNextNumber) {
    const WT_Pen_Pattern pen(7, 0, WT_Color_Map(kTwoColors));
    const struct {
        const char* what;
        Piece body;
        Serials serials;  // the layer's last
        int version = WT_Version::kDefault;
    } cases[] = {
        {"layer named", "(Layer 3 a)", {1, 2}},
        {"layer by number", bytes({0xAC, 3}), {1, 2}},
        {"node named", "(Node 5 n)", {-1, 1}},
        {"nodes by number", bytes({'N', le32(5), 0x0E, 'n', le16(2)}), {-1, -1, -1, 1}},
        // The end of groups makes node 0, and each group of a new name a node of its own.
        {"groups", "(GroupEnd)(GroupBegin g)(GroupBegin g)(GroupEnd)(GroupBegin h)", {4}, 55},
        {"links", "(URL (1 'a' 'b'))(URL 1)", {1, 2, 3}},
        {"link before 00.37", "(URL 'a')", {1, 2}, 36},
        {"attribute links", "(AttributeURL (1 'a' 'b'))", {1, 2}},
        // A colour map takes one when its read begins and one when it knows its size.
        {"colour map", "(ColorMap 2 1,2,3,255 9,9,9,255)", {2, 3}},
        {"binary colour map",
         bytes({'{', le32(12), le16(1), 2, 1, 2, 3, 255, 9, 9, 9, 255, '}'}),
         {2, 3}},
        {"pen pattern", writtenAscii(pen), {2, 3}},
        {"binary pen pattern", writtenBinary(pen), {1, 2}},
        {"image", writtenAscii(mappedPixel()), {2, 3}},
        {"binary image", writtenBinary(mappedPixel()), {1, 2}},
        {"viewport", "(Viewport A (Contour 1 3 0,0 9,0 9,9))(Viewport)", {1, -1, 2, 3}},
        {"viewport before 00.42", "(Viewport A 3 0,0 9,0 9,9)", {1, 2, 3}, 41},
        {"embed", "(Embed 'image/png;' '' '' '')", {3, 4}},
        {"contour set", "(Contour 1 3 0,0 9,0 9,9)", {-1, 1}},
        {"binary contour set", writtenBinary(WT_Contour_Set(kTriangle)), {-1, 1}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Reader reader(bytes({each.body, "(Layer 9 z)"}), each.version);
        Serials serials;
        while (reader.process() == WT_Result::Ok) {
            for (const std::int32_t serial : serialsOf(*reader.file.current_object())) {
                serials.push_back(serial);
            }
        }
        EXPECT_EQ(serials, each.serials);
        ASSERT_FALSE(serials.empty());
        EXPECT_EQ(reader.file.next_serial(), serials.back() + 1);
        EXPECT_EQ(reader.rendition().layer().serial(), serials.back());
    }
}

TEST(Serials, AreTakenAgainEachTimeAReadGoesOn) {
    for (const char* body : {"(Layer 3 a)", "(URL (1 'a' 'b'))", "(ColorMap 1 1,2,3,255)",
                             "(Viewport A (Contour 1 3 0,0 9,0 9,9))"}) {
        SCOPED_TRACE(body);
        Reader reader(bytes({body, "(Layer 9 z)"}), WT_Version::kDefault, Pace::Trickle);
        ASSERT_OK(reader.process());
        const std::int32_t first = serialsOf(*reader.file.current_object()).at(0);
        EXPECT_GT(first, 2);
        const std::int32_t later = reader.next<WT_Layer>().serial();
        EXPECT_GT(later, first + 1);
        EXPECT_EQ(reader.file.next_serial(), later + 1);
    }
}

TEST(Serials, AreNotTakenByAnObjectPassedOver) {
    const WT_Pen_Pattern pen(7, 0, WT_Color_Map(kTwoColors));
    const struct {
        Piece body;
        std::int32_t next;
        int version = WT_Version::kDefault;
    } cases[] = {
        {"(Layer 3 a)", 1},
        {bytes({0xAC, 3}), 1},
        {"(URL (1 'a' 'b'))", 1},
        {"(AttributeURL (1 'a' 'b'))", 1},
        {"(ColorMap 2 1,2,3,255 9,9,9,255)", 1},
        {bytes({'{', le32(12), le16(1), 2, 1, 2, 3, 255, 9, 9, 9, 255, '}'}), 1},
        {writtenAscii(pen), 1},
        {writtenBinary(pen), 1},
        {"(Embed 'image/png;' '' '' '')", 1},
        // A viewport is passed over by reading it.
        {"(Viewport A 3 0,0 9,0 9,9)", 3, 41},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(asText(each.body.run));
        Reader reader(bytes({each.body, "(Layer 9 z)"}), each.version);
        ASSERT_OK(reader.file.get_next_object());
        ASSERT_OK(reader.file.get_next_object());
        ASSERT_OK(reader.process());
        const auto& layer = static_cast<const WT_Layer&>(*reader.file.current_object());
        EXPECT_EQ(layer.layer_name().ascii(), "z");
        EXPECT_EQ(layer.serial(), each.next);
    }
}

TEST(Serials, AreTakenByWhatACallerBuildsForAFileAndByTheColourMapThatASyncSets) {
    Writer writer(Form::Ascii);
    WT_Stream_File& file = writer.file;
    const WT_Layer layer(file, 3, u"a");
    const WT_Object_Node named(file, 4, u"n");
    const WT_Object_Node unnamed(file, 5);
    const WT_Contour_Set region(file, kTriangle);
    WT_Color_Map map(WT_Version::kDefault);
    EXPECT_EQ(map.serial(), WT_Color_Map::kUnnumbered);
    map.set(kTwoColors, file);

    EXPECT_EQ((Serials{layer.serial(), named.serial(), unnamed.serial(), region.serial(),
                       map.serial(), WT_Contour_Set(region).serial()}),
              (Serials{1, 2, 3, 4, 5, 4}));

    file.desired_attribute_state().color_map() = map;
    ASSERT_OK(file.sync(RenditionBit::Color_Map));
    const WT_Color_Map& current = file.current_attribute_state().color_map();
    EXPECT_EQ(current.serial(), 6);
    EXPECT_TRUE(current == map);
    // Equal already: nothing to set.
    ASSERT_OK(map.sync(file));
    EXPECT_EQ(file.next_serial(), 7);

    map.clear();
    EXPECT_EQ(map.serial(), WT_Color_Map::kCleared);
    EXPECT_EQ(WT_Color_Map().serial(), WT_Color_Map::kCleared);
    EXPECT_EQ((Serials{WT_Layer().serial(), WT_Object_Node().serial(), WT_URL().serial(),
                       WT_Contour_Set(kTriangle).serial(), WT_Color_Map(kTwoColors).serial()}),
              (Serials(5, -1)));
}

TEST(Serials, NeverStandForEqualValues) {
    // Two files hand out the same numbers, and unnumbered objects all share -1.
    WT_Stream_File one;
    WT_Stream_File other;
    WT_Color_Map first;
    WT_Color_Map second;
    first.set(kTwoColors, one);
    second.set(Colors{kTwoColors[1], kTwoColors[0]}, other);
    ASSERT_EQ(first.serial(), second.serial());
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(WT_Color_Map(WT_Version::kCubePalette) ==
                 WT_Color_Map(WT_Version::kCubePalette - 1));

    const WT_Point32 square[] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
    const WT_Contour_Set triangle(one, kTriangle);
    ASSERT_EQ(triangle.serial(), WT_Contour_Set(other, square).serial());
    EXPECT_FALSE(triangle == WT_Contour_Set(other, square));
    EXPECT_FALSE(WT_Contour_Set(kTriangle) == WT_Contour_Set(square));

    WT_URL link;
    WT_URL elsewhere;
    link.url_list().add(WT_URL_Item(1, "a"));
    elsewhere.url_list().add(WT_URL_Item(1, "b"));
    ASSERT_EQ(link.serial(), elsewhere.serial());
    EXPECT_FALSE(link == elsewhere);
}

}  // namespace
