/*
 * Builds drawings in memory, saves them and checks the bytes, the objects and the result code.
 * Most tests parse the saved file again and compare its objects as ASCII text in file units, where
 * the longer side of the drawing spans 32000. Others load the file through the filter and compare
 * the listing in page units, which shows that what was saved can be read back. The last test makes
 * the save fail at each write, seek and close in turn.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "raster/controls.h"
#include "support/filter_test.h"
#include "support/full_disk.h"
#include "support/jpeg.h"
#include "support/w2d_streams.h"

namespace {

using namespace support;
using testing::HasSubstr;

// Zeroes every field but the size, which has to be that of the whole description record the header
// opens, not of the header.
ObjectHeader headerOf(std::uint32_t size) {
    ObjectHeader header{};
    header.size = size;
    return header;
}

class Save : public FilterTest {
protected:
    /// The objects of the saved file in their ASCII form, from the first after `after`.
    std::string savedObjects(std::string_view after) {
        // Reading stops at the first result other than Ok, so a stream that breaks off shows up as
        // missing objects in the comparison.
        Reader reader(MemoryStream{saved()}, Pace::Whole);
        std::string text;
        while (reader.process() == WT_Result::Ok) {
            const WT_Object& object = *reader.file.current_object();
            if (object.object_type() == WT_Object::Type::Compression ||
                object.object_id() == WT_Object::ID::Fill)
                continue;
            // Fill objects are skipped above, so the F in the expected texts comes from writing
            // the filled shape itself.
            text += writtenAscii(object, 55);
        }
        // `after` has to occur in the text; an empty one matches at the start and keeps
        // everything. Splitting into words and joining them with single spaces makes the
        // comparison independent of line breaks.
        std::string words;
        std::istringstream stream(text.substr(text.find(after) + after.size()));
        for (std::string word; stream >> word;) words += (words.empty() ? "" : " ") + word;
        return words;
    }

    /// What one object is saved as, in a drawing that spans 0 to 100 and so has the scale 320.
    std::string savedAs(ObjectKind kind, const void* description,
                        FileFormat format = FileFormat::Dwf) {
        // The frame fixes the extent, so that 32000 / 100 = 320 and the point 1,2 is saved as
        // 320,640. Its pen style None keeps it out of the output. `description` must point to the
        // record type that belongs to `kind`.
        Drawing drawing(u"Frame");
        drawing.add(ObjectKind::Polyline, {at(0, 100), at(100, 0)}, pen(kRed, 0, PenStyle::None));
        drawing.add(kind, description);
        EXPECT_EQ(save(drawing, format), HostResult::Success);
        return savedObjects("(Layer 0 Frame)");
    }
};

TEST_F(Save, FramesTheStreamAsVersion55WithItsBackgroundAndLayers) {
    Drawing drawing(u"Walls");
    succeed(vkSetBackground(&drawing, kBlack));
    drawing.add(ObjectKind::Polyline, {at(10, 10), at(110, 60)}, pen(kWhite, 3));
    drawing.addLayer(u"T\u00FCren");
    drawing.add(ObjectKind::Polyline, {at(10, 60), at(20, 50), at(30, 60)}, pen(0x0101FE, 3));
    ASSERT_EQ(save(drawing), HostResult::Success);

    EXPECT_THAT(asText(saved()),
                testing::StartsWith(asText(bytes({"(DWF V00.55){", le32(0), le16(0x11)}))));
    EXPECT_THAT(asText(saved()), testing::EndsWith("}(EndOfDWF)\r\n(EndOfDWF)"));
    // The extent is 100 by 50 from 10,10, so 110,60 becomes 32000,16000. A name outside ASCII is
    // written as four hex digits for each UTF-16 unit, and the unchanged line weight isn't
    // repeated. The near-red pen gets palette entry 190, which reads back as pure red below.
    EXPECT_EQ(savedObjects(""),
              "(Background 0) (Layer 0 Walls) C 225 (LineWeight 3) L 0,0 32000,16000 (Layer 1 "
              "\"005400FC00720065006E\") C 190 P 3 0,16000 3200,12800 6400,16000");
    EXPECT_EQ(listed(saved()),
              (Lines{"background #000000", "Walls line #FFFFFF 0.25,0.25 8.25,4.25 style=0",
                     "T\u00FCren polyline #FF0000 0.25,4.25 1.05,3.45 1.85,4.25 style=0"}));
}

TEST_F(Save, ScalesByTheDirectionThatTheDrawingHas) {
    const struct {
        Points points;
        const char* line;
    } cases[] = {{{at(5, 1), at(9, 1)}, "L 0,0 32000,0"},
                 {{at(5, 1), at(5, 3)}, "L 0,0 0,32000"},
                 {{at(5, 1)}, "L 0,0 0,0"}};
    // The scale comes from whichever direction has an extent: 32000 / 4 for the first line, 32000
    // / 2 for the second. A single point has none and becomes a line of no length at the origin.
    for (const auto& [points, line] : cases) {
        Drawing drawing(u"A");
        drawing.add(ObjectKind::Polyline, points, pen(kBlack, 0));
        ASSERT_EQ(save(drawing), HostResult::Success);
        EXPECT_EQ(savedObjects("C 0"), line);
    }
}

TEST_F(Save, WritesPointsLinesAndPolygons) {
    const VectorPen thin = pen(kBlack, 0);
    const PointDesc point{headerOf(sizeof point), at(1, 2), thin};
    EXPECT_EQ(savedAs(ObjectKind::Point, &point), "C 0 L 320,640 320,640");
    const LineDesc line{headerOf(sizeof line), {at(1, 2), at(3, 4)}, thin};
    EXPECT_EQ(savedAs(ObjectKind::Line, &line), "C 0 L 320,640 960,1280");
    const RectangleDesc rectangle{
        headerOf(sizeof rectangle), {at(0, 0), at(1, 2)}, thin, brush(kBlue, BrushStyle::Hollow)};
    EXPECT_EQ(savedAs(ObjectKind::Rectangle, &rectangle), "C 0 P 5 0,0 0,640 320,640 320,0 0,0");

    Points corners = {at(0, 0), at(1, 0), at(0, 1)};
    // A blue fill is saved without its outline, whatever the pen. With a white or hollow brush
    // only the outline can remain, closed by repeating its first corner, and without a pen nothing
    // is written.
    const struct {
        PenStyle style;
        VectorBrush fill;
        const char* objects;
    } cases[] = {
        {PenStyle::Solid, brush(kBlue), "C 15 F P 3 0,0 320,0 0,320"},
        {PenStyle::None, brush(kBlue), "C 15 F P 3 0,0 320,0 0,320"},
        {PenStyle::Solid, brush(kWhite), "C 0 P 4 0,0 320,0 0,320 0,0"},
        {PenStyle::None, brush(kWhite), ""},
        {PenStyle::None, brush(kBlue, BrushStyle::Hollow), ""},
    };
    for (const auto& [style, fill, objects] : cases) {
        const PolygonDesc polygon{headerOf(sizeof polygon), corners.data(), 3,
                                  pen(kBlack, 0, style),    fill,           FillRule::EvenOdd};
        EXPECT_EQ(savedAs(ObjectKind::Polygon, &polygon), objects);
    }
}

TEST_F(Save, WritesTheEllipseFamily) {
    const VectorPen thin = pen(kBlack, 0);
    const VectorBrush hollow = brush(kBlue, BrushStyle::Hollow);
    const VectorPoint center = at(50, 50);

    const CircleDesc circle{headerOf(sizeof circle), center, thin, brush(kBlue), 10};
    EXPECT_EQ(savedAs(ObjectKind::Circle, &circle), "C 15 F R 16000,16000 3200");
    const EllipseDesc ellipse{headerOf(sizeof ellipse), center, thin, hollow, 10, 5};
    EXPECT_EQ(savedAs(ObjectKind::Ellipse, &ellipse),
              "C 0 (Ellipse 16000,16000 3200,1600 0,65536 0)");
    // A full turn is 65536. The negative sweep runs from 45 to -45 degrees, so the ends are
    // swapped to go counterclockwise: 315 degrees is 57344 and 45 degrees is 8192.
    const ArcDesc arc{headerOf(sizeof arc), center, thin, 10, 45, -90};
    EXPECT_EQ(savedAs(ObjectKind::Arc, &arc), "C 0 (Circle 16000,16000 3200 57344,8192)");
    const EllipticArcDesc elliptic{headerOf(sizeof elliptic), center, thin, 10, 5, 90, 90};
    EXPECT_EQ(savedAs(ObjectKind::EllipticArc, &elliptic),
              "C 0 (Ellipse 16000,16000 3200,1600 16384,32768 0)");

    // A chord adds the line between the arc's ends, a pie the two radii, drawn from the arc's end
    // through the center to its start.
    const SectorDesc sector{headerOf(sizeof sector), center, thin, hollow, 10, 0, 90};
    EXPECT_EQ(savedAs(ObjectKind::Chord, &sector),
              "C 0 (Circle 16000,16000 3200 0,16384) L 19200,16000 16000,19200");
    EXPECT_EQ(savedAs(ObjectKind::Pie, &sector),
              "C 0 (Circle 16000,16000 3200 0,16384) P 3 16000,19200 16000,16000 19200,16000");
}

TEST_F(Save, WritesCurvesAndPathsAsLines) {
    const VectorPen thin = pen(kBlack, 0);
    Points points = {at(0, 0), at(10, 0), at(20, 0), at(30, 0), at(5, 5), at(6, 5)};

    // A curve takes four points, so the last two are dropped. The first four lie evenly on a line,
    // which makes the ten steps equal: 30 * 320 / 10 = 960.
    const PartsDesc curves{headerOf(sizeof curves), points.data(), 6, thin, nullptr, 0};
    const std::string curve = savedAs(ObjectKind::Beziers, &curves);
    EXPECT_EQ(
        curve,
        "C 0 P 12 9600,0 8640,0 7680,0 6720,0 5760,0 4800,0 3840,0 2880,0 1920,0 960,0 0,0 0,0");

    // The last curve lacks a point.
    const std::uint8_t cut[] = {kPathMove,  kPathCurve, kPathCurve,
                                kPathCurve, kPathCurve, kPathCurve};
    PathDesc path{headerOf(sizeof path), points.data(), 6, cut, thin};
    EXPECT_EQ(savedAs(ObjectKind::Path, &path), curve);

    // The first three entries draw nothing, as no move precedes them. The figure starts at the
    // fourth point, 30,0, and closing it repeats 9600,0.
    const std::uint8_t closed[] = {kPathLine, 0, 0, kPathMove, kPathLine, kPathLine | kPathClose};
    path.types = closed;
    EXPECT_EQ(savedAs(ObjectKind::Path, &path), "C 0 P 4 9600,0 1600,1600 1920,1600 9600,0");

    const PartsDesc contour{headerOf(sizeof contour), &points[3], 3, thin, nullptr, 0};
    EXPECT_THAT(savedAs(ObjectKind::Contours, &contour), HasSubstr("9600,0 1600,1600 1920,1600"));
    // The spline passes through its inner point 20,0, saved as 6400,0.
    const PolylineDesc spline{headerOf(sizeof spline), points.data(), 4, thin};
    EXPECT_THAT(savedAs(ObjectKind::Spline, &spline), HasSubstr(" 6400,0 "));
}

TEST_F(Save, KeepsTextAsTextOrAsOutlines) {
    Drawing drawing(u"A");
    drawing.add(ObjectKind::Polyline, {at(0, 0), at(80, 105)});
    // Turning the text about its own position leaves it at 40,40. The extent of 80 by 105 scales
    // by 0.1, giving 4.25 and a height of 0.5.
    drawing.rotate(drawing.addText(at(40, 40), u"Hall \u4E2D", 5), 90, at(40, 40));
    drawing.addImage(at(1, 1), at(2, 2), fourColorJpeg());

    ASSERT_EQ(save(drawing), HostResult::Success);
    const Lines lines = listed(saved());
    // Background, polyline and text: the image leaves no entry.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_THAT(
        lines[2],
        testing::MatchesRegex(
            "A text #000000 4.2[45].* rotation=90 style=0 height=0.500.* text=Hall \u4E2D"));

    ASSERT_EQ(save(drawing, FileFormat::DwfWithTextOutlines), HostResult::Success);
    const Lines outlines = listed(saved());
    EXPECT_GT(outlines.size(), 5U);
    EXPECT_THAT(outlines, testing::Each(testing::Not(HasSubstr("text"))));
}

TEST_F(Save, ReportsAFileThatCannotBeWritten) {
    Drawing drawing(u"A");
    drawing.add(ObjectKind::Polyline, {at(0, 0), at(1, 1)});

    using Operation = host::InjectedFault::Operation;
    for (const Operation operation : {Operation::Write, Operation::Seek, Operation::Close}) {
        // Each pass fails the nth such operation. Once a save makes fewer than n of them the fault
        // doesn't strike, the save must succeed, and the loop ends.
        for (int nth = 1;; ++nth) {
            const host::InjectedFault fault(operation, nth, 1);
            const HostResult result = save(drawing);
            EXPECT_EQ(result, fault.struck() ? HostResult::WriteFailed : HostResult::Success)
                << nth;
            if (!fault.struck()) break;
        }
    }

    inputName = (directory / "missing/drawing.dwf").u16string();
    EXPECT_EQ(save(drawing), HostResult::CannotOpen);
    const auto unavailable = withAFullDisk([&](const std::filesystem::path& full) {
        inputName = full.u16string();
        EXPECT_EQ(save(drawing), HostResult::WriteFailed);
    });
    // Skipping returns from the test, so this comes after all other checks.
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
