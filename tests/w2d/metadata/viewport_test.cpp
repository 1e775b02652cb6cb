#include "w2d/metadata/viewport.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

const WT_Point32 kPoints[] = {{0, 0}, {9, 0}, {0, 9}, {1, 1}, {2, 2}};
const WT_Viewport kTwoContours("Plan", WT_Contour_Set(std::array{3, 2}, kPoints));

TEST(Viewport, IsAlwaysWrittenInAscii) {
    const char* contours = "\r\n(Viewport Plan \r\n   (Contour 2 3 2 0,0 9,0 0,9 1,1 2,2) )";
    expectForms(kTwoContours, contours, contours, 42);
    expectForms(WT_Viewport(), "\r\n(Viewport)", "\r\n(Viewport)");
    EXPECT_EQ(writtenAscii(WT_Viewport("Plan", {})), "\r\n(Viewport)");

    const char* points = "\r\n(Viewport Plan\r\n     3 0,0 9,0 0,9)";
    EXPECT_EQ(writtenAscii(kTwoContours, 41), points);
    expectForms(WT_Viewport("Plan", WT_Contour_Set(std::span(kPoints, 3))), points, points, 41);
}

TEST(Viewport, PassesOverUnknownOptionsAndWantsAContourSet) {
    const Bytes body =
        bytes({"(Viewport A ", 0x0B, 1, 1, le16(3), le16(4),
               " (Clip (x)) bare (Units m ((2 0 0 0)(0 1 0 0)(0 0 1 0)(0 0 0 1))))"});
    expectReads<WT_Viewport>(body, [](const WT_Viewport& viewport) {
        EXPECT_EQ(viewport.contours()->points().front(), (WT_Point32{3, 4}));
        EXPECT_EQ(viewport.units().units().units_transform()(0, 0), 2);
    });
    expectReads<WT_Viewport>("(Viewport A)", [](const WT_Viewport& viewport) {
        EXPECT_EQ(viewport.contours(), nullptr);
    });
    EXPECT_EQ(resultOfReading("(Viewport A P 1 0,0)"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading("(Viewport A 0)", 41), WT_Result::Corrupt_Data);
}

TEST(Viewport, UnitsAreWrittenWhenTheyChangeAndStayInForce) {
    WT_Viewport metres = kTwoContours;
    metres.set_units(WT_Units("m"));
    WT_Viewport other("Other", *kTwoContours.contours());
    other.set_units(WT_Units("m"));

    Writer writer(Form::Binary);
    const auto synced = [&](const WT_Viewport& viewport) {
        EXPECT_OK(viewport.sync(writer.file));
        return writer.takeText();
    };
    const std::string first = synced(metres);
    EXPECT_NE(first.find(") \r\n     (Units m "), std::string::npos);
    EXPECT_EQ(synced(metres), "");
    const std::string second = synced(other);
    EXPECT_EQ(second.find("(Units"), std::string::npos);
    EXPECT_NE(synced(kTwoContours).find("(Units '' "), std::string::npos);
    EXPECT_NE(synced(other).find("(Units m "), std::string::npos);
    EXPECT_TRUE(writer.file.options().binary_output);

    Reader reader(first + second);
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(reader.rendition().viewport(), other);
}

}  // namespace
