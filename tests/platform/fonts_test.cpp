#include "platform/fonts.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "support/hung_underline_face.h"

namespace platform {
namespace {

using support::HungUnderlineFace;

// The fonts are listed at the first text measured, so the face is among them before any test.
const HungUnderlineFace hungUnderline;

// A request that yields no measurement makes value() throw, which fails the calling test.
std::int64_t widthOf(const FontRequest& request, std::u16string_view text) {
    return measureText(request, text).value().width;
}

// Advances add up: 1479 for H and 455 for i make 1934. Empty text is still a valid measurement, of
// width 0.
TEST(Fonts, MeasuresInFontUnits) {
    const TextExtent extent = measureText({u"Arial"}, u"Hi").value();
    EXPECT_EQ(extent.width, 1479 + 455);
    EXPECT_EQ(extent.height, 1854 + 434);
    EXPECT_EQ(extent.unitsPerEm, 2048);
    EXPECT_EQ(widthOf({u"Arial"}, u""), 0);
}

// The width of c tells which face was chosen. Case and spacing of a name do not matter, and a
// known name wins over the pitch and family: 0x12 leaves Liberation Mono at 1229, but sends an
// unknown name to 909, the width of Times New Roman.
TEST(Fonts, ChoosesTheFaceByNameThenByPitchAndFamily) {
    const struct {
        FontRequest request;
        std::int64_t widthOfC;
    } cases[] = {
        {{u"ARIAL"}, 1024},
        {{u"Arial", true}, 1139},
        {{u"times newroman"}, 909},
        {{u"Liberation Mono", false, false, 0x12}, 1229},
        {{u"No Such Face"}, 1024},
        {{u"No Such Face", false, false, 0x12}, 909},
        {{u"", false, false, 0x01}, 1229},
    };
    for (const auto& [request, width] : cases) EXPECT_EQ(widthOf(request, u"c"), width);
    EXPECT_NE(widthOf({u"Times", false, true}, u"f"), widthOf({u"Times"}, u"f"));
}

TEST(Fonts, GivesWayToAFaceWithTheLettersOfTheCharacterSet) {
    constexpr std::uint8_t kHebrew = 177, kGreek = 161, kSymbol = 2;
    // Measured, not written down, since an absent DejaVu Sans falls back like any unknown name and
    // then gives the same width.
    const std::int64_t dejaVu = widthOf({u"DejaVu Sans"}, u"c");
    if (dejaVu == widthOf({u"No Such Face"}, u"c")) GTEST_SKIP() << "DejaVu Sans is not installed";

    // Of the two, only DejaVu Sans has Hebrew letters.
    const struct {
        FontRequest request;
        std::int64_t widthOfC;
    } cases[] = {
        {{.face = u"Arial", .charset = kHebrew}, dejaVu},
        {{.face = u"No Such Face", .charset = kHebrew}, dejaVu},
        {{.face = u"DejaVu Sans", .charset = kHebrew}, dejaVu},
        {{.face = u"Arial", .bold = true, .charset = kHebrew},
         widthOf({.face = u"DejaVu Sans", .bold = true}, u"c")},
        {{.face = u"Arial", .charset = kGreek}, 1024},
        {{.face = u"Arial", .charset = kSymbol}, 1024},
    };
    // The braces turn the character set into an int, so that a failure prints a number and not a
    // character.
    for (const auto& [request, width] : cases) {
        EXPECT_EQ(widthOf(request, u"c"), width) << int{request.charset} << request.bold;
    }
}

TEST(Fonts, ReachesDownToAnUnderlineThatHangsBelowTheDescent) {
    if (const auto& why = hungUnderline.missing()) GTEST_SKIP() << *why;
    const auto& [ascent, descent, depth, unitsPerEm] = hungUnderline.metrics();
    // Without this the underlined row would expect no more height than the plain one and prove
    // nothing.
    ASSERT_GT(depth, descent);

    // The original's underline lies within its descent.
    const struct {
        std::u16string_view face;
        bool underline;
        std::int32_t height;
    } cases[] = {
        {HungUnderlineFace::kFamily, false, ascent + descent},
        {HungUnderlineFace::kFamily, true, ascent + depth},
        {u"DejaVu Sans", true, ascent + descent},
    };
    for (const auto& [face, underline, height] : cases) {
        const TextExtent extent = measureText({.face = face, .underline = underline}, u"x").value();
        EXPECT_EQ(extent.height, height) << underline;
        EXPECT_EQ(extent.unitsPerEm, unitsPerEm);
    }
}

// The height is the ascent plus the greater of descent and underline depth, in font units: (0.8 +
// 0.3) * 1000 = 1100, while a depth of 0.1 stays within the descent of 0.2 and leaves 1000.
TEST(Fonts, MakesRoomForAnUnderlineOnlyWhereItHangsBelowTheDescent) {
    const struct {
        double underlineDepth;
        bool underline;
        std::int32_t height;
    } cases[] = {
        {0.3, false, 1000},
        {0.3, true, 1100},
        {0.1, true, 1000},
    };
    for (const auto& [depth, underline, height] : cases) {
        const TextLine line = {.glyphs = {},
                               .width = 0.5,
                               .ascent = 0.8,
                               .descent = 0.2,
                               .underlineDepth = depth,
                               .unitsPerEm = 1000};
        const TextExtent extent = extentOf(line, underline);
        EXPECT_EQ(extent.height, height) << depth << underline;
        EXPECT_EQ(extent.width, 500);
    }
}

TEST(Fonts, GivesClosedOutlinesInEms) {
    // Four UTF-16 units give three glyphs, as the last character is a surrogate pair. The space
    // has a glyph without steps.
    const TextLine line = layOutText({u"Arial"}, u"O \U0010FFFD").value();
    ASSERT_EQ(line.glyphs.size(), 3U);
    EXPECT_TRUE(line.glyphs[1]->steps.empty());

    const Glyph& letter = *line.glyphs[0];
    // One move starts each contour, and an O has two, outer and inner.
    EXPECT_EQ(std::ranges::count(letter.steps, Glyph::Step::Move), 2);
    const auto curves = std::ranges::count(letter.steps, Glyph::Step::Curve);
    // A curve takes three points and every other step one, hence two extra per curve.
    EXPECT_EQ(std::ssize(letter.points), std::ssize(letter.steps) + 2 * curves);
    EXPECT_NEAR(letter.low.y, 0, 0.02);
    EXPECT_NEAR(letter.high.y, 0.71, 0.03);
}

TEST(Fonts, ThreadsAgreeWhileTheCacheOverflows) {
    std::u16string text;
    // Starts at 1 to leave out NUL and ends far below the surrogates, so each of the 5999 units is
    // a character of its own.
    for (char16_t unit = 1; unit < 6000; ++unit) text += unit;
    const auto measure = [&] { return widthOf({u"Arial"}, text); };

    // The async policy forces a second thread; the default could defer the work until get() and
    // nothing would run at once.
    auto other = std::async(std::launch::async, measure);
    const std::int64_t width = measure();
    EXPECT_EQ(other.get(), width);
}

TEST(Fonts, LeavesTheProcessAsItWas) {
    std::srand(7);
    const int next = std::rand();
    // Seeding again rewinds the sequence, so the later rand() gives `next` only if measuring
    // neither drew a number nor reseeded.
    std::srand(7);
    // Copied into a string, because a later setlocale call may overwrite what the returned pointer
    // refers to.
    const std::string locale = std::setlocale(LC_ALL, nullptr);

    testing::internal::CaptureStderr();
    widthOf({u"Unknown"}, u"text");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
}

}  // namespace
}  // namespace platform
