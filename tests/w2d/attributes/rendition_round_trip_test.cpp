/*
 * Takes a writer through seeded steps that either edit the desired rendition or draw a shape, and
 * then checks what a reader makes of the stream. writeRun records the points and the desired state
 * of each shape drawn; readBack walks these records alongside the objects read, and differences
 * compares the attributes that matter to the shape. With merging on, joined rebuilds the point
 * list that several written shapes should have become. The log has one entry for each step, so
 * that a fault can be shown with the steps that led up to it.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/w2d_streams.h"
#include "w2d/drawables/attribute_sets.h"
#include "w2d/w2d.h"

// Random runs of attribute changes and drawables, written and read back: each drawable must come
// back as what it was, with the rendition that was desired when it was written.

namespace {

using namespace support;

using Random = std::mt19937;

/// The engine gives the same numbers with every standard library, and a distribution does not.
int below(Random& random, int bound) {
    // Gives 0 to bound - 1. The bound must be above zero, as it is the divisor.
    return static_cast<int>(random() % static_cast<unsigned>(bound));
}

bool coin(Random& random) {
    return below(random, 2) == 1;
}

// Each of these has an exact binary value and a short decimal one, so the scales can be compared
// with == after a trip through text.
const double kScales[] = {0.5, 1, 2, 2.5};

double anyScale(Random& random) {
    return kScales[below(random, std::size(kScales))];
}

/// One change of the desired rendition, described for the log.
using Change = std::function<std::string(WT_Stream_File&, Random&)>;

// An entry edits the desired state and returns its line for the log; the changes reach the stream
// when a shape is drawn. Adding, removing or reordering entries, or drawing more random numbers in
// one, changes what a given seed stands for.
const Change kChanges[] = {
    [](WT_Stream_File& file, Random& random) {
        const bool on = coin(random);
        file.desired_attribute_state().fill().set(on);
        return std::string("fill ") + (on ? "on" : "off");
    },
    [](WT_Stream_File& file, Random& random) {
        const bool on = coin(random);
        file.desired_attribute_state().delineate().set(on);
        return std::string("delineate ") + (on ? "on" : "off");
    },
    [](WT_Stream_File& file, Random& random) {
        // Ids 0 to 10. The pattern is built anew, so without the coin its scale is back at the
        // default.
        WT_Fill_Pattern pattern(WT_Fill_Pattern::Pattern{below(random, 11)});
        if (coin(random)) pattern.set_pattern_scale(anyScale(random));
        file.desired_attribute_state().fill_pattern() = pattern;
        return "fill pattern " + std::to_string(pattern.pattern_id()) + " scale " +
               std::to_string(pattern.pattern_scale());
    },
    [](WT_Stream_File& file, Random& random) {
        const auto number = static_cast<std::int16_t>(below(random, 3));
        // A stream carries a scale only with a tile.
        WT_User_Fill_Pattern pattern(number);
        if (below(random, 4) != 0) {
            // The number is also the first byte of the tile, so two numbers never share a tile.
            // One number in four comes without a tile, even if it had one before.
            pattern = WT_User_Fill_Pattern(number, {{2, 1}, {std::uint8_t(number), 0xA5}});
            if (below(random, 4) != 0) pattern.set_pattern_scale(coin(random) ? 1.5 : 2);
        }
        file.desired_attribute_state().user_fill_pattern() = pattern;
        return "user fill pattern " + std::to_string(number) + (pattern.tile() ? " tiled" : "") +
               " scale " + std::to_string(pattern.pattern_scale());
    },
    [](WT_Stream_File& file, Random& random) {
        const auto number = static_cast<std::int16_t>(below(random, 3));
        const int lines = below(random, 3);
        // A stream carries the dimensions only with lines.
        WT_User_Hatch_Pattern pattern(
            number, lines > 0 ? WT_Pattern_Dimensions{4, 3} : WT_Pattern_Dimensions{});
        for (int line = 0; line < lines; ++line) {
            // The ASCII form has the last number only with dashes.
            if (coin(random)) {
                // The last number is 0 here because a line without dashes could not bring another
                // value back from an ASCII stream.
                pattern.add_line({{1, 2, 0.5, double(number), 0}, {}});
            } else {
                pattern.add_line({{1, 2, 0.5, double(number), 1.5}, {4, 0.25}});
            }
        }
        file.desired_attribute_state().user_hatch_pattern() = pattern;
        return "user hatch pattern " + std::to_string(number) + " of " + std::to_string(lines);
    },
    [](WT_Stream_File& file, Random& random) {
        const int weight = 10 * below(random, 3);
        file.desired_attribute_state().line_weight().set(weight);
        return "line weight " + std::to_string(weight);
    },
    [](WT_Stream_File& file, Random& random) {
        // The style is edited in place, so options pile up from one change to the next. The reset
        // drops them all at once, and the writer then has to send defaults for those the stream
        // still has.
        WT_Line_Style& style = file.desired_attribute_state().line_style();
        switch (below(random, 5)) {
            case 0: style.set_adapt_patterns(coin(random)); return std::string("adapt patterns");
            case 1: style.set_pattern_scale(anyScale(random)); return std::string("line scale");
            case 2:
                style.set_line_join(WT_Line_Style::Join{below(random, 4)});
                return std::string("line join");
            case 3:
                style.set_line_end_cap(WT_Line_Style::Cap{below(random, 4)});
                return std::string("line end cap");
            default: style = WT_Line_Style(); return std::string("line style reset");
        }
    },
    [](WT_Stream_File& file, Random& random) {
        // Ids 1 to 4, with solid among them, since it treats the line style differently from the
        // others.
        const auto id = WT_Line_Pattern::Pattern{1 + below(random, 4)};
        file.desired_attribute_state().line_pattern().set(id);
        return "line pattern " + std::to_string(id);
    },
    [](WT_Stream_File& file, Random& random) {
        // The second length is 5, 6 or 7 whatever the number is, so the same number can return
        // with other lengths.
        const std::int16_t values[] = {10, std::int16_t(5 + below(random, 3))};
        file.desired_attribute_state().dash_pattern().set(101 + below(random, 2), values);
        return std::string("dash pattern");
    },
    [](WT_Stream_File& file, Random& random) {
        WT_Attribute_State& desired = file.desired_attribute_state();
        if (coin(random)) {
            // An earlier change may have cut the map to as few as two entries, so the index is
            // drawn from its present size.
            const std::int32_t index = below(random, std::as_const(desired).color_map().size());
            desired.color() = WT_Color(index, std::as_const(desired).color_map());
            return "colour index " + std::to_string(index);
        }
        // 51 times 0 to 5 gives 0 to 255, which just fits the byte.
        const auto level = static_cast<std::uint8_t>(51 * below(random, 6));
        desired.color() = WT_Color({level, 7, 200});
        return "colour " + std::to_string(level);
    },
    [](WT_Stream_File& file, Random& random) {
        std::vector<WT_Packed_Color> entries;
        // Two to five entries that share a shade and differ in their second component, so no two
        // entries of a map are the same colour.
        const int size = 2 + below(random, 4);
        const auto shade = static_cast<std::uint8_t>(below(random, 256));
        for (int entry = 0; entry < size; ++entry) {
            entries.push_back({shade, static_cast<std::uint8_t>(entry), 9});
        }
        file.desired_attribute_state().color_map() = WT_Color_Map(entries);
        return "colour map of " + std::to_string(size);
    },
    [](WT_Stream_File& file, Random& random) {
        const int number = 1 + below(random, 3);
        // The name follows from the number, so a layer that returns always has the name it had
        // before.
        file.desired_attribute_state().layer() =
            WT_Layer(file, number, WT_Text_String("layer " + std::to_string(number)));
        return "layer " + std::to_string(number);
    },
    [](WT_Stream_File& file, Random& random) {
        const bool visible = coin(random);
        file.desired_attribute_state().visibility().set(visible);
        return std::string("visibility ") + (visible ? "on" : "off");
    },
    [](WT_Stream_File& file, Random& random) {
        // One part of the font changes at a time and the others keep their earlier values, so a
        // writer has to cope with partial changes.
        WT_Font& font = file.desired_attribute_state().font();
        switch (below(random, 4)) {
            case 0: font.height().set(100 * (1 + below(random, 3))); return std::string("height");
            case 1: font.name().set(coin(random) ? u"Serif" : u"Sans"); return std::string("name");
            case 2:
                font.rotation().set(static_cast<std::uint16_t>(4096 * below(random, 3)));
                return std::string("font rotation");
            default:
                font.style().set({coin(random), coin(random), false});
                return std::string("font style");
        }
    },
    [](WT_Stream_File& file, Random& random) {
        WT_Attribute_State& desired = file.desired_attribute_state();
        switch (below(random, 5)) {
            case 0: {
                const int id = 1 + below(random, 8);
                // Ids up to 5 carry a parameter in the stream. The others get 0, as a parameter of
                // theirs would not come back.
                desired.pen_pattern() = WT_Pen_Pattern(id, id <= 5 ? 50 : 0);
                return "pen pattern " + std::to_string(id);
            }
            case 1:
                desired.merge_control() =
                    WT_Merge_Control(WT_Merge_Control::Mode{309 + below(random, 3)});
                return std::string("merge control");
            case 2:
                desired.contrast_color() =
                    WT_Contrast_Color({1, 2, std::uint8_t(below(random, 3))});
                return std::string("contrast colour");
            case 3:
                desired.text_background() = WT_Text_Background(
                    WT_Text_Background::Kind{std::uint8_t(below(random, 3))}, below(random, 3));
                return std::string("text background");
            default:
                desired.text_halign() =
                    WT_Text_HAlign(WT_Horizontal_Alignment{std::uint8_t(below(random, 3))});
                return std::string("text alignment");
        }
    },
    [](WT_Stream_File& file, Random& random) {
        WT_URL_List& links = file.desired_attribute_state().url().url_list();
        // The list is refilled from empty, so a count of 0 leaves no links. With two links, both
        // may have the same index and address.
        links.remove_all();
        const int count = below(random, 3);
        for (int link = 0; link < count; ++link) {
            const int index = below(random, 3);
            links.add({index, WT_Text_String("https://example.com/" + std::to_string(index))});
        }
        return "links " + std::to_string(count);
    },
};

// The values index kShapes, so the two must keep the same order.
enum class Shape { Polyline, Line, Polygon, Polytriangle, OutlineEllipse, FilledEllipse, Text };

struct ShapeKind {
    WT_Object::ID id;
    const char* name;
    RenditionBit attributes;  // those that it syncs
};

// Part of each mask in kShapes, whatever else a shape needs.
constexpr RenditionBit kEveryShape = kPlacementAttributes | RenditionBit::Color;

// Polyline and Line share an object id, because a line is drawn as a polyline of two points. A
// mask that is too wide makes differences report attributes the writer had no need to send; one
// that is too narrow hides real faults.
const ShapeKind kShapes[] = {
    {WT_Object::ID::Polyline, "polyline",
     kEveryShape | kLineAttributes | RenditionBit::Fill | RenditionBit::Delineate},
    {WT_Object::ID::Polyline, "line",
     kEveryShape | kLineAttributes | RenditionBit::Fill | RenditionBit::Delineate},
    {WT_Object::ID::Polygon, "polygon",
     kEveryShape | kAreaAttributes | RenditionBit::Pen_Pattern | RenditionBit::Delineate},
    {WT_Object::ID::Polytriangle, "polytriangle",
     kEveryShape | kAreaAttributes | RenditionBit::Pen_Pattern},
    {WT_Object::ID::Outline_Ellipse, "outline ellipse", kEveryShape | kLineAttributes},
    {WT_Object::ID::Filled_Ellipse, "filled ellipse", kEveryShape | kAreaAttributes},
    {WT_Object::ID::Text, "text",
     kEveryShape | RenditionBit::Font | RenditionBit::Pen_Pattern | RenditionBit::Text_Background |
         RenditionBit::Text_HAlign | RenditionBit::Contrast_Color},
};

/// Whether a shape is a set of points that a writer may merge with the one before it.
bool isJoinable(Shape shape) {
    // These are the shapes for which pointsOf can continue an earlier one and joined can rebuild
    // the result.
    return shape == Shape::Polyline || shape == Shape::Line || shape == Shape::Polytriangle;
}

bool isPolyline(Shape shape) {
    return shape == Shape::Polyline || shape == Shape::Line;
}

using Points = std::vector<WT_Point32>;

/// What a reader must hold when it reads a drawable.
struct Drawn {
    // The kind that was drawn, which after a join may not be the one first picked at random.
    Shape shape;
    // The index of this drawing in the log.
    std::size_t step;
    // A state of its own, because the desired one moves on with the steps that follow.
    WT_Attribute_State rendition;
    Points points;
    WT_Point32 open_end;      // where a polyline drawn next may join it
    bool joins = false;       // meets the drawable before it
    bool must_merge = false;  // ... with no change in between
};

/// The points of a shape, or of one that meets `previous` at its open end or its last edge.
Points pointsOf(Shape shape, int step, const Drawn* previous) {
    // The step is part of each point, which keeps shapes of different steps apart. The jump to
    // 70'000 is more than 16 bits can hold.
    const Points own = {{step, 0}, {step + 40, 70'000}, {step, 9}};
    if (!previous) return shape == Shape::Line ? Points{own[0], own[1]} : own;
    if (shape == Shape::Polytriangle) {
        const Points& strip = previous->points;
        // A strip goes on from its last two points, so one new point adds one triangle. The
        // earlier strip has at least three points, so both exist.
        return {strip[strip.size() - 2], strip.back(), own[1]};
    }
    const WT_Point32 end = previous->open_end;
    // Odd steps start at the open end, even ones come back to it.
    const bool starts = step % 2 == 1;
    if (shape == Shape::Line) return starts ? Points{end, own[1]} : Points{own[1], end};
    // If step 7 goes on from (6, 9), it gives (6, 9), (47, 70'000), (7, 9). An even step puts the
    // shared point last, so that the join at the other end is tried as well.
    return starts ? Points{end, own[1], own[2]} : Points{own[1], own[2], end};
}

/// Polylines join at a shared end point and strips at their shared edge, as a writer joins them.
std::optional<Points> joined(Shape shape, const Points& a, const Points& b) {
    // The result must have the points in the writer's order, as readBack compares them one by one.
    // When more than one pair of ends meets, the first branch that fits decides, so the order of
    // the branches counts too.
    Points out;
    // Generic in its iterators, so that it takes forward and reverse ranges.
    const auto add = [&out](auto from, auto to) { out.insert(out.end(), from, to); };
    if (shape == Shape::Polytriangle) {
        // The last edge of a must be the first edge of b, in the same direction.
        if (a.size() < 2 || a[a.size() - 2] != b[0] || a.back() != b[1]) return std::nullopt;
        add(a.begin(), a.end());
        // The two shared points are in the result already.
        add(b.begin() + 2, b.end());
    } else if (a.front() == b.front()) {
        // Both start at the same point: with a = P, Q and b = P, R the result is R, P, Q. The
        // reversed b stops one short so that P appears once.
        add(b.rbegin(), b.rend() - 1);
        add(a.begin(), a.end());
    } else if (a.back() == b.front()) {
        add(a.begin(), a.end());
        add(b.begin() + 1, b.end());
    } else if (a.back() == b.back()) {
        add(a.begin(), a.end());
        // Both end at the same point: a = Q, P and b = R, P give Q, P, R, with b reversed and its
        // shared P left out.
        add(b.rbegin() + 1, b.rend());
    } else if (a.front() == b.back()) {
        // b leads into the start of a, so it goes in front, without its last point.
        add(b.begin(), b.end() - 1);
        add(a.begin(), a.end());
    } else {
        // No shared end, so the two cannot be one polyline.
        return std::nullopt;
    }
    return out;
}

WT_Result draw(Shape shape, WT_Stream_File& file, int step, const Points& points) {
    // Ellipses and text are placed by the step alone and ignore the points.
    const WT_Point32 centre{step, step};
    switch (shape) {
        case Shape::Polyline:
        case Shape::Line: return WT_Polyline(points).serialize(file);
        case Shape::Polygon: return WT_Polygon(points).serialize(file);
        case Shape::Polytriangle: return WT_Polytriangle(points).serialize(file);
        case Shape::OutlineEllipse: return WT_Outline_Ellipse(centre, 30, 20).serialize(file);
        case Shape::FilledEllipse: return WT_Filled_Ellipse(centre, 30, 20).serialize(file);
        case Shape::Text: return WT_Text(centre, WT_Text_String("label")).serialize(file);
    }
    // Reached just for a value that is none of the enumerators; the cases above all return.
    return WT_Result::Not_Supported;
}

/// Streams before 00.37 carry only the first address of a link.
bool sameLinks(const WT_URL_List& desired, const WT_URL_List& read, int version) {
    if (version >= WT_Version::kIndexedUrls) return desired == read;
    // With either list empty the two match only if both are, which also keeps the next line from
    // following a null head.
    if (!desired.head() || !read.head()) return !desired.head() && !read.head();
    return desired.head()->address() == read.head()->address();
}

/// The differences, in those attributes that `shape` depends on, between a rendition that was
/// desired and the one read.
std::string differences(const Drawn& drawn, const WT_Attribute_State& read, int version) {
    const WT_Attribute_State& desired = drawn.rendition;
    // Attributes outside the mask may rightly differ: a writer need not send them for this shape,
    // and the reader then still holds older values.
    const RenditionBit mask = kShapes[static_cast<int>(drawn.shape)].attributes;
    std::ostringstream out;
    const auto check = [&](RenditionBit bit, bool same, const char* name) {
        // True when the bit is already in the mask. An ellipse, for one, is not checked for its
        // font.
        if ((mask | bit) == mask && !same) out << name << " differs; ";
    };

    // Compared by the colour itself and not by its index. The colour map has no check of its own,
    // so a wrong map shows up here as a wrong colour.
    check(RenditionBit::Color, desired.color().rgba() == read.color().rgba(), "colour");
    check(RenditionBit::Visibility, desired.visibility().visible() == read.visibility().visible(),
          "visibility");
    check(RenditionBit::URL, sameLinks(desired.url().url_list(), read.url().url_list(), version),
          "URL");
    // The number is enough, as each number has one fixed name.
    check(RenditionBit::Layer, desired.layer().layer_num() == read.layer().layer_num(), "layer");
    const auto& style = desired.line_style();
    const auto& style_read = read.line_style();
    // Covers the four options that the random changes set.
    check(RenditionBit::Line_Style,
          style.adapt_patterns() == style_read.adapt_patterns() &&
              style.pattern_scale() == style_read.pattern_scale() &&
              style.line_join() == style_read.line_join() &&
              style.line_end_cap() == style_read.line_end_cap(),
          "line style");
    check(RenditionBit::Line_Pattern, desired.line_pattern() == read.line_pattern(),
          "line pattern");
    check(RenditionBit::Dash_Pattern, desired.dash_pattern() == read.dash_pattern(),
          "dash pattern");
    check(RenditionBit::Fill_Pattern,
          desired.fill_pattern().pattern_id() == read.fill_pattern().pattern_id() &&
              desired.fill_pattern().pattern_scale() == read.fill_pattern().pattern_scale(),
          "fill pattern");
    check(RenditionBit::User_Fill_Pattern, desired.user_fill_pattern() == read.user_fill_pattern(),
          "user fill pattern");
    check(RenditionBit::User_Hatch_Pattern,
          desired.user_hatch_pattern() == read.user_hatch_pattern(), "user hatch pattern");
    check(RenditionBit::Line_Weight, desired.line_weight() == read.line_weight(), "line weight");
    check(RenditionBit::Pen_Pattern, desired.pen_pattern() == read.pen_pattern(), "pen pattern");
    check(RenditionBit::Merge_Control, desired.merge_control() == read.merge_control(),
          "merge control");
    check(RenditionBit::Contrast_Color, desired.contrast_color() == read.contrast_color(),
          "contrast colour");
    check(RenditionBit::Text_Background, desired.text_background() == read.text_background(),
          "text background");
    check(RenditionBit::Text_HAlign, desired.text_halign() == read.text_halign(), "text alignment");
    check(RenditionBit::Font, desired.font() == read.font(), "font");

    // A fill ends a delineate, and streams before 06.01 have none.
    const bool filled = drawn.shape == Shape::Polygon;
    // For a polygon the reader must hold no delineate even where one was desired, and at version
    // 600 or below that goes for the other shapes too. At 601 a polyline must bring back the
    // desired value.
    const bool delineated = desired.delineate().delineate() && !filled && version > 600;
    check(RenditionBit::Delineate, delineated == read.delineate().delineate(), "delineate");
    return out.str();
}

// The log has one entry for each step, change or drawing alike, so a step number is also an index
// into it. The drawings are in the order they were written.
struct WrittenRun {
    Bytes stream;
    std::vector<std::string> log;
    std::vector<Drawn> drawn;
};

WrittenRun writeRun(unsigned seed, Form form, int version, bool merging) {
    WrittenRun run;
    Writer writer(form, version);
    writer.file.options().merge_drawables = merging;
    Random random(seed);
    // Whether the desired state was edited since the last drawing. An edit counts even if it set
    // the value that was there already.
    bool changed = false;
    for (std::size_t step = 0; step < 60; ++step) {
        // Two steps in three are changes, so several often pile up before a drawing.
        if (below(random, 3) != 0) {
            run.log.push_back(kChanges[below(random, std::size(kChanges))](writer.file, random));
            changed = true;
            continue;
        }
        auto shape = Shape{below(random, std::size(kShapes))};
        // Points into run.drawn, so it must not be used after the push_back below, which may move
        // the elements.
        const Drawn* previous = run.drawn.empty() ? nullptr : &run.drawn.back();
        // Often a set of points goes on from the one before it.
        const bool joins = previous && isJoinable(previous->shape) && coin(random);
        // Polylines and lines may follow each other. Any other mix takes the earlier shape: a text
        // picked after a polytriangle becomes a polytriangle.
        if (joins && !(isPolyline(shape) && isPolyline(previous->shape))) shape = previous->shape;

        const int at = static_cast<int>(step);
        Points points = pointsOf(shape, at, joins ? previous : nullptr);
        // Logged before drawing, so that the entry sits at the index of this step.
        run.log.push_back(std::string(kShapes[static_cast<int>(shape)].name) +
                          (joins ? " going on" : ""));
        EXPECT_OK(draw(shape, writer.file, at, points)) << "step " << step;
        // An odd step started at the old open end, so its last point is the free one; an even step
        // that joined ended there, so its first point is free. This must be worked out before the
        // points are moved into the record.
        const WT_Point32 open_end = !joins || at % 2 == 1 ? points.back() : points.front();
        run.drawn.push_back({shape, step, std::as_const(writer.file).desired_attribute_state(),
                             std::move(points), open_end, joins, joins && !changed});
        changed = false;
    }
    // A merging writer may still hold back the last drawable, so the stream is complete only after
    // finish.
    run.stream = writer.finish();
    return run;
}

std::string logUpTo(const WrittenRun& run, std::size_t step) {
    std::string text;
    // The given step is included, so it must be an index that exists in the log.
    for (std::size_t each = 0; each <= step; ++each) {
        text += std::to_string(each) + ": " + run.log[each] + "\n";
    }
    return text;
}

struct Fault {
    // The last step to show in the log, and the step blamed for the fault.
    std::size_t step;
    std::string what;
};

/// Reads the run back, and answers the first fault it finds, or nothing. With merging on, one
/// drawable read may stand for several written, which must then have had the same rendition.
std::optional<Fault> readBack(const WrittenRun& run, int version, bool merging, Pace pace) {
    Reader reader(MemoryStream{run.stream}, pace);
    // The last step, used when a fault belongs to no one drawing, so that the whole log is shown.
    const std::size_t end = run.log.size() - 1;
    // The first written drawable that has not been matched with one read.
    std::size_t next = 0;
    while (true) {
        const WT_Result result = reader.process();
        // The one result that ends a run well; any other than Ok is a fault.
        if (result == WT_Result::End_Of_Stream_Opcode) break;
        if (result != WT_Result::Ok) {
            return Fault{end, "reading gave result " + testing::PrintToString(result)};
        }
        const WT_Object& object = *reader.file.current_object();
        // An origin that a writer puts before a set of short steps draws nothing.
        if (object.object_type() != WT_Object::Type::Drawable ||
            object.object_id() == WT_Object::ID::Origin) {
            continue;
        }
        if (next == run.drawn.size()) return Fault{end, "more drawables than written"};

        const Drawn& first = run.drawn[next++];
        const ShapeKind& kind = kShapes[static_cast<int>(first.shape)];
        if (object.object_id() != kind.id) {
            return Fault{first.step, std::string("read back not as a ") + kind.name};
        }
        std::vector<const Drawn*> parts = {&first};
        if (isJoinable(first.shape)) {
            // The cast is to a reference, so an object that is not a point set throws instead of
            // giving null.
            const auto read = dynamic_cast<const WT_Point_Set&>(object).points();
            Points points = first.points;
            // Takes in written shapes for as long as the object read has more points than they
            // explain. Without merging the loop does not run, and each object must match one
            // shape.
            while (merging && read.size() > points.size() && next < run.drawn.size() &&
                   run.drawn[next].joins) {
                const std::optional<Points> more =
                    joined(first.shape, points, run.drawn[next].points);
                // The parts do not meet, so points stays shorter than what was read and the
                // comparison below reports the fault.
                if (!more) break;
                points = *more;
                parts.push_back(&run.drawn[next++]);
            }
            if (!std::ranges::equal(read, points)) {
                return Fault{parts.back()->step, "read back with other points"};
            }
            // The object has been explained in full, so a shape that had to merge with it and is
            // still waiting was written apart.
            if (merging && next < run.drawn.size() && run.drawn[next].must_merge) {
                return Fault{run.drawn[next].step, "not merged with the drawable before it"};
            }
        }
        // Each part is checked against the one rendition the reader holds now, so a merge across a
        // change that matters to the shape is caught.
        for (const Drawn* part : parts) {
            const std::string what = differences(*part, reader.rendition(), version);
            if (!what.empty()) return Fault{part->step, what};
        }
    }
    // Shapes left over here were drawn but never came out of the stream.
    if (next != run.drawn.size()) return Fault{end, "fewer drawables than written"};
    return std::nullopt;
}

TEST(Rendition, ComesBackWithEveryDrawableAsItWasDesired) {
    constexpr unsigned kSeeds = 30;
    // 30 and 36 are below the version that brought indexed links, and 600 and 601 lie on either
    // side of the one that brought the delineate.
    for (const int version : {30, 36, 55, 600, 601}) {
        for (const Form form : {Form::Ascii, Form::Binary}) {
            for (unsigned seed = 1; seed <= kSeeds; ++seed) {
                // Odd seeds write without merging and even ones with it, 15 of each for a version
                // and form.
                const bool merging = seed % 2 == 0;
                const WrittenRun run = writeRun(seed, form, version, merging);
                // One stream is read at each pace, so a fault at a single pace points to the
                // reader's handling of partial input.
                for (const Pace pace : kPaces) {
                    const std::optional<Fault> fault = readBack(run, version, merging, pace);
                    if (!fault) continue;
                    ADD_FAILURE() << "seed " << seed << ", version " << version
                                  << (form == Form::Binary ? ", binary" : ", ASCII")
                                  << (pace == Pace::Trickle ? ", a byte at a time" : ", whole")
                                  << (merging ? ", merging" : "") << ", step " << fault->step
                                  << ": " << fault->what << "\n"
                                  << logUpTo(run, fault->step);
                    // Stops at the first fault, since one log is enough to follow and later runs
                    // would often repeat the same cause.
                    return;
                }
            }
        }
    }
}

}  // namespace
