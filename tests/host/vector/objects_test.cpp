/*
 * Exercises the objects of a drawing from descriptor to stored data, extents and paths. A generic
 * sample fills a descriptor of a given kind, the tests add it, and GotData reads it back for
 * comparison. Extents are checked against boxes worked out by hand, and paths by the types of
 * their points. The last test runs nearly all of this again while one allocation after another
 * fails.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gmock/gmock.h>

#include "dwffilter/object_access.h"
#include "raster/controls.h"
#include "support/drawing.h"
#include "support/jpeg.h"
#include "vector/links.h"

namespace {

using namespace support;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
using Extents = std::array<double, 4>;

/// A descriptor of the kind in which every field that the kernel keeps differs from the others.
ObjectData sample(ObjectKind kind) {
    // Descriptors merely point to these arrays, so they are static and outlive the call. Samples
    // of different kinds share them.
    static VectorPoint points[4];
    // One start and three control points make a single cubic curve of 4 points.
    static constexpr std::uint8_t kTypes[] = {kPathMove, kPathCurve, kPathCurve, kPathCurve};
    // The sizes add up to the 4 points, a rule that a malformed case below breaks by lowering the
    // count to 3.
    static constexpr std::int32_t kSizes[] = {1, 3};
    ObjectData data = {};
    visitObject(kind, data, [&]<class Desc>(Desc& desc) {
        // This replaces the whole descriptor, header included, so the kind must be set after it.
        desc = described<Desc>();
        desc.header.kind = kind;
        // Each requires test asks whether this kind has the field, so one lambda serves all
        // descriptor types. Pointer and count come before the loop below, which fills the points
        // through them: (1, 2), (2, 5), (3, 10) and (4, 17).
        if constexpr (requires { desc.points; }) desc.points = points, desc.count = 4;
        double next = 1;
        for (VectorPoint& point : pointsOf(desc)) point = at(next, next * next + 1), ++next;
        if constexpr (requires { desc.pen; }) desc.pen = pen(kRed, 7, PenStyle::Dot);
        if constexpr (requires { desc.brush; }) desc.brush = brush(kBlue);
        if constexpr (requires { desc.fillRule; }) desc.fillRule = FillRule::NonZero;
        if constexpr (requires { desc.radius; }) desc.radius = 11;
        if constexpr (requires { desc.minorRadius; }) desc.majorRadius = 12, desc.minorRadius = 13;
        // A negative sweep must come back as it is, not turned into a positive one.
        if constexpr (requires { desc.sweep; }) desc.start = 14, desc.sweep = -150;
        if constexpr (requires { desc.types; }) desc.types = kTypes;
        if constexpr (requires { desc.partSizes; }) desc.partSizes = kSizes, desc.partCount = 2;
        if constexpr (requires { desc.text; }) {
            // 35 characters and the NUL make the 36 units that contentOf reads. Change both
            // together.
            desc.text = u"A text too long to be held in place";
            desc.flags = kTextOnBaseline;
            desc.height = 16;
            desc.width = 17;
            desc.font = {sizeof(VectorFont), 18, 0, 450, 19, 700, 1, 1, 0, 20, {}, 0x22, u"Face"};
        }
    });
    return data;
}

// The kinds run from 1 to 19 without a gap. Image is left out because a sample of it has no
// picture, and vkAddObject refuses it.
std::vector<ObjectKind> kindsButImage() {
    std::vector<ObjectKind> kinds;
    for (int number = 1; number <= 19; ++number) kinds.push_back(static_cast<ObjectKind>(number));
    std::erase(kinds, ObjectKind::Image);
    return kinds;
}

/// All that follows the header, with what a pointer points to in place of the pointer.
Bytes contentOf(ObjectData data) {
    Bytes content;
    // Appends the bytes pointed to and returns null, which then replaces the pointer. The
    // descriptor is appended last, so no address enters the comparison. All this happens in a
    // copy, as data is passed by value.
    const auto add = [&]<class T>(const T* first, std::size_t count) -> T* {
        const auto* start = reinterpret_cast<const std::uint8_t*>(first);
        content.insert(content.end(), start, start + count * sizeof(T));
        return nullptr;
    };
    visitObject(data.header.kind, data, [&](auto& desc) {
        if constexpr (requires { desc.points; }) desc.points = add(desc.points, size_t(desc.count));
        if constexpr (requires { desc.types; }) desc.types = add(desc.types, size_t(desc.count));
        // The 2 here and the 36 below are the sizes that sample uses, so contentOf fits its data
        // and not descriptors in general.
        if constexpr (requires { desc.partSizes; }) desc.partSizes = add(desc.partSizes, 2);
        if constexpr (requires { desc.text; }) desc.text = add(desc.text, 36);
        // Cleared because the stored header may rightly differ from the given one, for instance in
        // its layer.
        desc.header = {};
        add(&desc, 1);
    });
    return content;
}

TEST(Objects, EveryKindComesBackAsItWasAddedAfterASetAndACopy) {
    for (const ObjectKind kind : kindsButImage()) {
        const ObjectData given = sample(kind);
        Drawing copy;
        ObjectHandle object;
        {
            Drawing drawing(u"Layer");
            object = drawing.add(kind, &given);
            // Setting an object to its own data must change nothing. The GotData lives until the
            // end of the statement, so the header stays valid during the call.
            succeed(vkSetObjectData(&drawing, &object, kind, &GotData(drawing, object)->header));
            succeed(vkCopyHandle(&copy, &drawing, 0));
        }
        // The first drawing is gone by now, so the copy has to own its data and keep the object's
        // id. A painted picture of 40 by 40 must then have fewer than 1600 white pixels, so
        // something was drawn.
        EXPECT_EQ(contentOf(GotData(copy, object).data), contentOf(given)) << int(kind);
        EXPECT_LT(copy.paint(40, 40).count(kWhite), 1600) << int(kind);
    }
    EXPECT_TRUE(host::heldBlocks().empty());
}

TEST(Objects, ThoseWithoutABrushGetOneInThePensColor) {
    Drawing drawing(u"Layer");
    ObjectData chord = sample(ObjectKind::Chord);
    // The sample's brush is blue and its pen red, so clearing the brush must turn the fill red.
    chord.sector.brush = {};
    const ObjectHandle triangle =
        drawing.add(ObjectKind::Polygon, {at(0, 0), at(1, 0), at(0, 1)}, pen(kRed));
    // The brushes are copied into the list because the GotData objects they are read from end
    // before the loop body runs.
    for (const VectorBrush& given :
         {VectorBrush(GotData(drawing, triangle)->polygon.brush),
          VectorBrush(GotData(drawing, drawing.add(ObjectKind::Chord, &chord))->sector.brush)}) {
        BrushValues values;
        succeed(vkGetBrush(&given, &values));
        EXPECT_EQ(values.style, BrushStyle::Solid);
        EXPECT_EQ(values.color, kRed);
    }
}

TEST(Objects, DataOfSeveralCanBeHeldAtOnceAndOutliveTheDrawing) {
    Drawing drawing(u"Layer");
    GotData first(drawing, drawing.add(ObjectKind::Polyline, {at(1, 1), at(2, 2)}));
    GotData second(drawing, drawing.add(ObjectKind::Polyline, Points(500, at(3, 3))));
    // Data once fetched belongs to its holder: neither the second fetch nor freeing the drawing
    // may touch it.
    vkFreeHandle(&drawing);
    EXPECT_EQ(double{first->polyline.points[1].x}, 2);
    EXPECT_EQ(double{second->polyline.points[499].x}, 3);
}

TEST(Objects, CanBeSetToMorePointsWithoutHarmToTheNext) {
    Drawing drawing(u"Layer");
    const ObjectHandle grown = drawing.add(ObjectKind::Polyline, {at(0, 0)});
    const ObjectHandle next = drawing.add(ObjectKind::Polyline, {at(-5, -5)});
    const ObjectData longer = sample(ObjectKind::Polyline);
    succeed(vkSetObjectData(&drawing, &grown, ObjectKind::Polyline, &longer));
    // The grown line now reaches (4, 17), the last sample point, while its neighbor still stands
    // at (-5, -5). An object's kind cannot be changed by a set, as the next call shows.
    EXPECT_EQ(drawing.extents(), (Extents{-5, -5, 4, 17}));
    EXPECT_EQ(vkSetObjectData(&drawing, &next, ObjectKind::Polygon, &longer),
              HostResult::BadArgument);
}

// Each case but the last two takes a well-formed sample and spoils one field. Image stays as
// sampled, and 20 lies just past the last kind.
TEST(Objects, MalformedDescriptorsAreRefused) {
    const std::pair<ObjectKind, void (*)(ObjectData&)> cases[] = {
        {ObjectKind::Circle, [](ObjectData& data) { --data.header.size; }},
        {ObjectKind::Polyline, [](ObjectData& data) { data.polyline.count = -1; }},
        {ObjectKind::Path, [](ObjectData& data) { data.path.types = nullptr; }},
        {ObjectKind::Contours, [](ObjectData& data) { data.parts.count = 3; }},
        {ObjectKind::Text, [](ObjectData& data) { data.text.text = nullptr; }},
        {ObjectKind::Image, [](ObjectData&) {}},
        {static_cast<ObjectKind>(20), [](ObjectData&) {}},
    };
    Drawing drawing(u"Layer");
    for (const auto& [kind, spoil] : cases) {
        ObjectData data = sample(kind);
        spoil(data);
        EXPECT_EQ(vkAddObject(&drawing, nullptr, kind, &data, nullptr), HostResult::BadArgument);
    }
    EXPECT_TRUE(drawing.objects().empty());
}

TEST(Objects, KeepTheirRotationAndLinkThroughASet) {
    Drawing drawing(u"Layer");
    const ObjectHandle plain = drawing.addEllipse(at(0, 0), 1, 1);
    const ObjectHandle text = drawing.addText(at(1, 0), u"up", 1);
    const LinkRecord link = {0, u"https://example.org/", 0};
    succeed(vkSetObjectLink(&drawing, &text, &link));
    succeed(vkSetObjectLinkText(&drawing, &text, u"Example"));
    // -269.99 degrees is stored as 90.01. The font counts tenths of a degree, so its escapement
    // becomes 900, and the text moves from (1, 0) to about (0, 1).
    drawing.rotate(text, -269.99, at(0, 0));
    succeed(vkSetObjectData(&drawing, &text, text.kind, &GotData(drawing, text)->text));

    GotData data(drawing, text);
    EXPECT_NEAR(double{data->header.rotation}, 90.01, 1e-9);
    EXPECT_EQ(data->text.font.escapement, 900);
    EXPECT_NEAR(double{data->text.position.y}, 1, 1e-6);

    const WideChar* target = nullptr;
    const WideChar* words = nullptr;
    succeed(vkGetObjectLink(&drawing, &text, &target, &words));
    EXPECT_EQ(std::u16string(target) + words, u"https://example.org/Example");
    // The pointers still hold the other object's strings, so this call must overwrite them.
    // Without a link it gives empty strings, not null.
    succeed(vkGetObjectLink(&drawing, &plain, &target, &words));
    EXPECT_EQ(std::u16string(target) + words, u"");
}

TEST(Extents, HoldExactlyWhatIsDrawn) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    // The ends of an arc from 315 degrees sweeping 90 lie at x = 2 cos 45, the root of 2. An
    // ellipse with radii 4 and 2 turned by 45 degrees reaches the root of (16 + 4) / 2.
    const double root2 = std::sqrt(2.0);
    const double root10 = std::sqrt(10.0);
    const std::pair<void (*)(Drawing&), Extents> cases[] = {
        {[](Drawing&) {}, {0, 0, 0, 0}},
        {[](Drawing& d) { d.addArc(at(10, 10), 2, 0, 90); }, {10, 10, 12, 12}},
        {[](Drawing& d) { d.addArc(at(0, 0), 2, 315, 90); }, {root2, -root2, 2, root2}},
        {[](Drawing& d) { d.addArc(at(0, 0), 2, 0, -180); }, {-2, -2, 2, 0}},
        {[](Drawing& d) { d.rotate(d.addArc(at(0, 0), 2, 0, 90), 90, at(0, 0)); }, {-2, 0, 0, 2}},
        {[](Drawing& d) { d.rotate(d.addEllipse(at(0, 0), 4, 2), 45, at(0, 0)); },
         {-root10, -root10, root10, root10}},
        {[](Drawing& d) {
             // A quarter turn takes (x, y) to (-y, x), so the corner (4, 2) lands on (-2, 4). The
             // text cases follow the same rule, and a negative height gives a box of the same
             // size.
             d.rotate(d.addImage(at(0, 0), at(4, 2), fourColorJpeg()), 90, at(0, 0));
         },
         {-2, 0, 0, 4}},
        {[](Drawing& d) { d.addText(at(0, 0), u"Hi", 2048); }, {0, -434, 1934, 1854}},
        {[](Drawing& d) { d.rotate(d.addText(at(0, 0), u"Hi", -2048), 90, at(0, 0)); },
         {-1854, 0, 434, 1934}},
        {[](Drawing& d) {
             // The huge ellipse and the line with a NaN are left out as a whole: had the line's
             // good point (0, 0) counted, the box would start at 0 instead of 4.
             d.addEllipse(at(5, 5), 1, 1);
             d.addEllipse(at(0, 0), 1e300, 1);
             d.add(ObjectKind::Polyline, {at(0, 0), at(kNan, 9)});
         },
         {4, 4, 6, 6}},
    };
    for (const auto& [draw, expected] : cases) {
        Drawing drawing(u"Layer");
        draw(drawing);
        EXPECT_THAT(drawing.extents(), Pointwise(DoubleNear(1e-9), expected));
    }
}

TEST(Extents, GiveTheRasterItsProportions) {
    const struct {
        VectorPoint corner;
        SizeMode mode;
        int width, height;
    } cases[] = {
        {at(4, 1), SizeMode::FitDrawing, 640, 160}, {at(1, 4), SizeMode::FitDrawing, 120, 480},
        {at(1e9, 1), SizeMode::FitDrawing, 640, 1}, {at(4, 0), SizeMode::FitDrawing, 640, 480},
        {at(4, 1), SizeMode::Keep, 640, 480},
    };
    for (const auto& [corner, mode, width, height] : cases) {
        Drawing drawing(u"Layer");
        drawing.add(ObjectKind::Polyline, {at(0, 0), corner});
        // The size goes in as the room available and comes out fitted: 4 to 1 gives 640 by 160,
        // and 1 to 4 gives 120 by 480. A side never falls below 1 in the very flat case, and a
        // drawing without height leaves the size as it was.
        std::array<std::int32_t, 2> size = {640, 480};
        succeed(vkComputeRasterSize(&drawing, mode, &size[0], &size[1]));
        EXPECT_THAT(size, ElementsAre(width, height));
    }
}

Bytes pathTypes(Drawing& drawing, ObjectHandle object, VectorPoint& first) {
    PathRecord path;
    succeed(vkObjectToPath(&GotData(drawing, object)->header, &path));
    // Point and types are copied out before the path is freed, since they belong to it. The path
    // must have at least one point.
    first = path.points[0];
    Bytes types(path.types, path.types + path.count);
    vkFreePath(&path);
    return types;
}

TEST(Paths, FollowTheOutlineOfAnObject) {
    Drawing drawing(u"Layer");
    const auto typesOf = [&](ObjectKind kind) {
        const ObjectData data = sample(kind);
        VectorPoint first;
        return pathTypes(drawing, drawing.add(kind, &data), first);
    };
    // A part of one point still yields two entries, so parts of 1 and 3 points give 2 + 3.
    EXPECT_EQ(typesOf(ObjectKind::Contours), (Bytes{6, 3, 6, 2, 3}));
    // Four points are joined by three curves of three entries each, after one for the start.
    EXPECT_EQ(typesOf(ObjectKind::Spline), (Bytes{6, 4, 4, 4, 4, 4, 4, 4, 4, 4}));

    const ObjectHandle text = drawing.addText(at(100, 100), u"I", 10);
    drawing.rotate(text, 180, at(100, 100));
    VectorPoint first;
    EXPECT_EQ(pathTypes(drawing, text, first), (Bytes{6, 2, 2, 2, 2}));
    // Turned by 180 degrees about its position, the letter lies to the left of x = 100.
    EXPECT_NEAR(double{first.x}, 98.6, 0.6);
}

TEST(VectorKernel, ReportsEachFailedAllocationAndLeaksNothing) {
    const Bytes image = fourColorJpeg();
    // Round n lets the nth allocation fail. The loop ends with the first round that finishes
    // before its fault strikes, when every allocation has had its turn.
    for (int nth = 1;; ++nth) {
        const host::InjectedFault fault(host::InjectedFault::Operation::Allocation, nth);
        HostResult result = HostResult::Success;
        try {
            // Both drawings live inside the try block, so they are destroyed before the held
            // blocks are checked.
            Drawing drawing(u"A layer with a long name");
            for (const ObjectKind kind : kindsButImage()) {
                const ObjectData data = sample(kind);
                const ObjectHandle object = drawing.add(kind, &data);
                succeed(vkSetObjectLinkText(&drawing, &object, u"The text of a link"));
                VectorPoint first;
                pathTypes(drawing, object, first);
            }
            drawing.addImage(at(0, 0), at(9, 9), image);
            Drawing copy;
            succeed(vkCopyHandle(&copy, &drawing, 0));
            copy.paint(16, 16);
        } catch (const HostResult failure) {
            result = failure;
        }
        ASSERT_EQ(result, fault.struck() ? HostResult::OutOfMemory : HostResult::Success) << nth;
        ASSERT_TRUE(host::heldBlocks().empty()) << nth;
        if (!fault.struck()) break;
    }
}

}  // namespace
