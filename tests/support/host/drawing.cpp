/*
 * Builds drawings through the vector kernel and reads them back. The typed add functions fill a
 * descriptor and pass it to the general add, which gives it to the kernel; objects, extents and
 * paint then query the result. Kernel results go through succeed, which turns a failure into a
 * thrown HostResult, so a chain of calls stops at the first one that fails.
 */
#include "support/drawing.h"

namespace support {

void succeed(HostResult result) {
    if (result != HostResult::Success) throw result;
}

VectorPen pen(HostColor color, int width, PenStyle style) {
    return {sizeof(VectorPen), style, width, 0, color, {}};
}

VectorBrush brush(HostColor color, BrushStyle style) {
    return {sizeof(VectorBrush), 0, style, color, 0, {}};
}

// If this throws, the destructor does not run, so vkFreeObjectData is called only for data that
// was obtained.
GotData::GotData(VectorHandle& drawing, ObjectHandle object) {
    succeed(vkGetObjectData(&drawing, &object, object.kind, &data));
}

LayerHandle Drawing::addLayer(std::u16string_view name, bool visible) {
    LayerDesc desc = {sizeof desc, {}, visible, {}};
    // Copying adds no terminator: a shorter name ends at the zeros already in the descriptor, and
    // characters beyond the capacity are dropped.
    name.copy(desc.name, kLayerNameCapacity);
    LayerHandle layer = {};
    succeed(vkCreateLayer(this, &desc, &layer, kLayerBecomesCurrent));
    return layer;
}

ObjectHandle Drawing::add(ObjectKind kind, const void* description) {
    ObjectHandle object = {};
    succeed(vkAddObject(this, nullptr, kind, description, &object));
    return object;
}

ObjectHandle Drawing::add(ObjectKind kind, Points points, const VectorPen& stroke) {
    auto desc = described<PolylineDesc>();
    // The descriptor only borrows the points, which live until this function returns.
    desc.points = points.data();
    desc.count = static_cast<std::int32_t>(points.size());
    desc.pen = stroke;
    return add(kind, &desc);
}

ObjectHandle Drawing::addArc(VectorPoint center, double radius, double start, double sweep) {
    const ArcDesc desc = {described<ArcDesc>().header, center, pen(), radius, start, sweep};
    return add(ObjectKind::Arc, &desc);
}

ObjectHandle Drawing::addEllipse(VectorPoint center, double majorRadius, double minorRadius) {
    auto desc = described<EllipseDesc>();
    desc.center = center;
    desc.majorRadius = majorRadius;
    desc.minorRadius = minorRadius;
    return add(ObjectKind::Ellipse, &desc);
}

ObjectHandle Drawing::addText(VectorPoint position, const WideChar* text, double height) {
    auto desc = described<TextDesc>();
    desc.position = position;
    desc.text = text;
    desc.height = height;
    return add(ObjectKind::Text, &desc);
}

ObjectHandle Drawing::addImage(VectorPoint low, VectorPoint high, const Bytes& jpeg) {
    Bitmap bitmap;
    succeed(bitmap.decode(jpeg));
    // The descriptor shares the pixels of the local bitmap, which releases them on return.
    const ImageDesc desc = {described<ImageDesc>().header, {low, high}, sizeof(HostBitmap), bitmap};
    return add(ObjectKind::Image, &desc);
}

void Drawing::rotate(ObjectHandle object, double degrees, VectorPoint center) {
    const RotationAngles angles = {0, 0, degrees};
    succeed(vkRotateObject(this, &angles, &object, &center, 0));
}

std::vector<ObjectHandle> Drawing::objects(const LayerHandle* layer) {
    std::vector<ObjectHandle> found;
    // A lambda without captures can serve as a plain callback, so the list travels through the
    // untyped argument.
    const ObjectCallback collect = [](VectorHandle*, const ObjectHandle* object, void* list) {
        static_cast<std::vector<ObjectHandle>*>(list)->push_back(*object);
        return HostResult::Success;
    };
    succeed(layer ? vkEnumLayerObjects(this, layer, collect, &found, 0)
                  : vkEnumObjects(this, collect, &found, 0));
    return found;
}

std::array<double, 4> Drawing::extents() {
    // Recalculates first, because the corners are read from the handle's own fields.
    succeed(vkRecalcExtents(this, 0, 0));
    return {minimum.x, minimum.y, maximum.x, maximum.y};
}

Bitmap Drawing::paint(int width, int height) {
    Bitmap bitmap(width, height);
    DeviceContext* context = rkCreateBitmapDC(&bitmap);
    if (!context) throw HostResult::OutOfMemory;

    const PixelRectangle ownView = view;
    // A view of no width counts as unset and is replaced by the whole bitmap for this one paint.
    if (view.left == view.right) view = {0, 0, width, height};
    const HostResult result = vkPaint(context, this, kPaintBackground);
    view = ownView;
    rkDeleteBitmapDC(context);
    // Checked last, so that a failed paint still restores the view and deletes the context.
    succeed(result);
    return bitmap;
}

}  // namespace support
