// The vector kernel's operations on single objects.

#include "dwffilter/vector_kernel.h"
#include "vector/content.h"
#include "vector/extents.h"
#include "vector/links.h"
#include "vector/outline.h"

namespace host {
namespace {

using LinkPart = VectorContent::LinkPart;

/// A link's text is given anew for every object, so its length must not decide the time.
constexpr std::size_t kLongestLinkText = 1024;

/// Runs an operation on an object that exists, given its drawing's content and its id.
template <class Body>
HostResult onObject(VectorHandle* drawing, const ObjectHandle* object, Body&& body) {
    return operation([&] {
        VectorContent& content = VectorContent::of(drawing);
        body(content, content.resolve(object));
    });
}

// An object on a deleted layer is passed over with Success, which lets the two enumerations below
// go on. The handle is a local of this call, so a callback must copy it to keep it.
HostResult visit(VectorHandle* drawing, std::uint32_t id, ObjectCallback callback, void* user) {
    if (drawing->content->layerOf(id).deleted) return HostResult::Success;
    const ObjectHandle object = drawing->content->handleOf(id);
    return callback(drawing, &object, user);
}

// Reads a bare descriptor into a Shape, so that it is traced just as a drawing's own object would
// be. The Shape only refers to the style, points and detail, which must all outlive the trace; the
// Outline returned owns its points. A descriptor that fails isSane gives an empty outline.
Outline outlineOf(const void* data) {
    const ObjectHeader& header = given(static_cast<const ObjectHeader*>(data));
    Detail turned;
    turned.rotation = normalizedAngle(header.rotation);
    const Draft draft = readDescriptor(header.kind, data, &turned);
    Vector<Point> points(draft.points.size());
    draft.copyPoints(points.data());

    const Shape shape = {header.kind, draft.style, points, draft.detail};
    Outline outline;
    if (isSane(shape)) outline.trace(shape);
    return outline;
}

}  // namespace
}  // namespace host

using namespace host;

HostResult vkInitObjectDesc(ObjectHeader* header) {
    // The right side is built before the assignment, so the caller's size and kind survive while
    // the other fields are reset.
    return operation([&] { *header = {given(header).size, header->kind, {}, 0, 0, kAllPoints}; });
}

HostResult vkAddObject(VectorHandle* drawing, const LayerHandle* layer, ObjectKind kind,
                       const void* description, ObjectHandle* object) {
    return operation([&] {
        VectorContent& content = VectorContent::of(drawing);
        // The layer is resolved before the object is added, and the handle, which the caller may
        // leave out, is written only once add has returned.
        const ObjectHandle added = content.add(content.layers().resolve(layer), kind, description);
        if (object) *object = added;
    });
}

HostResult vkGetObjectData(VectorHandle* drawing, const ObjectHandle* object, ObjectKind kind,
                           void* data) {
    return onObject(drawing, object,
                    [&](VectorContent& content, uint32_t id) { content.get(id, kind, data); });
}

HostResult vkSetObjectData(VectorHandle* drawing, const ObjectHandle* object, ObjectKind kind,
                           const void* data) {
    return onObject(drawing, object,
                    [&](VectorContent& content, uint32_t id) { content.set(id, kind, data); });
}

HostResult vkFreeObjectData(ObjectKind kind, void* data) {
    return operation([&] { releaseDescriptor(kind, data); });
}

HostResult vkRotateObject(VectorHandle* drawing, const RotationAngles* angles,
                          const ObjectHandle* object, const VectorPoint* center, uint32_t) {
    return onObject(drawing, object, [&](VectorContent& content, uint32_t id) {
        // Only a turn about z is taken, by a finite angle; an x or y angle other than 0 is
        // refused.
        require(given(angles).x == 0 && angles->y == 0 && std::isfinite(angles->z));
        content.rotate(id, {given(center).x, center->y}, angles->z);
    });
}

HostResult vkSetObjectLink(VectorHandle* drawing, const ObjectHandle* object,
                           const LinkRecord* link) {
    return onObject(drawing, object, [&](VectorContent& content, uint32_t id) {
        content.setLink(id, LinkPart::Target, textIn(given(link).target));
    });
}

HostResult vkSetObjectLinkText(VectorHandle* drawing, const ObjectHandle* object,
                               const WideChar* text) {
    return onObject(drawing, object, [&](VectorContent& content, uint32_t id) {
        require(text != nullptr);
        // Counts at most 1024 units, testing the bound before the read, so text[1024] is never
        // touched. A text of 3000 units is cut to its first 1024, and one of 5 keeps its 5.
        size_t length = 0;
        while (length < kLongestLinkText && text[length] != u'\0') ++length;
        content.setLink(id, LinkPart::Text, {text, length});
    });
}

HostResult vkGetObjectLink(VectorHandle* drawing, const ObjectHandle* object,
                           const WideChar** target, const WideChar** text) {
    return onObject(drawing, object, [&](VectorContent& content, uint32_t id) {
        given(target) = content.link(id, LinkPart::Target);
        given(text) = content.link(id, LinkPart::Text);
    });
}

HostResult vkEnumObjects(VectorHandle* drawing, ObjectCallback callback, void* user, uint32_t) {
    return operation([&] {
        require(callback != nullptr);
        // Taken once, before the first callback, so ids that a callback adds above it are not
        // visited. The loop also ends at the first result other than Success, and that result is
        // returned.
        const uint32_t last = VectorContent::of(drawing).lastId();
        HostResult result = HostResult::Success;
        for (uint32_t id = 1; id <= last && result == HostResult::Success; ++id) {
            result = visit(drawing, id, callback, user);
        }
        return result;
    });
}

HostResult vkEnumLayerObjects(VectorHandle* drawing, const LayerHandle* layer,
                              ObjectCallback callback, void* user, uint32_t) {
    return operation([&] {
        require(callback != nullptr);
        const VectorContent& content = VectorContent::of(drawing);
        const uint32_t last = content.lastId();
        HostResult result = HostResult::Success;
        // Follows the layer's chain instead of testing each id. It ends at kNoId or at the first
        // id above last: with 7 as last, an object 8 that a callback links in ends the walk
        // unvisited. The next id is asked for after the callback has returned.
        for (uint32_t id = content.layers()[content.layers().resolve(&given(layer))].firstObject;
             id != kNoId && id <= last && result == HostResult::Success;
             id = content.nextInLayer(id)) {
            result = visit(drawing, id, callback, user);
        }
        return result;
    });
}

HostResult vkGetPen(const VectorPen* pen, PenValues* values) {
    return operation([&] {
        given(values) = {given(pen).style, pen->width, pen->secondWidth, pen->color};
    });
}

HostResult vkGetBrush(const VectorBrush* brush, BrushValues* values) {
    return operation([&] { given(values) = {given(brush).style, brush->color, brush->hatch}; });
}

HostResult vkObjectToPath(const void* data, PathRecord* path) {
    return operation([&] {
        // Cleared first, so that a failure further on leaves the caller an empty record and no
        // stray pointers.
        given(path) = {};
        const Outline outline = outlineOf(data);
        const size_t count = outline.points().size();
        require(count <= INT32_MAX, HostResult::OutOfMemory);

        // One block: the points, then their types.
        auto* next = static_cast<VectorPoint*>(allocateTracked(count, sizeof(VectorPoint) + 1));
        require(next != nullptr, HostResult::OutOfMemory);
        // For 5 points the block holds 5 VectorPoints and then 5 bytes. The points go first
        // because the bytes need no alignment. The record is filled before the copying, which
        // moves next along.
        auto* types = reinterpret_cast<uint8_t*>(next + count);
        *path = {static_cast<int32_t>(count), next, types};
        for (const Point point : outline.points()) *next++ = {point.x, point.y, 0, 0};
        std::ranges::copy(outline.types(), types);
    });
}

HostResult vkFreePath(PathRecord* path) {
    return operation([&] {
        // The types lie in the same block as the points, so this one release covers both; clearing
        // the record then leaves no pointer into it.
        freeTracked(given(path).points);
        *path = {};
    });
}
