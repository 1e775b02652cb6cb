/*
 * Keeps a drawing's objects in one array, with their points and details in others, and finds them
 * by number. Numbers count from one, so an object sits at its number less one. resolve checks a
 * number that comes from outside; the other methods index with it directly. Objects of a deleted
 * layer stay in the array, so no number shifts, and a change to shapes or layers drops the cached
 * extents.
 */
#include "vector/content.h"

#include "vector/extents.h"
#include "vector/failure.h"

using namespace host;

namespace {

constinit const Detail kNoDetail;

}  // namespace

VectorContent& VectorContent::of(VectorHandle* drawing) {
    if (!handle(drawing).content) drawing->content = new VectorContent;
    return *drawing->content;
}

void VectorContent::deleteLayer(std::uint32_t layer) {
    layers_.remove(layer);
    extents_.reset();
}

ObjectHandle VectorContent::add(std::uint32_t layer, ObjectKind kind, const void* description) {
    Draft draft = readDescriptor(kind, description);
    // Room in both arrays is made before either grows, so running out of memory cannot leave an
    // object without its detail.
    makeRoomForOne(objects_);
    if (hasDetail(kind)) makeRoomForOne(details_);

    Object& object =
        objects_.emplace_back(Object{kind, draft.style, points_.add(draft.points.size()), layer});
    draft.copyPoints(points_[object.points].data());
    if (hasDetail(kind)) {
        details_.push_back(std::move(draft.detail));
        object.detail = static_cast<std::uint32_t>(details_.size());
    }

    // Links the new object to the end of its layer's chain. If object 5 joins a layer that ends
    // with 4, then 4 points to 5; in an empty layer 5 becomes both first and last.
    Layer& home = layers_[layer];
    (home.lastObject == kNoId ? home.firstObject : objects_[home.lastObject - 1].nextInLayer) =
        lastId();
    home.lastObject = lastId();
    extents_.reset();
    return {lastId(), kind};
}

std::uint32_t VectorContent::resolve(const ObjectHandle* object) const {
    const std::uint32_t id = given(object).id;
    require(id != kNoId && id <= lastId() && !layerOf(id).deleted, HostResult::NoSuchObject);
    return id;
}

void VectorContent::get(std::uint32_t id, ObjectKind kind, void* data) {
    const Object& object = objects_[id - 1];
    require(kind == object.kind);
    writeDescriptor(shape(id), {kLayerTag, object.layer}, lender_, data);
}

void VectorContent::set(std::uint32_t id, ObjectKind kind, const void* data) {
    Object& object = objects_[id - 1];
    require(kind == object.kind);
    Detail* detail = object.detail == kNoId ? nullptr : &details_[object.detail - 1];
    Draft draft = readDescriptor(kind, data, detail);

    // Going from 5 points to 3 reuses the range and lowers its count; going from 5 to 8 takes a
    // new range.
    if (draft.points.size() > object.points.count) object.points = points_.add(draft.points.size());
    object.points.count = static_cast<std::uint32_t>(draft.points.size());
    draft.copyPoints(points_[object.points].data());
    object.style = draft.style;
    if (detail) *detail = std::move(draft.detail);
    extents_.reset();
}

void VectorContent::rotate(std::uint32_t id, Point center, double degrees) {
    const Object& object = objects_[id - 1];
    const std::span<Point> points = points_[object.points];
    const auto swung = [center, toward = direction(degrees)](Point point) {
        return center + turned(point - center, toward);
    };
    if (isBox(object.kind)) {
        const Point middle = (points[0] + points[1]) * 0.5;
        // A box keeps its sides level, and its slant is stored as an angle below, so only its
        // middle swings. Turning (0, 0) to (4, 2) by 180 degrees about (0, 0) takes the middle
        // from (2, 1) to (-2, -1) and shifts both corners by (-4, -2).
        for (Point& corner : points) corner = corner + (swung(middle) - middle);
    } else {
        for (Point& point : points) point = swung(point);
    }

    const auto turn = [&](double& angle) { angle = normalizedAngle(angle + degrees); };
    switch (object.kind) {
        case ObjectKind::Arc:
        case ObjectKind::Pie:
        case ObjectKind::Chord: turn(details_[object.detail - 1].arc.start); break;
        case ObjectKind::Ellipse:
        case ObjectKind::EllipticArc:
        case ObjectKind::Rectangle:
        case ObjectKind::Image:
        case ObjectKind::Text: turn(details_[object.detail - 1].rotation); break;
        default: break;
    }
    extents_.reset();
}

void VectorContent::setLink(std::uint32_t id, LinkPart part, std::u16string_view text) {
    Vector<String>& known = links_[static_cast<int>(part)];
    // Only the latest text is compared, so a run of objects with the same link shares one entry:
    // a, a, b, a are stored as a, b, a and numbered 1, 1, 2, 3.
    if (known.empty() || known.back() != text) known.emplace_back(text);
    objects_[id - 1].link[static_cast<int>(part)] = static_cast<std::uint32_t>(known.size());
}

const WideChar* VectorContent::link(std::uint32_t id, LinkPart part) const {
    const std::uint32_t entry = objects_[id - 1].link[static_cast<int>(part)];
    if (entry == kNoId) return u"";
    // Valid until setLink adds a text for the same part, which may move the strings.
    return links_[static_cast<int>(part)][entry - 1].c_str();
}

Shape VectorContent::shape(std::uint32_t id) const {
    const Object& object = objects_[id - 1];
    return {object.kind, object.style, points_[object.points],
            object.detail == kNoId ? kNoDetail : details_[object.detail - 1]};
}

const Box& VectorContent::extents() {
    if (extents_) return *extents_;
    Box all;
    for (std::uint32_t id = 1; id <= lastId(); ++id) {
        if (!layerOf(id).deleted) extend(all, shape(id));
    }
    // A drawing with nothing to show gets a box at the origin instead of an empty one.
    if (all.isEmpty()) all.add({});
    return extents_.emplace(all);
}
