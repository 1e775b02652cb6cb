/*
 * Turns what a W2D stream reads into objects of a kernel drawing. The constructor registers member
 * functions through callback, which keeps a failure in status_ and answers the stream with
 * Not_Supported. The handlers for layers, links and pens store state that later shapes pick up,
 * while color, font and visibility are looked up in the stream's attribute state when a shape
 * arrives, so the order within the stream decides how an object looks. The shape handlers build a
 * descriptor and hand it to add; rotated and link then work on the handle that add returns.
 */
#include "Common/conversion.h"

#include <algorithm>
#include <cmath>

#include "Common/colors.h"
#include "Common/kernel_handles.h"
#include "platform/code_page.h"
#include "platform/finally.h"
#include "w2d/w2d.h"

namespace {

constexpr double kDegreesPerTurn = 360;

// The scale is linear: a quarter of kFullTurn gives 90.
double toDegrees(double angle) {
    return angle * kDegreesPerTurn / kFullTurn;
}

VectorPoint toVectorPoint(WT_Point32 point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y), 0, 0};
}

/// In degrees.
struct Arc {
    double start;
    double sweep;

    // A sweep of 360 counts as full only if it starts near 0; one from 90 to 90 is still drawn as
    // an arc.
    bool isFull() const {
        constexpr double kTolerance = 0.1;
        return std::abs(start) <= kTolerance && std::abs(sweep - kDegreesPerTurn) <= kTolerance;
    }
};

/// Neither angle is negative, and the start is less than a turn.
Arc dwfNormalizeArc(double start, double end) {
    while (end <= start) end += kDegreesPerTurn;
    while (end > kDegreesPerTurn) end -= kDegreesPerTurn;
    // Equal angles mean a whole turn: 0 and 0 become 0 and 360. An end that wrapped past zero gets
    // its turn back: 350 and 10 go to 370, then to 10, and sweep 10 + 360 - 350 = 20.
    return {start, start < end ? end - start : end + kDegreesPerTurn - start};
}

// Many patterns share one host style, so dash lengths are lost. A pattern that is not listed is
// drawn solid.
PenStyle penStyleOf(WT_Line_Pattern::Pattern pattern) {
    using enum WT_Line_Pattern::Pattern;
    switch (pattern) {
        case Dashed:
        case Short_Dash:
        case Medium_Dash:
        case Long_Dash:
        case Short_Dash_X2:
        case Medium_Dash_X2:
        case Long_Dash_X2:
        case Medium_Long_Dash:
        case Medium_Dash_Short_Dash_Short_Dash:
        case Long_Dash_Short_Dash: return PenStyle::Dash;
        case Dotted:
        case Sparse_Dot: return PenStyle::Dot;
        case Dash_Dot:
        case Long_Dash_Dot:
        case Medium_Dash_Dot_Short_Dash_Dot: return PenStyle::DashDot;
        case Long_Dash_Dot_Dot: return PenStyle::DashDotDot;
        default: return PenStyle::Solid;
    }
}

LinkRecord dwfMakeLinkRecord(std::u16string_view target) {
    LinkRecord record{};
    // copy cuts at the limit and writes no terminator; the units after the target are zero because
    // the record starts zeroed. setLink turns longer targets away before they get here.
    target.copy(record.target, kLongestLinkTarget);
    return record;
}

/// The turn of a font's baseline, in tenths of a degree.
std::int32_t escapementOf(const WT_Font& font) {
    constexpr std::int32_t kIgnoreRotation = 0x2000;
    return font.flags().flags() & kIgnoreRotation
               ? 0
               : to_coordinate(toDegrees(font.rotation().rotation()) * 10);
}

/// Bounds whose baseline is upright overrule the font.
std::int32_t escapementOf(const WT_Text& text, const WT_Font& font) {
    constexpr std::int32_t kUpward = 900;
    constexpr std::int32_t kDownward = 2700;
    const auto corners = text.bounds_option().points();
    // Only a baseline whose first two corners share the same x is judged by its corners. Text
    // without bounds, or with a slanted or level baseline, takes the font's own rotation.
    if (corners.empty() || corners[0].x != corners[1].x) return escapementOf(font);
    return corners[1].y > corners[0].y ? kUpward : kDownward;
}

VectorFont describe(const WT_Font& font, double height) {
    VectorFont record{};
    record.size = sizeof record;
    record.height = to_coordinate(height);
    record.orientation = escapementOf(font);
    record.weight = font.style().bold() ? kBoldWeight : 0;
    record.italic = font.style().italic();
    record.underline = font.style().underlined();
    record.characterSet = static_cast<std::uint8_t>(font.charset().charset());
    record.pitchAndFamily = static_cast<std::uint8_t>(font.pitch().pitch());
    // copy adds no terminator. Stopping one unit short of the capacity leaves a zero from the
    // initialized record behind a long name.
    font.name().name().unicode().copy(record.faceName, kFaceNameCapacity - 1);
    return record;
}

}  // namespace

// Binds a member function to this object, so the object must stay where it is while the stream can
// call it. The trailing auto... lets one wrapper serve callbacks that pass further arguments.
template <class Object>
auto Conversion::callback(void (Conversion::*convert)(const Object&)) {
    return [this, convert](const Object& object, WT_Stream_File&, auto...) {
        // status_ holds the outcome of the latest wrapped call alone. A reader that went on after
        // Not_Supported would overwrite the reason for the failure.
        status_ = guarded([&] { (this->*convert)(object); });
        return status_ == HostResult::Success ? WT_Result::Ok : WT_Result::Not_Supported;
    };
}

Conversion::Conversion(WT_Stream_File& stream, VectorHandle& drawing, ImageDecoder decodeImage)
    : rendition_(stream.current_attribute_state()),
      drawing_(drawing),
      decodeImage_(decodeImage),
      layers_(drawing) {
    stream.set_background_callback(callback(&Conversion::setBackground));
    stream.set_layer_callback(callback(&Conversion::setLayer));
    stream.set_url_callback(callback(&Conversion::setLink));
    stream.set_line_weight_callback(callback(&Conversion::setLineWeight));
    stream.set_line_pattern_callback(callback(&Conversion::setLinePattern));
    // Viewports are accepted and ignored, so they leave the drawing and status_ untouched.
    stream.set_viewport_callback([](WT_Viewport&, WT_Stream_File&) { return WT_Result::Ok; });
    stream.set_polyline_callback(callback(&Conversion::addPolyline));
    stream.set_polygon_callback(callback(&Conversion::addPolygon));
    stream.set_polytriangle_callback(callback(&Conversion::addPolytriangle));
    stream.set_filled_ellipse_callback(callback(&Conversion::addEllipse));
    stream.set_outline_ellipse_callback(callback(&Conversion::addEllipse));
    stream.set_text_callback(callback(&Conversion::addText));
    stream.set_image_callback(callback(&Conversion::addImage));
}

void Conversion::setBackground(const WT_Background& background) {
    require(vkSetBackground(&drawing_, toHostColor(background.color().rgba())));
}

void Conversion::setLayer(const WT_Layer& layer) {
    layers_.select(layer.layer_num(), layer.layer_name().unicode(), layer.visible());
}

void Conversion::setLink(const WT_URL& url) {
    const WT_URL_Item* item = url.url_list().tail();
    // Only the last item of the list counts. An empty list, or an address over the limit, ends the
    // current link; otherwise the link stays in force for the shapes that follow until the next
    // URL object.
    linkPending_ = item && item->address().length() <= kLongestLinkTarget;
    if (!linkPending_) return;

    linkRecord_ = dwfMakeLinkRecord(item->address().unicode());
    const WT_Text_String& text =
        item->friendly_name().is_empty() ? item->address() : item->friendly_name();
    memory_.book([&] { linkText_ = text.unicode(); });
}

void Conversion::setLineWeight(const WT_Line_Weight& weight) {
    penWidth_ = weight.weight_value();
}

void Conversion::setLinePattern(const WT_Line_Pattern& pattern) {
    penStyle_ = penStyleOf(pattern.pattern_id());
}

void Conversion::addPolyline(const WT_Polyline& polyline) {
    // The count is checked before the conversion because points[0] is read below.
    if (!isVisible() || polyline.count() < 1) return;

    VectorPoint* points = converted(polyline.points());
    // The host has separate kinds for one and two points; three or more become a polyline that
    // refers to the shared buffer.
    if (polyline.count() == 1) {
        link(add(ObjectKind::Point, PointDesc{{}, points[0], dwfMakePen()}));
    } else if (polyline.count() == 2) {
        link(add(ObjectKind::Line, LineDesc{{}, {points[0], points[1]}, dwfMakePen()}));
    } else {
        link(add(ObjectKind::Polyline, PolylineDesc{{}, points, polyline.count(), dwfMakePen()}));
    }
    // Set only after add has succeeded. dwfLoadStream reads it to decide whether a stream that
    // broke off still counts as loaded.
    geometryAdded_ = true;
}

void Conversion::addPolygon(const WT_Polygon& polygon) {
    if (!isVisible() || polygon.count() < 2) return;

    link(add(ObjectKind::Polygon, PolygonDesc{{},
                                              converted(polygon.points()),
                                              polygon.count(),
                                              dwfMakePen(),
                                              dwfMakeBrush(),
                                              FillRule::EvenOdd}));
    geometryAdded_ = true;
}

void Conversion::addPolytriangle(const WT_Polytriangle& strip) {
    constexpr std::int32_t kCorners = 3;
    if (!isVisible() || strip.count() < kCorners) return;

    VectorPoint* points = converted(strip.points());
    ObjectHandle triangle{};
    // Each point from the third on closes a triangle with the two before it: 5 points give
    // triangles starting at 0, 1 and 2. The windows overlap in the one converted buffer, so no
    // points are copied.
    for (std::int32_t first = 0; first <= strip.count() - kCorners; ++first) {
        triangle =
            add(ObjectKind::Polygon, PolylineDesc{{}, points + first, kCorners, dwfMakePen()});
    }
    link(triangle);
    geometryAdded_ = true;
}

void Conversion::addEllipse(const WT_Ellipse& ellipse) {
    if (!isVisible()) return;

    const bool filled = ellipse.object_id() == WT_Object::ID::Filled_Ellipse;
    const VectorPoint center = toVectorPoint(ellipse.position());
    const double major = ellipse.major();
    const double minor = ellipse.minor();
    // Both ends go to degrees before normalizing, since dwfNormalizeArc works with turns of 360.
    const Arc arc =
        dwfNormalizeArc(toDegrees(ellipse.start_angle()), toDegrees(ellipse.end_angle()));
    const VectorPen pen = dwfMakePen();
    const VectorBrush brush = dwfMakeBrush(filled ? BrushStyle::Solid : BrushStyle::Hollow);
    const double rotation = toDegrees(ellipse.rotation());

    // Unequal radii need the elliptic kinds, which carry both radii; equal ones use the circular
    // kinds with major as the radius. In each case a full turn is told from a partial one.
    if (major != minor) {
        const ObjectHandle object =
            arc.isFull()
                ? add(ObjectKind::Ellipse, EllipseDesc{{}, center, pen, brush, major, minor})
                : add(ObjectKind::EllipticArc,
                      EllipticArcDesc{{}, center, pen, major, minor, arc.start, arc.sweep});
        link(rotated(object, rotation, center));
    } else if (arc.isFull()) {
        // A full circle looks the same at any angle, so its rotation is not applied.
        link(add(ObjectKind::Circle, CircleDesc{{}, center, pen, brush, major}));
    } else if (filled) {
        // The angles of a circular arc are counted from the ellipse's turned axis.
        link(rotated(add(ObjectKind::Chord,
                         SectorDesc{{}, center, pen, VectorBrush{}, major, arc.start, arc.sweep}),
                     rotation, center));
    } else {
        link(rotated(add(ObjectKind::Arc, ArcDesc{{}, center, pen, major, arc.start, arc.sweep}),
                     rotation, center));
    }
}

void Conversion::addText(const WT_Text& text) {
    constexpr double kNaturalWidth = 1024;
    if (!isVisible()) return;

    // The host has no narrow text, so text that must fit a narrower place is made smaller.
    const WT_Font& font = rendition_.font();
    // A width scale of 512 gives 0.5, so a height of 200 becomes 100 and kTextNarrowed is set.
    // Scales above 1024 are capped at 1 and leave the height alone.
    const double narrowing = std::min(font.width_scale().width_scale() / kNaturalWidth, 1.0);
    const double height = font.height().height() * narrowing;
    const std::uint32_t flags = kTextOnBaseline | (narrowing < 1 ? kTextNarrowed : 0);

    // The descriptor takes a bare pointer to these characters, so the string has to be a local
    // that outlives the call to add. Its memory comes from memory_, hence the allocation inside
    // book, as with the point buffer and the link text.
    const std::pmr::u16string wide = memory_.book([&] { return wideCopyOf(text.string()); });
    const VectorPoint position = toVectorPoint(text.position());
    const ObjectHandle object = add(ObjectKind::Text, TextDesc{{},
                                                               position,
                                                               wide.c_str(),
                                                               flags,
                                                               height,
                                                               0,
                                                               dwfMakePen(),
                                                               dwfMakeBrush(),
                                                               describe(font, height)});
    // Escapements are in tenths of a degree and rotated takes degrees: 900 becomes 90.
    link(rotated(object, escapementOf(text, font) / 10.0, position));
}

void Conversion::addImage(const WT_Image& image) {
    // Without a decoder an image fails the conversion instead of being left out.
    if (!decodeImage_) throw HostFailure{HostResult::NotDwf};

    HostBitmap bitmap{};
    require(decodeImage_(image.data().data(), &bitmap, sizeof bitmap, kBitsPerPixel,
                         ColorOrder::BlueFirst, image.data().size(), nullptr, nullptr));
    // Set up only after decoding has succeeded, so a failed decode never reaches rkFreeBitmap.
    // From here on the pixels are freed even if add throws, and not before add has returned.
    const platform::Finally freePixels([&] { rkFreeBitmap(&bitmap); });

    add(ObjectKind::Image,
        ImageDesc{{},
                  {toVectorPoint(image.min_corner()), toVectorPoint(image.max_corner())},
                  sizeof bitmap,
                  bitmap});
}

std::pmr::u16string Conversion::wideCopyOf(const WT_Text_String& text) {
    std::pmr::u16string wide(text.unicode(), &memory_);
    // In the ASCII form a unit carries one byte. Mapping unit by unit keeps the length, and
    // matters for bytes above 0x7F, whose characters depend on the code page.
    if (text.is_ascii()) {
        for (char16_t& unit : wide) unit = platform::fromAnsi(static_cast<std::uint8_t>(unit));
    }
    return wide;
}

bool Conversion::isVisible() const {
    return rendition_.visibility().visible();
}

// Takes the style and width last set by the line handlers and the stream's current color, so a pen
// must be made anew for each shape.
VectorPen Conversion::dwfMakePen() const {
    return {sizeof(VectorPen), penStyle_, penWidth_, 0, toHostColor(rendition_.color().rgba()), {}};
}

// The exclusive or inverts the color: a white fill on a white background gives kWhite ^ kWhite =
// 0, which is black.
VectorBrush Conversion::dwfMakeBrush(BrushStyle style) const {
    // A fill in the colour of the background would not show.
    const HostColor color = toHostColor(rendition_.color().rgba());
    return {sizeof(VectorBrush),
            0,
            style,
            color == drawing_.background ? color ^ kWhite : color,
            0,
            {}};
}

VectorPoint* Conversion::converted(std::span<const WT_Point32> points) {
    // The buffer grows but never shrinks. After 500 points, a call with 3 overwrites the first 3
    // and leaves the rest stale, so callers must pass their own count along. Growing may move the
    // buffer, which is why earlier pointers end here.
    if (points_.size() < points.size()) memory_.book([&] { points_.resize(points.size()); });
    std::ranges::transform(points, points_.begin(), toVectorPoint);
    return points_.data();
}

// Desc must be the concrete descriptor type, because its static size goes into the header. The
// header is initialized first so that the size and kind set afterwards stand.
template <class Desc>
ObjectHandle Conversion::add(ObjectKind kind, Desc desc) {
    require(vkInitObjectDesc(&desc.header));
    desc.header.size = sizeof desc;
    desc.header.kind = kind;

    ObjectHandle object{};
    // The layer is asked for at each add, so a layer change in the stream takes effect with the
    // next object.
    require(vkAddObject(&drawing_, &layers_.layerToDrawOn(), kind, &desc, &object));
    return object;
}

// Hands the handle back so that calls can be nested inside link. An angle of 0 skips the kernel
// call.
ObjectHandle Conversion::rotated(ObjectHandle object, double degrees, const VectorPoint& center) {
    const RotationAngles angles = {0, 0, degrees};
    if (degrees != 0) require(vkRotateObject(&drawing_, &angles, &object, &center, 0));
    return object;
}

// Leaves linkPending_ set, so one URL can serve many objects.
void Conversion::link(const ObjectHandle& object) {
    if (!linkPending_) return;
    require(vkSetObjectLink(&drawing_, &object, &linkRecord_));
    require(vkSetObjectLinkText(&drawing_, &object, linkText_.c_str()));
}
