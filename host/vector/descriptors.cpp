/*
 * Checks the caller's descriptors and reads them into drafts, and writes shapes back into
 * descriptors. visitDescriptor picks the record type for a kind, and the templates then ask with
 * `requires` which fields that record has; overloads of readDetail and writeDetail serve the
 * records that come with an attachment. A failed check throws out of readDescriptor before a draft
 * is returned. What writeDescriptor borrows from the lender stays out until releaseDescriptor is
 * called with the same kind.
 */
#include "vector/descriptors.h"

#include <algorithm>
#include <concepts>
#include <numeric>

#include "dwffilter/object_access.h"
#include "raster/pixels.h"
#include "vector/failure.h"

namespace host {
namespace {

// Makes a new attachment instead of changing the old one, which a detail copied from an existing
// object still shares with that object.
template <class T>
void attach(Detail& detail, T attachment) {
    detail.attachment =
        std::allocate_shared<Attachment>(TrackedAllocator<Attachment>(), std::move(attachment));
}

// A null pointer passes only with a count of 0; a negative count is a bad argument.
template <class T>
std::span<const T> arrayOf(const T* first, std::int32_t count) {
    require(count == 0 || (count > 0 && first));
    return {first, static_cast<std::size_t>(count)};
}

// In tenths of a degree, within one turn and with the sign kept: 90.04 gives 900, 360 gives 0 and
// -90 gives -900.
std::int32_t escapementOf(double rotation) {
    return static_cast<std::int32_t>(std::lround(rotation * 10) % 3600);
}

template <class Desc>
Style readStyle(const Desc& desc) {
    Style style;
    if constexpr (requires { desc.pen; }) {
        style = {desc.pen.style, desc.pen.width, desc.pen.secondWidth, desc.pen.color};
        // Stands in for the brush colour when the record has no brush, or one whose size is 0.
        style.brushColor = desc.pen.color;
    }
    if constexpr (requires { desc.brush; }) {
        // A brush of size 0 counts as not given, and the shape is then filled with the pen's
        // colour.
        style.filled = desc.brush.size == 0 || desc.brush.style != BrushStyle::Hollow;
        if (desc.brush.size != 0) style.brushColor = desc.brush.color;
    }
    if constexpr (requires { desc.fillRule; }) style.evenOdd = desc.fillRule != FillRule::NonZero;
    return style;
}

// Of the brush style only `filled` was kept, so whatever was not Hollow comes back as Solid.
template <class Desc>
void writeStyle(const Style& style, Desc& desc) {
    if constexpr (requires { desc.pen; }) {
        desc.pen = {sizeof(VectorPen),    style.penStyle, style.penWidth,
                    style.secondPenWidth, style.penColor, {}};
    }
    if constexpr (requires { desc.brush; }) {
        desc.brush.size = sizeof(VectorBrush);
        desc.brush.style = style.filled ? BrushStyle::Solid : BrushStyle::Hollow;
        desc.brush.color = style.brushColor;
    }
    if constexpr (requires { desc.fillRule; }) {
        desc.fillRule = style.evenOdd ? FillRule::EvenOdd : FillRule::NonZero;
    }
}

// Setting the radii resets the whole arc, so the angles have to be read after them. A record with
// a single radius uses it for both axes.
template <class Desc>
void readDetail(const Desc& desc, Detail& detail) {
    Arc& arc = detail.arc;
    if constexpr (requires { desc.radius; }) arc = {desc.radius, desc.radius};
    if constexpr (requires { desc.majorRadius; }) arc = {desc.majorRadius, desc.minorRadius};
    if constexpr (requires { desc.sweep; }) {
        arc.start = desc.start;
        arc.sweep = desc.sweep;
    }
}

template <class Desc>
void writeDetail(const Detail& detail, Desc& desc, std::byte* /*room*/) {
    if constexpr (requires { desc.radius; }) desc.radius = detail.arc.majorRadius;
    if constexpr (requires { desc.majorRadius; }) {
        desc.majorRadius = detail.arc.majorRadius;
        desc.minorRadius = detail.arc.minorRadius;
    }
    if constexpr (requires { desc.sweep; }) {
        desc.start = detail.arc.start;
        desc.sweep = detail.arc.sweep;
    }
}

void readDetail(const PartsDesc& desc, Detail& detail) {
    const auto sizes = arrayOf(desc.partSizes, desc.partCount);
    require(std::ranges::all_of(sizes, [](std::int32_t size) { return size >= 0; }));
    // Summed in 64 bits, where the 32-bit sizes cannot overflow. The parts may use fewer points
    // than there are, but not more: 3 and 4 pass with a count of 8, 5 and 4 do not.
    require(std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0}) <= desc.count);
    attach(detail, PartSizes(sizes.begin(), sizes.end()));
}

void writeDetail(const Detail& detail, PartsDesc& desc, std::byte* room) {
    const auto& sizes = detail.attached<PartSizes>();
    std::ranges::copy(sizes, reinterpret_cast<std::int32_t*>(room));
    desc.partSizes = reinterpret_cast<std::int32_t*>(room);
    desc.partCount = static_cast<std::int32_t>(sizes.size());
}

void readDetail(const PathDesc& desc, Detail& detail) {
    // One count serves both the points and their types.
    const auto types = arrayOf(desc.types, desc.count);
    attach(detail, PathTypes(types.begin(), types.end()));
}

void writeDetail(const Detail& detail, PathDesc& desc, std::byte* room) {
    std::ranges::copy(detail.attached<PathTypes>(), reinterpret_cast<std::uint8_t*>(room));
    desc.types = reinterpret_cast<std::uint8_t*>(room);
}

void readDetail(const TextDesc& desc, Detail& detail) {
    const WideChar* text = desc.text;
    require(text != nullptr);
    // The escapement is coarser than the rotation, which stays as long as the two agree.
    if (desc.font.escapement != escapementOf(detail.rotation)) {
        // Suppose the rotation is 30.04, which is written as 300. Reading 300 again leaves 30.04
        // alone, while 450 makes it 45.
        detail.rotation = normalizedAngle(desc.font.escapement / 10.0);
    }
    attach(detail, Label{text, desc.flags, desc.height, desc.width, desc.font});
}

void writeDetail(const Detail& detail, TextDesc& desc, std::byte* room) {
    const auto& label = detail.attached<Label>();
    // The NUL is copied too, and roomFor has counted it.
    std::copy_n(label.text.c_str(), label.text.size() + 1, reinterpret_cast<WideChar*>(room));
    desc.text = reinterpret_cast<WideChar*>(room);
    desc.flags = label.flags;
    desc.height = label.height;
    desc.width = label.width;
    desc.font = label.font;
    // Derived from the rotation, not taken from the stored font, so that it agrees with the
    // rotation in the header.
    desc.font.escapement = escapementOf(detail.rotation);
}

void readDetail(const ImageDesc& desc, Detail& detail) {
    require(desc.bitmapSize == sizeof(HostBitmap) && hasPixels(desc.bitmap));
    const std::uint8_t* pixels = desc.bitmap.pixels;
    // writeDetail hands out the object's own pixels, so the same address means that the record
    // came from this object. The stored picture then stays as it is.
    if (detail.attachment && detail.attached<Picture>().pixels.data() == pixels) return;

    // The start of the row after the last one, which is where the pixels end.
    const std::uint8_t* end = storedRow(desc.bitmap, desc.bitmap.height);
    Picture picture = {desc.bitmap, Vector<std::uint8_t>(pixels, end)};
    // The caller's pixels may go away after the call; writeDetail points the record at the copy
    // instead.
    picture.record.pixels = nullptr;
    require(picture.record.width > 0 && picture.record.height > 0);
    attach(detail, std::move(picture));
}

// Lends the object's own pixels without a copy, so they need no room in the lent block.
void writeDetail(const Detail& detail, ImageDesc& desc, std::byte* /*room*/) {
    const auto& picture = detail.attached<Picture>();
    desc.bitmapSize = sizeof(HostBitmap);
    desc.bitmap = picture.record;
    desc.bitmap.pixels = const_cast<std::uint8_t*>(picture.pixels.data());
}

/// The bytes that `writeDetail` needs for the array or the text that it points to.
std::size_t roomFor(const Shape& shape) {
    // For a shape without an attachment this is null, which get_if answers with null, so the
    // result is 0. A picture ends at 0 as well.
    const Attachment* attachment = shape.detail.attachment.get();
    if (const auto* label = std::get_if<Label>(attachment)) {
        return (label->text.size() + 1) * sizeof(WideChar);
    }
    if (const auto* sizes = std::get_if<PartSizes>(attachment)) {
        return sizes->size() * sizeof(std::int32_t);
    }
    const auto* types = std::get_if<PathTypes>(attachment);
    return types ? types->size() : 0;
}

// Points and the array that belongs to them share one block, points first. With 3 points and 2
// part sizes, the sizes start right after the third point and take 8 bytes.
template <class Desc>
void write(const Shape& shape, Lender& lender, Desc& desc) {
    std::byte* room = nullptr;
    desc = {};
    if constexpr (requires { desc.points; }) {
        const std::size_t size = shape.points.size() * sizeof(VectorPoint);
        room = static_cast<std::byte*>(lender.lend(size + roomFor(shape)));
        desc.points = reinterpret_cast<VectorPoint*>(room);
        desc.count = static_cast<std::int32_t>(shape.points.size());
        room += size;
    } else if constexpr (std::same_as<Desc, TextDesc>) {
        room = static_cast<std::byte*>(lender.lend(roomFor(shape)));
    }

    // Has to come after the pointer and the count are set, since the loop writes through them.
    VectorPoint* target = pointsOf(desc).begin();
    for (const Point& point : shape.points) *target++ = {point.x, point.y, 0, 0};
    writeStyle(shape.style, desc);
    writeDetail(shape.detail, desc, room);
    desc.header.size = sizeof desc;
}

/// Only the member for the kind is touched, so the caller's record need not be a whole union.
template <class Visit>
void visitDescriptor(ObjectKind kind, const void* data, Visit&& visit) {
    // A kind that visitObject does not accept ends as a bad argument. The cast drops const, so a
    // visitor that only reads must take its record as const.
    require(visitObject(kind, given(static_cast<ObjectData*>(const_cast<void*>(data))), visit));
}

}  // namespace

Draft readDescriptor(ObjectKind kind, const void* description, const Detail* replaced) {
    const std::uint32_t size = given(static_cast<const ObjectHeader*>(description)).size;
    // A polygon may come in the shorter polyline record, which has no brush. It is read as a
    // polyline and marked as filled afterwards, in the pen's colour.
    const bool lacksBrush = kind == ObjectKind::Polygon && size == sizeof(PolylineDesc);

    Draft draft;
    // Comes before the reading, because readDetail compares the new text or image with the old
    // rotation and pixels.
    if (replaced) draft.detail = *replaced;
    visitDescriptor(lacksBrush ? ObjectKind::Polyline : kind, description, [&](const auto& desc) {
        // A longer record is accepted, and what lies beyond the known part is ignored.
        require(size >= sizeof desc);
        const auto points = pointsOf(desc);
        draft.points = arrayOf(points.first, points.count);
        draft.style = readStyle(desc);
        readDetail(desc, draft.detail);
    });
    // Only now, because readStyle replaces the whole style.
    if (lacksBrush) draft.style.filled = true;
    return draft;
}

void writeDescriptor(const Shape& shape, LayerHandle layer, Lender& lender, void* data) {
    visitDescriptor(shape.kind, data, [&](auto& desc) {
        write(shape, lender, desc);
        // write clears the whole record, so these header fields have to be set after it.
        desc.header.kind = shape.kind;
        desc.header.layer = layer;
        desc.header.rotation = shape.detail.rotation;
    });
}

void releaseDescriptor(ObjectKind kind, void* data) {
    visitDescriptor(kind, data, [](auto& desc) {
        if constexpr (requires { desc.points; }) {
            // The one block also holds the part sizes or path types behind the points, so giving
            // back this pointer releases them too.
            Lender::takeBack(desc.points);
            desc.points = nullptr;
        } else if constexpr (requires { desc.text; }) {
            Lender::takeBack(desc.text);
            desc.text = nullptr;
        }
    });
}

}  // namespace host
