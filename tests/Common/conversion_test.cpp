/*
 * Loads small drawings written inline and checks what the conversion makes of them. Most tests
 * compare the listing of the objects, one line each, which starts with the layer and ends with the
 * style and a link if there is one. Where the listing does not show a value, such as a font or a
 * brush, the test loads into a `Drawing` and looks at the object itself. The image tests also
 * paint the page and make the decoder fail.
 */
#include "support/filter_test.h"
#include "support/jpeg.h"
#include "vector/links.h"

namespace {

using namespace support;
using Conversion = FilterTest;

Bytes jpegImage(const Bytes& data) {
    // The first number is the length of what follows it: three 16-bit and six 32-bit fields and
    // the closing brace make 6 + 24 + 1 = 31 bytes, plus the data.
    return bytes({"{", le32(31 + std::ssize(data)), le16(8), le16(32), le16(32), le32(100),
                  le32(200), le32(200), le32(200), le32(1), le32(std::ssize(data)), data, "}"});
}

// Angles count 65,536 to a turn, so 16384 is 90 degrees. An end below its start passes through 0:
// from 49152 to 8192 is 270 to 45, a sweep of 135. The pair 65517 and 65518 marks where an almost
// full arc becomes a circle. An ellipse of equal radii turns into an arc, with its rotation added
// to the start. Each point of a strip after the second closes one triangle with the two before it,
// so two points give none.
TEST_F(Conversion, MakesAnObjectOfEachDrawable) {
    const struct {
        const char* body;
        Lines objects;
    } cases[] = {
        {"P 1 5,6", {"point #000000 5,6 style=0"}},
        {"(Color 1,2,3,255) L 5,6 7,8", {"line #010203 5,6 7,8 style=0"}},
        {"P 3 1,2 3,4 5,6", {"polyline #000000 1,2 3,4 5,6 style=0"}},
        {"F P 3 1,2 3,4 5,1 P 1 9,9", {"polygon #000000 1,2 3,4 5,1 style=0"}},
        {"T 4 0,0 9,0 0,9 9,9 T 2 1,1 2,2",
         {"polygon #000000 0,0 9,0 0,9 style=0", "polygon #000000 9,0 0,9 9,9 style=0"}},
        {"R 500,400 30", {"circle #000000 500,400 radius=30 style=0"}},
        {"(Circle 500,400 30 0,65518)", {"circle #000000 500,400 radius=30 style=0"}},
        {"(Circle 500,400 30 0,65517)",
         {"arc #000000 500,400 radius=30 start=0 sweep=359.89563 style=0"}},
        {"(Circle 500,400 30 49152,8192)",
         {"arc #000000 500,400 radius=30 start=270 sweep=135 style=0"}},
        {"F (Circle 500,400 30 0,16384)",
         {"chord #000000 500,400 radius=30 start=0 sweep=90 style=0"}},
        {"(Ellipse 500,400 20,20 0,16384 8192)",
         {"arc #000000 500,400 radius=20 start=45 sweep=90 style=0"}},
        {"F (Ellipse 500,400 20,20 49152,8192 8192)",
         {"chord #000000 500,400 radius=20 start=315 sweep=135 style=0"}},
        {"(Ellipse 500,400 30,20 0,0 8192)",
         {"ellipse #000000 500,400 major=30 minor=20 rotation=45 style=0"}},
        {"F (Ellipse 500,400 30,20 0,0 8192)",
         {"ellipse #000000 500,400 major=30 minor=20 rotation=45 style=0"}},
        {"F (Ellipse 500,400 30,20 0,16384 8192)",
         {"elliptic-arc #000000 500,400 major=30 minor=20 start=0 sweep=90 rotation=45 style=0"}},
        {"v L 1,1 2,2 R 5,5 1 T 3 0,0 1,0 0,1 (Text 5,5 a) F P 3 0,0 1,0 0,1", {}},
        {"(Contour 1 3 0,0 1,0 0,1) (Viewport)", {}},
    };
    for (const auto& [body, objects] : cases) EXPECT_EQ(objectsOf(body), objects) << body;
}

// The byte 0x80 must come out as the euro sign, as in Windows-1252, not as the control character
// of ISO 8859-1. With bounds, the direction from the first corner to the second gives the
// rotation: from 500,500 to 500,520 is 90 degrees, to 500,480 is 270. Flags 8192 makes a font
// rotation of 45 degrees count as 0.
TEST_F(Conversion, TakesTextWithItsFont) {
    const struct {
        const char* font;
        const char* text;
        const char* object;
    } cases[] = {
        {"", "'5 \x80'", "rotation=0 style=0 height=40 text=5 \u20AC"},
        {"(Widthscale 512)", "\"4E2D\"", "rotation=0 style=0 height=20 text=\u4E2D"},
        {"(Rotation 8192)", "a", "rotation=45 style=0 height=40 text=a"},
        {"(Rotation 8192)(Flags 8192)", "a", "rotation=0 style=0 height=40 text=a"},
        {"", "a (Bounds 500,500 500,520 480,520 480,500)", "rotation=90 style=0 height=40 text=a"},
        {"", "a (Bounds 500,500 500,480 520,480 520,500)", "rotation=270 style=0 height=40 text=a"},
    };
    for (const auto& [font, text, object] : cases) {
        // The extra options go inside the parentheses of the font, after its height; the text that
        // follows closes them.
        EXPECT_EQ(objectsOf(bytes({"(Font (Height 40)", font, ")(Text 500,500 ", text, ")"})),
                  Lines{std::string("text #000000 500,500 ") + object});
    }

    Drawing drawing;
    ASSERT_EQ(
        load(onPaper("(Font (Name Courier)(Style bold italic)(Charset 2))(Text 0,0 a)"), drawing),
        HostResult::Success);
    const VectorFont font = GotData(drawing, drawing.objects().at(0))->text.font;
    EXPECT_EQ(std::u16string(font.faceName), u"Courier");
    // Bold is the weight 700. Underline was not asked for and must stay 0.
    EXPECT_EQ((std::vector<int>{font.weight, font.italic, font.underline, font.characterSet}),
              (std::vector{700, 1, 0, 2}));
}

TEST_F(Conversion, MapsLinePatternsToPenStyles) {
    const std::pair<const char*, char> cases[] = {
        {"Solid", '0'},      {"Dashed", '1'},        {"Long_Dash_Short_Dash", '1'},
        {"Sparse_Dot", '2'}, {"Long_Dash_Dot", '3'}, {"Long_Dash_Dot_Dot", '4'},
        {"ISO_Dash", '0'}};
    for (const auto& [pattern, style] : cases) {
        // The style is the last character of the line, which holds as long as it has one digit and
        // the object has no link.
        EXPECT_EQ(objectsOf(bytes({"(LinePattern ", pattern, ") L 1,1 2,2"})).at(0).back(), style)
            << pattern;
    }
}

// A red fill on a red background comes out as green and blue together. The second fill is black,
// which differs from the background, and is kept.
TEST_F(Conversion, AFillNeverHasTheColourOfTheBackground) {
    Drawing drawing;
    ASSERT_EQ(
        load(onPaper("(Background 255,0,0,255)(Color 255,0,0,255) F R 5,5 5 C 0 R 5,5 5"), drawing),
        HostResult::Success);
    EXPECT_EQ(drawing.background, kRed);
    EXPECT_EQ(+GotData(drawing, drawing.objects().at(0))->circle.brush.color, kGreen | kBlue);
    EXPECT_EQ(+GotData(drawing, drawing.objects().at(1))->circle.brush.color, kBlack);
}

// Of several addresses in one list the last is in force, an empty list ends it, and a bare number
// brings back one given before. Of the two triangles from one strip, the second alone has the
// link. An address of 260 characters is kept, while one of 261 gives no link.
TEST_F(Conversion, LinksObjectsToTheLastAddressInForce) {
    const std::string longest(260, 'x');
    const Lines objects = objectsOf(
        "(URL (0 a A)(1 b '')) P 1 1,1 T 4 0,0 1,0 0,1 1,1 (URL) P 1 1,1 (URL 0) P 1 1,1 (URL (2 " +
        longest + " '')) P 1 1,1 (URL (3 y" + longest + " '')) P 1 1,1");
    Lines links;
    for (const std::string& object : objects)
        links.push_back(object.substr(object.find("style=0") + 7));
    EXPECT_EQ(links, (Lines{" link=b", "", " link=b", "", " link=a", " link=" + longest, ""}));

    Drawing drawing;
    ASSERT_EQ(load(onPaper("(URL (0 a Name)) P 1 1,1 (URL (1 b '')) P 1 1,1"), drawing),
              HostResult::Success);
    std::vector<std::u16string> texts;
    for (const ObjectHandle& object : drawing.objects()) {
        const WideChar* target = nullptr;
        const WideChar* text = nullptr;
        succeed(vkGetObjectLink(&drawing, &object, &target, &text));
        texts.emplace_back(text);
    }
    // An address without a name shows itself as the text.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Name", u"b"}));
}

TEST_F(Conversion, PutsEveryObjectOnTheLayerInForce) {
    const auto layersOf = [&](const Piece& body, int count) {
        Drawing drawing;
        EXPECT_EQ(load(onPaper(body), drawing), HostResult::Success);
        EXPECT_EQ(vkLayerCount(&drawing), count);
        std::string names;
        for (const std::string& line : listingOf(drawing))
            names += line.substr(0, line.find(' ') + 1);
        // Drops the background's line from the names. `sizeof` counts the terminating NUL, which
        // makes up for the space after the word.
        return names.substr(sizeof "background");
    };
    EXPECT_EQ(layersOf("(Layer 1 A) P 1 1,1", 1), "A ");
    // An object drawn before the first layer goes on one named `Layer`, which adds to the count.
    EXPECT_EQ(layersOf("P 1 1,1 (Layer 1 A) P 1 1,1", 2), "Layer A ");
    // 65537 would be 1 if cut to 16 bits, and the second point would land on `A`.
    EXPECT_EQ(layersOf("(Layer 1 A)(Layer 2 B)(Layer 1 ) P 1 1,1 (Layer 65537 C) P 1 1,1", 3),
              "A C ");
    // Layers 1 and 3 have the same name and become one, so the count is 2.
    EXPECT_EQ(layersOf("(Layer 1 A)(Layer 2 B)(Layer 3 A) P 1 1,1 (Layer 2 )(Layer 3 ) P 1 1,1", 2),
              "A A ");
    EXPECT_EQ(layersOf(bytes({"(Layer 1 A)(Layer 2 B)", jpegImage(fourColorJpeg())}), 2), "B ");
    // A name of 70 characters is cut to 63.
    EXPECT_EQ(layersOf("(Layer 1 " + std::string(70, 'n') + ") P 1 1,1", 1),
              std::string(63, 'n') + " ");
}

TEST_F(Conversion, AnImageIsFittedAndPaintedWithTheRest) {
    EXPECT_EQ(listed(onPaper(jpegImage(fourColorJpeg()))).at(1),
              "Layer image #000000 0,0 1000,1000");

    Picture picture;
    ASSERT_EQ(load(rasterCall(picture, 40, 40)), HostResult::Success);
    // Both points lie well inside a quarter of the picture, away from the edges where colours mix.
    // The comparison is loose because JPEG does not keep colours exactly.
    EXPECT_TRUE(looksLike(picture.at(10, 10), kRed));
    EXPECT_TRUE(looksLike(picture.at(10, 30), kBlue));
}

TEST_F(Conversion, AnImageIsUnusableWithoutADecoder) {
    setInput(onPaper(jpegImage(fourColorJpeg())));
    InfoCall call = infoCall();
    // The image is all that the page holds, so without a decoder nothing is left to show.
    call.decodeImage = nullptr;
    EXPECT_EQ(info(call), HostResult::NotDwf);
}

TEST_F(Conversion, ADecodersFailureIsTheResultEvenAfterGeometry) {
    // The line before the image is valid, yet it must not turn the failure into a partial success.
    EXPECT_EQ(load(onPaper(bytes({"L 0,0 1,1 ", jpegImage(bytes({"no image"}))}))),
              HostResult::UnknownImageFormat);
}

}  // namespace
