/*
 * Turns the kernel's objects into drawables of the stream. `writeObject` picks a writer by kind:
 * ellipses, polygons and text have drawables of their own, while curves and paths are broken into
 * lines that end up in `saveWritePolyline`. Colour and line width are set on the stream's desired
 * state before the drawable that needs them is serialized. Positions and lengths pass through
 * `scaled`, which maps the drawing's extents to whole numbers from 0. A failure of the kernel or
 * the stream is thrown as `HostFailure`.
 */
#include "Common/save_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/colors.h"
#include "Common/kernel_handles.h"
#include "platform/finally.h"
#include "platform/palette.h"
#include "w2d/attributes/palettes.h"
#include "w2d/w2d.h"

namespace {

constexpr double kLongerSide = 32'000;
constexpr double kDegreesPerTurn = 360;
constexpr int kSavedVersion = 55;

// Keeps the order of `kCubePalette`, so an index found here is valid there too.
constexpr auto kHostPalette = [] {
    std::array<HostColor, kCubePalette.size()> palette{};
    std::ranges::transform(kCubePalette, palette.begin(), toHostColor);
    return palette;
}();

// The factor that makes the longer side 32,000 units: extents of 200 by 100 give 160, hence 32,000
// by 16,000. Extents without a size give 0, which avoids the division and puts all points on one
// spot.
double scaleOf(const VectorHandle& drawing) {
    const double side =
        std::max(drawing.maximum.x - drawing.minimum.x, drawing.maximum.y - drawing.minimum.y);
    return side > 0 ? kLongerSide / side : 0;
}

// 90 degrees become a quarter of `kFullTurn`. The cast keeps the low 16 bits, which matters
// because `endsOf` can pass one turn: a start of 300 and a sweep of 90 end at 390.
std::uint16_t toAngle(double degrees) {
    return static_cast<std::uint16_t>(to_coordinate(degrees / kDegreesPerTurn * kFullTurn));
}

/// The ends of an arc, in the order that runs counter-clockwise.
std::array<double, 2> endsOf(double start, double sweep) {
    if (sweep >= 0) return {start, start + sweep};
    // A start of 30 with a sweep of -60 gives 330 and 30: the same 60 degrees, run the other way.
    return {start + sweep + kDegreesPerTurn, start};
}

PenValues valuesOf(const VectorPen& pen) {
    PenValues values{};
    require(vkGetPen(&pen, &values));
    return values;
}

BrushValues valuesOf(const VectorBrush& brush) {
    BrushValues values{};
    require(vkGetBrush(&brush, &values));
    return values;
}

template <class Desc>
std::span<const VectorPoint> pointArray(const Desc& desc) {
    // A negative count becomes 0, since the cast alone would make it huge. The unary plus turns an
    // array member into a pointer, so that arrays and pointers both fit. The span only views the
    // description's points.
    return {+desc.points, static_cast<std::size_t>(std::max(desc.count, 0))};
}

/// A name in a fixed field, which the host need not have terminated.
template <std::size_t kCapacity>
std::u16string_view nameIn(const WideChar (&field)[kCapacity]) {
    // Without a terminator, `find` returns the end of the field and the name takes all of it.
    return {field, std::ranges::find(field, u'\0')};
}

}  // namespace

// Memory that ran out keeps its own result, so that the caller can tell it from a file that cannot
// be written.
void requireWritten(WT_Result result) {
    if (result == WT_Result::Out_Of_Memory) throw HostFailure{HostResult::OutOfMemory};
    if (result != WT_Result::Ok) throw HostFailure{HostResult::WriteFailed};
}

SaveContext::SaveContext(WT_Stream_File& stream, const VectorHandle& drawing, bool textAsObjects)
    : stream_(stream), drawing_(drawing), textAsObjects_(textAsObjects), scale_(scaleOf(drawing)) {}

void SaveContext::writeBackground() {
    // The stream's own version has no background; the one that the file will claim has.
    const WT_Scoped_Setting version(stream_.options().version, kSavedVersion);
    const WT_Color_Map& map = std::as_const(stream_).desired_attribute_state().color_map();
    write(WT_Background(WT_Color(savePaletteIndex(drawing_.background), map)));
}

void SaveContext::writeLayer(std::int32_t number, const LayerDesc& layer) {
    write(WT_Layer(stream_, number, nameIn(layer.name)));
}

void SaveContext::writeObject(ObjectKind kind, ObjectData& data) {
    switch (kind) {
        // A point goes out as a polyline; `scaled` repeats it, which makes a line with two equal
        // ends.
        case ObjectKind::Point: return saveWritePolyline({&data.point.position, 1}, data.point.pen);
        case ObjectKind::Line: return saveWritePolyline(data.line.ends, data.line.pen);
        case ObjectKind::Rectangle: return writeRectangle(data.rectangle);
        case ObjectKind::Polyline:
            return saveWritePolyline(pointArray(data.polyline), data.polyline.pen);
        case ObjectKind::Beziers: return writeBeziers(data.parts);
        case ObjectKind::Polygon:
            return saveWritePolygon(pointArray(data.polygon), data.polygon.pen, data.polygon.brush);
        case ObjectKind::Ellipse: {
            const EllipseDesc& ellipse = data.ellipse;
            return saveWriteEllipse(ellipse.center, {ellipse.majorRadius, ellipse.minorRadius},
                                    ellipse.pen, &ellipse.brush);
        }
        case ObjectKind::Circle: {
            const CircleDesc& circle = data.circle;
            return saveWriteEllipse(circle.center, {circle.radius, circle.radius}, circle.pen,
                                    &circle.brush);
        }
        // An arc has no interior, so it passes no brush and gets an outline only.
        case ObjectKind::Arc: {
            const ArcDesc& arc = data.arc;
            return saveWriteEllipse(arc.center, {arc.radius, arc.radius, arc.start, arc.sweep},
                                    arc.pen, nullptr);
        }
        case ObjectKind::EllipticArc: {
            const EllipticArcDesc& arc = data.ellipticArc;
            return saveWriteEllipse(arc.center,
                                    {arc.majorRadius, arc.minorRadius, arc.start, arc.sweep},
                                    arc.pen, nullptr);
        }
        case ObjectKind::Pie:
        case ObjectKind::Chord: return writeSector(kind, data.sector);
        case ObjectKind::Path:
            return saveWritePath({data.path.count, data.path.points, data.path.types},
                                 data.path.pen);
        case ObjectKind::Text:
            return textAsObjects_ ? saveWriteText(data.text) : saveWriteTextOutline(data.text);
        case ObjectKind::Contours: return saveWriteConverted(&data, data.parts.pen);
        case ObjectKind::Spline: return saveWriteConverted(&data, data.polyline.pen);
        // Other kinds are left out without failing the save.
        default: return;
    }
}

void SaveContext::saveWritePolyline(Points points, const VectorPen& pen, bool close) {
    const PenValues values = valuesOf(pen);
    // This also keeps an empty span from `scaled`, which needs a first point to close a figure.
    if (points.empty() || values.style == PenStyle::None) return;

    saveSetColor(values.color);
    stream_.desired_attribute_state().line_weight().set(values.width);
    write(WT_Polyline(scaled(points, close)));
}

// Writes the area or the outline, not both. The area is chosen when the brush is not hollow and
// its colour differs from the kernel's reference colour, or when the pen draws nothing. Otherwise
// the points go out as a closed polyline.
void SaveContext::saveWritePolygon(Points points, const VectorPen& pen, const VectorBrush& brush) {
    const BrushValues fill = valuesOf(brush);
    const bool hollow = fill.style == BrushStyle::Hollow;
    const bool filled = (!hollow && fill.color != vkGetReferenceColor(&drawing_)) ||
                        valuesOf(pen).style == PenStyle::None;
    if (!filled) return saveWritePolyline(points, pen, true);
    // A hollow brush gets here only with a pen that draws nothing, so there is nothing to show.
    if (points.empty() || hollow || fill.color == drawing_.background) return;

    saveSetColor(fill.color);
    write(WT_Polygon(scaled(points, false)));
}

void SaveContext::saveWriteEllipse(const VectorPoint& center, const Arc& arc, const VectorPen& pen,
                                   const VectorBrush* brush) {
    const PenValues outline = valuesOf(pen);
    // No brush counts as a hollow one, which makes `filled` false below.
    const BrushValues fill = brush ? valuesOf(*brush) : BrushValues{BrushStyle::Hollow, 0, 0};
    const bool filled =
        fill.style != BrushStyle::Hollow &&
        (fill.color != vkGetReferenceColor(&drawing_) || outline.style == PenStyle::None);

    const WT_Point32 position = scaled(center);
    const std::int32_t major = scaled(arc.major);
    const std::int32_t minor = scaled(arc.minor);
    const auto [start, end] = endsOf(arc.start, arc.sweep);
    saveSetColor(filled ? fill.color : outline.color);
    if (filled)
        return write(WT_Filled_Ellipse(position, major, minor, toAngle(start), toAngle(end), 0));
    write(WT_Outline_Ellipse(position, major, minor, toAngle(start), toAngle(end), 0));
}

void SaveContext::saveWriteBezier(const std::array<VectorPoint, 4>& controls,
                                  const VectorPen& pen) {
    // Ten steps of 0.1 add up to just below 1, which makes eleven samples.
    constexpr int kSamples = 11;
    VectorPoint previous = controls[0];
    double t = 0;
    for (int sample = 0; sample < kSamples; ++sample, t += 0.1) {
        const double u = 1 - t;
        const double weights[] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        VectorPoint point{0, 0, controls[0].z, 0};
        for (std::size_t index = 0; index < controls.size(); ++index) {
            point.x += weights[index] * controls[index].x;
            point.y += weights[index] * controls[index].y;
        }
        // `exchange` hands over the last sample and keeps this one as the start of the next line.
        writeLine(std::exchange(previous, point), point, pen);
    }
}

// Walks the points by type. `current` is where the pen stands, and null until a point has set it;
// `figureStart` is where a close flag leads back to, which is the first point until a move sets
// another.
void SaveContext::saveWritePath(const PathRecord& path, const VectorPen& pen) {
    const Points points = pointArray(path);
    const VectorPoint* current = nullptr;
    const VectorPoint* figureStart = points.data();
    for (std::size_t index = 0; index < points.size(); ++index) {
        const VectorPoint& point = points[index];
        switch (const std::uint8_t type = path.types[index]) {
            case kPathMove:
            case kPathMove | kPathClose: current = figureStart = &point; break;
            case kPathLine:
            case kPathLine | kPathClose:
            case kPathCurve | kPathClose:
                // Without a current point there is no line to draw, and the point only becomes the
                // current one.
                if (current) writeLine(*current, point, pen);
                if (type & kPathClose) writeLine(point, *figureStart, pen);
                current = &point;
                break;
            case kPathCurve:
                // A curve takes three points: two controls and its end. One that starts at index 4
                // ends at 6, and the loop goes on at 7. If the array ends within a curve, the path
                // ends before it.
                index += 2;
                if (index >= points.size()) return;
                if (current)
                    saveWriteBezier({*current, point, points[index - 1], points[index]}, pen);
                current = &points[index];
                break;
            default: break;
        }
    }
}

void SaveContext::saveWriteText(const TextDesc& text) {
    constexpr double kTenthsPerTurn = 3600;
    saveSetColor(valuesOf(text.pen).color);

    const VectorFont& font = text.font;
    const WT_Font& desired = std::as_const(stream_).desired_attribute_state().font();
    // The escapement counts tenths of a degree: 900 gives a quarter of `kFullTurn`.
    const auto rotation = static_cast<std::uint16_t>(
        to_coordinate(font.escapement * double{kFullTurn} / kTenthsPerTurn));
    // The font has to be in the stream before the text that uses it. Width scale, spacing and
    // oblique keep the values that the stream already has.
    write(WT_Font(nameIn(font.faceName), font.weight >= kBoldWeight, font.italic != 0,
                  font.underline != 0, WT_Font_Charset{font.characterSet}, WT_Font_Pitch{},
                  WT_Font_Family{}, scaled(text.height), rotation,
                  desired.width_scale().width_scale(), desired.spacing().spacing(),
                  desired.oblique().oblique(), 0));
    write(WT_Text(scaled(text.position), +text.text));
}

void SaveContext::saveWriteTextOutline(TextDesc& text) {
    // The kernel converts this very description, so the sign of the height is dropped in place;
    // hence the parameter is not const.
    text.height = std::abs(text.height);
    saveWriteConverted(&text, text.pen);
}

void SaveContext::saveWriteConverted(const void* data, const VectorPen& pen) {
    PathRecord path{};
    require(vkObjectToPath(data, &path));
    // Set up only after the conversion has succeeded, and needed because `saveWritePath` can
    // throw.
    const platform::Finally freePath([&] { vkFreePath(&path); });
    saveWritePath(path, pen);
}

void SaveContext::writeLine(const VectorPoint& from, const VectorPoint& to, const VectorPen& pen) {
    saveWritePolyline(std::array{from, to}, pen);
}

void SaveContext::writeRectangle(const RectangleDesc& rectangle) {
    const auto& [from, to] = rectangle.corners;
    // Goes round the rectangle: corners (1, 2) and (5, 6) give (1, 2), (1, 6), (5, 6), (5, 2).
    // Joining them in another order could cross the sides.
    const VectorPoint corners[] = {from, {from.x, to.y, 0, 0}, to, {to.x, from.y, 0, 0}};
    saveWritePolygon(corners, rectangle.pen, rectangle.brush);
}

void SaveContext::writeBeziers(const PartsDesc& curves) {
    // Each curve has four points of its own and shares none with the next. Ten points make two
    // curves, and the last two are ignored.
    for (Points rest = pointArray(curves); rest.size() >= 4; rest = rest.subspan(4)) {
        saveWriteBezier({rest[0], rest[1], rest[2], rest[3]}, curves.pen);
    }
}

// The ellipse gives the arc and any fill; the straight edges are added after it. A chord needs one
// line between the ends of the arc, a pie two from the centre.
void SaveContext::writeSector(ObjectKind kind, const SectorDesc& sector) {
    const VectorPoint& center = sector.center;
    saveWriteEllipse(center, {sector.radius, sector.radius, sector.start, sector.sweep}, sector.pen,
                     &sector.brush);

    const auto pointAt = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        return VectorPoint{center.x + sector.radius * std::cos(radians),
                           center.y + sector.radius * std::sin(radians), center.z, 0};
    };
    // The same ends as the ellipse got, so that the edges meet the arc.
    const auto [start, end] = endsOf(sector.start, sector.sweep);
    if (kind == ObjectKind::Chord) return writeLine(pointAt(start), pointAt(end), sector.pen);
    writeLine(center, pointAt(start), sector.pen);
    writeLine(center, pointAt(end), sector.pen);
}

void SaveContext::saveSetColor(HostColor color) {
    WT_Attribute_State& desired = stream_.desired_attribute_state();
    desired.color().set(savePaletteIndex(color), std::as_const(desired).color_map());
}

std::int32_t SaveContext::savePaletteIndex(HostColor color) {
    // Searches the palette only when the colour changes. `lastIndex_` must therefore belong to
    // `lastColor_` from the start, as a match returns it unchecked.
    if (std::exchange(lastColor_, color) != color) {
        lastIndex_ = static_cast<std::int32_t>(platform::nearestPaletteIndex(kHostPalette, color));
    }
    return lastIndex_;
}

void SaveContext::write(const WT_Object& object) {
    requireWritten(object.serialize(stream_));
}

std::int32_t SaveContext::scaled(double length) const {
    return to_coordinate(length * scale_ + 0.5);
}

// Moves the lower corner of the extents to 0. With a minimum of 10 and a scale of 160, 12 becomes
// 320.5 before the conversion. Radii and text heights use the other overload, as a length must not
// be shifted.
WT_Point32 SaveContext::scaled(const VectorPoint& point) const {
    return {scaled(point.x - drawing_.minimum.x), scaled(point.y - drawing_.minimum.y)};
}

// The result views `points_`, which the next call overwrites, so it has to be written before then.
// The points must not be empty if `close` is set.
std::span<const WT_Point32> SaveContext::scaled(Points points, bool close) {
    // At most two more than were given, so that no push below allocates.
    memory_.book([&] { points_.reserve(points.size() + 2); });
    points_.clear();
    for (const VectorPoint& point : points) points_.push_back(scaled(point));
    // A lone point that is also closed ends up three times in the list, which uses up the two
    // extra places.
    if (points.size() == 1) points_.push_back(points_.front());
    if (close) points_.push_back(points_.front());
    return points_;
}
