/*
 * Exercises painting by rendering small drawings and checking single pixels or counting colors. A
 * drawing is scaled to fit its extents into the bitmap, so expected positions follow from the
 * extents and the bitmap's size. Tests that need fixed coordinates use Sheet, which pins that
 * scale, while others pick sizes that give a whole number of pixels per unit.
 */
#include <cmath>
#include <future>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "support/drawing.h"
#include "support/jpeg.h"

namespace {

using namespace support;

/// A drawing whose unit is one pixel of a picture 101 by 101: (x, y) is pixel (x, 100 - y).
struct Sheet : Drawing {
    Sheet() : Drawing(u"Layer") {
        // The line has no visible pen but still counts for the extents, which fixes the scale.
        // Whatever a test adds must stay within 0 to 100, or the scale changes.
        add(ObjectKind::Polyline, {at(0, 0), at(100, 100)}, pen(kBlack, 1, PenStyle::None));
    }
    Bitmap picture() { return paint(101, 101); }
};

TEST(Painting, FitsTheExtentsIntoTheMiddleWithYUp) {
    Drawing drawing(u"Layer");
    vkSetBackground(&drawing, kBlue);
    drawing.add(ObjectKind::Polyline, {at(-7, 1), at(-7, 3), at(-5, 3)}, pen(kRed, 0));

    // The extents are 2 by 2 units, so 20 steps of height give 10 pixels per unit, and the 21
    // columns used start at 10 to be centered. Two strokes of 21 pixels share a corner, hence 41
    // red ones.
    const Bitmap picture = drawing.paint(41, 21);
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(picture.at(10, i), kRed);
        EXPECT_EQ(picture.at(10 + i, 0), kRed);
    }
    EXPECT_EQ(picture.count(kBlue), 41 * 21 - 41);
}

// Extents without size give no scale; the point goes to the middle of the 81 pixels.
TEST(Painting, ShowsADrawingThatIsOnePoint) {
    Drawing drawing(u"Layer");
    drawing.add(ObjectKind::Polyline, {at(3, 3)});
    const Bitmap picture = drawing.paint(9, 9);
    EXPECT_EQ(picture.at(4, 4), kBlack);
    EXPECT_EQ(picture.count(kWhite), 80);
}

TEST(Painting, ScalesWidePensAndDashesStyledOnes) {
    // The picture has 3 pixels per unit, so a pen of 3 is 9 thick, but pens of 0 and 1 stay one
    // pixel thin. The largest pen fills all 21 rows.
    const struct {
        VectorPen stroke;
        int thickness, dashes;
    } cases[] = {
        {pen(kRed, 0), 1, 1},
        {pen(kRed, 1), 1, 1},
        {pen(kRed, 3), 9, 1},
        {pen(kRed, INT32_MAX), 21, 1},
        {pen(kRed, 1, PenStyle::Dash), 1, 26},
        {pen(kRed, 1, PenStyle::Dot), 1, 75},
        {pen(kRed, 1, PenStyle::DashDot), 1, 40},
        {pen(kRed, 1, PenStyle::DashDotDot), 1, 47},
        {pen(kRed, 3, PenStyle::Dash), 9, 3},
        {pen(kRed, 1, PenStyle::None), 0, 0},
    };
    for (const auto& [stroke, thickness, dashes] : cases) {
        Points line;
        // With a vertex at every unit, a dash pattern that began anew at each one would not give
        // these counts.
        for (int x = 0; x <= 100; ++x) line.push_back(at(x, 0));
        Drawing drawing(u"Layer");
        drawing.add(ObjectKind::Polyline, line, stroke);
        const Bitmap picture = drawing.paint(301, 21);

        int across = 0;
        for (int y = 0; y < 21; ++y) across += picture.at(1, y) == kRed;
        // A run starts where red follows another color; the first pixel has no predecessor and is
        // counted here.
        int runs = picture.at(0, 10) == kRed;
        for (int x = 1; x <= 300; ++x)
            runs += picture.at(x, 10) == kRed && picture.at(x - 1, 10) != kRed;
        EXPECT_EQ(across, thickness);
        EXPECT_NEAR(runs, dashes, dashes > 3 ? 1 : 0);
    }
}

TEST(Painting, FollowsArcsAndRotations) {
    Sheet sheet;
    sheet.addArc(at(20, 80), 15, 0, 120);
    sheet.rotate(sheet.addEllipse(at(60, 40), 30 * std::numbers::sqrt2, 5), 45, at(60, 40));
    const Bitmap picture = sheet.picture();
    // Angles run counterclockwise: the arc's top (20, 95) is pixel (20, 5), while its bottom and
    // left side lie outside the sweep. The turned ellipse reaches (90, 70), which is pixel (90,
    // 30), and is not filled.
    EXPECT_NE(picture.at(20, 5), kWhite);
    EXPECT_EQ(picture.at(20, 35), kWhite);
    EXPECT_EQ(picture.at(5, 20), kWhite);
    EXPECT_NE(picture.at(90, 30), kWhite);
    EXPECT_EQ(picture.at(90, 90), kWhite);
    EXPECT_EQ(picture.at(60, 60), kWhite);
}

TEST(Painting, FillsAChordOnlyUpToItsLineAndAPieToItsCenter) {
    for (const ObjectKind kind : {ObjectKind::Chord, ObjectKind::Pie}) {
        Sheet sheet;
        const SectorDesc desc = {
            described<SectorDesc>().header, at(0, 0), pen(kRed), {}, 100, 0, 90};
        sheet.add(kind, &desc);
        const Bitmap picture = sheet.picture();
        // Pixel (60, 40) is the point (60, 60), beyond the chord's line x + y = 100. Pixel (30,
        // 70) is (30, 30), between that line and the center, so it belongs to the pie alone.
        EXPECT_EQ(picture.at(60, 40), kRed);
        EXPECT_EQ(picture.at(30, 70), kind == ObjectKind::Pie ? kRed : kWhite);
    }
}

TEST(Painting, LeavesNoSeamsAlongAStrip) {
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::None}) {
        Drawing drawing(u"Layer");
        const Points strip = {at(0, 0), at(0, 10), at(3.3, 0), at(6.1, 10), at(10, 0), at(10, 10)};
        // Every three neighboring points make a triangle that shares an edge with the next.
        // Without an outline, the fills alone must meet there.
        for (auto first = strip.begin(); first + 3 <= strip.end(); ++first) {
            drawing.add(ObjectKind::Polygon, Points(first, first + 3), pen(kRed, 1, style));
        }
        const Bitmap picture = drawing.paint(64, 64);
        for (int i = 0; i < 62 * 62; ++i) ASSERT_EQ(picture.at(1 + i % 62, 1 + i / 62), kRed) << i;
    }
}

TEST(Painting, FillsAPolygonOfThousandsOfPointsByTheEvenOddRule) {
    Points rings;
    for (const double radius : {50, 20}) {
        // Both ends are included, so a ring closes on itself. The step to the inner ring and the
        // closing line back run along the same segment and enclose nothing. Both rings turn the
        // same way, so a nonzero rule would fill the middle.
        for (int i = 0; i <= 1500; ++i) {
            const double angle = i * 2 * std::numbers::pi / 1500;
            rings.push_back(at(radius * std::cos(angle), radius * std::sin(angle)));
        }
    }
    Drawing drawing(u"Layer");
    drawing.add(ObjectKind::Polygon, rings, pen(kRed, 1, PenStyle::None));
    const Bitmap picture = drawing.paint(301, 301);
    for (int i = 0; i < 301 * 301; ++i) {
        const double radius = std::hypot(i % 301 - 150, i / 301 - 150);
        // At 3 pixels per unit the radii are 60 and 150. Pixels on the edges may go either way and
        // are skipped.
        if (std::abs(radius - 60) < 1 || std::abs(radius - 150) < 1) continue;
        ASSERT_EQ(picture.at(i % 301, i / 301), radius > 60 && radius < 150 ? kRed : kWhite) << i;
    }
}

TEST(Painting, GoesInTheOrderAddedAndSkipsHiddenLayers) {
    Drawing drawing;
    const LayerHandle layers[] = {drawing.addLayer(u"First"), drawing.addLayer(u"Second"),
                                  drawing.addLayer(u"Hidden", false)};
    // Blue is added first but on the later layer, so red wins only if the order of adding counts
    // and not that of the layers.
    for (const auto& [layer, color] : {std::pair{1, kBlue}, {0, kRed}, {2, kGreen}}) {
        vkSetCurrentLayer(&drawing, &layers[layer]);
        drawing.add(ObjectKind::Polygon, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, pen(color));
    }
    EXPECT_EQ(drawing.paint(8, 8).count(kRed), 64);
}

TEST(Painting, StretchesAndShrinksImagesBetweenTheirCorners) {
    for (const int side : {12, 80}) {
        Sheet sheet;
        sheet.addImage(at(0, 100 - side), at(side, 100), fourColorJpeg());
        const Bitmap picture = sheet.picture();
        EXPECT_PRED2(looksLike, picture.at(side / 4, side / 4), kRed);
        EXPECT_PRED2(looksLike, picture.at(3 * side / 4, side / 4), kGreen);
        EXPECT_PRED2(looksLike, picture.at(side / 4, 3 * side / 4), kBlue);
        // The image covers exactly side by side pixels, without the extra one that a line's end
        // point gets.
        EXPECT_EQ(picture.count(kWhite), 101 * 101 - side * side);
    }
}

TEST(Painting, SetsTextAtItsHeightAndAngle) {
    for (const bool turned : {false, true}) {
        Sheet sheet;
        const ObjectHandle text = sheet.addText(at(50, 50), u"I", 50);
        if (turned) sheet.rotate(text, 90, at(50, 50));
        const Bitmap picture = sheet.picture();
        const auto stemAt = [&](int up) {
            // The stem is 7 pixels right of the position. After a quarter turn, up becomes left
            // and right becomes up, hence row 43.
            return turned ? picture.at(50 - up, 43) : picture.at(57, 50 - up);
        };
        EXPECT_EQ(stemAt(-2), kWhite);
        EXPECT_EQ(stemAt(2), kBlack);
        EXPECT_EQ(stemAt(33), kBlack);
        EXPECT_EQ(stemAt(38), kWhite);
    }
}

TEST(Painting, ClipsToTheBitmapWhenTheViewIsFarLarger) {
    Drawing drawing(u"Layer");
    // The view is 4,000,000,000 units wide, more than a signed 32-bit number holds.
    drawing.view = {-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000};
    drawing.add(ObjectKind::Polygon, {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)}, pen(kRed));
    EXPECT_EQ(drawing.paint(20, 20).count(kRed), 400);

    drawing.add(ObjectKind::Polyline, {at(-1, 0), at(1, 0)}, pen(kBlue, 1, PenStyle::Dash));
    EXPECT_NEAR(drawing.paint(48, 20).count(kBlue), 36, 4);
}

TEST(Painting, SurvivesHostileNumbers) {
    using Limits = std::numeric_limits<double>;
    const Bytes image = fourColorJpeg();
    for (const double value : {0.0, Limits::denorm_min(), 1e-200, -1e18, 1e99, Limits::max(),
                               Limits::infinity(), Limits::quiet_NaN()}) {
        // A reach of 0 makes an empty view. The picture is not examined; painting just has to end
        // without an exception.
        for (const int reach : {0, 1, INT32_MAX}) {
            Drawing drawing(u"Layer");
            drawing.view = {-reach, -reach, reach, reach};
            drawing.add(ObjectKind::Polyline, {at(0, 0), at(value, -value), at(0, value)},
                        pen(kRed, INT32_MAX, PenStyle::Dot));
            drawing.addImage(at(0, 0), at(value, value), image);
            drawing.addArc(at(value, 0), -value, value, value);
            drawing.addArc(at(0, 0), value, 1, 1e-30);
            drawing.addText(at(0, 0), u"Text", value);
            EXPECT_NO_THROW(drawing.paint(32, 32)) << value << ' ' << reach;
        }
    }
}

TEST(Painting, TwoThreadsPaintTwoDrawingsAlike) {
    const auto paintOne = [] {
        Sheet sheet;
        for (int i = 0; i < 200; ++i) sheet.addText(at(i % 50, 10 + i % 70), u"Text", 12);
        const Bitmap picture = sheet.picture();
        return Bytes(picture.pixels, picture.pixels + picture.height * picture.bytesPerLine);
    };
    // The launch policy forces a second thread, so both paint at the same time. Each has its own
    // drawing, and any state shared between them must not alter a pixel.
    auto other = std::async(std::launch::async, paintOne);
    const Bytes picture = paintOne();
    EXPECT_EQ(other.get(), picture);
}

}  // namespace
