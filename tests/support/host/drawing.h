#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "dwffilter/vector_kernel.h"
#include "support/bitmap.h"

namespace support {

using Points = std::vector<VectorPoint>;

constexpr VectorPoint at(double x, double y) {
    return {x, y, 0, 0};
}

VectorPen pen(HostColor color = kBlack, int width = 1, PenStyle style = PenStyle::Solid);
VectorBrush brush(HostColor color, BrushStyle style = BrushStyle::Solid);

/// A descriptor that has its size, a black pen and a hollow brush, and is otherwise zero.
template <class Desc>
Desc described() {
    Desc desc = {};
    desc.header.size = sizeof desc;
    if constexpr (requires { desc.pen; }) desc.pen = pen();
    if constexpr (requires { desc.brush; }) desc.brush = brush(kBlack, BrushStyle::Hollow);
    return desc;
}

/// The data of one object, released with this.
struct GotData {
    GotData(VectorHandle& drawing, ObjectHandle object);
    GotData(const GotData&) = delete;
    GotData& operator=(const GotData&) = delete;
    ~GotData() { vkFreeObjectData(data.header.kind, &data); }

    ObjectData* operator->() { return &data; }

    ObjectData data = {};
};

/// A drawing that frees itself. Its operations throw the `HostResult` of a kernel that fails.
struct Drawing : VectorHandle {
    /// Without layers.
    Drawing() { vkInitHandle(this); }
    /// With one layer, which is current.
    explicit Drawing(std::u16string_view layer) : Drawing() { addLayer(layer); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing() { vkFreeHandle(this); }

    /// The layer becomes current.
    LayerHandle addLayer(std::u16string_view name, bool visible = true);

    ObjectHandle add(ObjectKind kind, const void* description);
    /// For a polyline, a spline, or a polygon without a brush.
    ObjectHandle add(ObjectKind kind, Points points, const VectorPen& stroke = pen());
    ObjectHandle addArc(VectorPoint center, double radius, double start, double sweep);
    ObjectHandle addEllipse(VectorPoint center, double majorRadius, double minorRadius);
    ObjectHandle addText(VectorPoint position, const WideChar* text, double height);
    ObjectHandle addImage(VectorPoint low, VectorPoint high, const Bytes& jpeg);
    void rotate(ObjectHandle object, double degrees, VectorPoint center);

    /// Of one layer, or of all.
    std::vector<ObjectHandle> objects(const LayerHandle* layer = nullptr);

    /// Left, bottom, right and top.
    std::array<double, 4> extents();

    /// With the view that the drawing has, or else over the whole bitmap.
    Bitmap paint(int width, int height);
};

/// Throws any result but success.
void succeed(HostResult result);

}  // namespace support
