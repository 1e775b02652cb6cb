/*
 * Scales and moves a loaded drawing onto the printable area of its paper. dwfFitToExtents
 * refreshes the extents, derives one Fit from them, has the kernel run dwfTransformObject on the
 * objects, and records the same mapping with the paper's units. The second refresh is needed
 * because the objects have moved.
 */
#include "Common/fit.h"

#include <cmath>

#include "Common/kernel_handles.h"
#include "dwffilter/object_access.h"
#include "w2d/metadata/plot_info.h"

namespace {

/// One scale for both axes, then a translation.
struct Fit {
    double scale;
    double x;
    double y;
};

Fit fitOf(const VectorPoint& minimum, const VectorPoint& maximum, const WT_Plot_Info& plotInfo) {
    const WT_Paper_Point from = plotInfo.lower_left();
    const WT_Paper_Point to = plotInfo.upper_right();
    const double xScale = (to.x - from.x) / (maximum.x - minimum.x);
    const double yScale = (to.y - from.y) / (maximum.y - minimum.y);

    // A direction without extent allows any scale.
    double scale = yScale > xScale ? xScale : yScale;
    if (!std::isfinite(scale)) scale = 1;
    // The offsets put the minimum on the lower left corner, as scale * minimum cancels out.
    return {scale, from.x - scale * minimum.x, from.y - scale * minimum.y};
}

void dwfTransformPoint(VectorPoint& point, const Fit& fit) {
    point.x = point.x * fit.scale + fit.x;
    point.y = point.y * fit.scale + fit.y;
}

void scalePen(VectorPen& pen, double scale) {
    // Pens at the minimum width stay as they are; if either width is above 1, both are scaled.
    if (pen.width <= 1 && pen.secondWidth <= 1) return;
    pen.width = to_coordinate(pen.width * scale);
    pen.secondWidth = to_coordinate(pen.secondWidth * scale);
}

template <class Desc>
void transform(Desc& desc, const Fit& fit) {
    // Points are moved for every descriptor; the checks below compile in only the members that its
    // type has.
    for (VectorPoint& point : pointsOf(desc)) dwfTransformPoint(point, fit);
    if constexpr (requires { desc.pen; }) scalePen(desc.pen, fit.scale);
    if constexpr (requires { desc.radius; }) desc.radius *= fit.scale;
    if constexpr (requires { desc.majorRadius; }) {
        desc.majorRadius *= fit.scale;
        desc.minorRadius *= fit.scale;
    }
    if constexpr (requires { desc.text; }) {
        desc.height *= fit.scale;
        desc.width *= fit.scale;
    }
    if constexpr (requires { desc.types; }) desc.header.changedPoint = kAllPoints;
}

HostResult DWF_CALL dwfTransformObject(VectorHandle* drawing, const ObjectHandle* object,
                                       void* fit) {
    if (!drawing || !object) return HostResult::NoDrawing;

    return guarded([&] {
        BorrowedObject borrowed(*drawing, *object);
        // An object is written back only if visitObject reports true, and before borrowed gives up
        // the kernel's arrays.
        if (visitObject(object->kind, borrowed.data,
                        [&](auto& desc) { transform(desc, *static_cast<const Fit*>(fit)); })) {
            require(vkSetObjectData(drawing, object, object->kind, &borrowed.data));
        }
    });
}

Units unitsOf(WT_Paper_Units units) {
    if (units == WT_Paper_Units::Millimeters) return Units::Millimeters;
    return units == WT_Paper_Units::Inches ? Units::Inches : Units::Unspecified;
}

void refresh(VectorHandle& drawing) {
    require(vkRecalcExtents(&drawing, 0, 0));
    require(vkResetView(&drawing, 0));
    require(vkRefresh(&drawing, 0));
}

}  // namespace

void dwfFitToExtents(VectorHandle& drawing, const WT_Plot_Info& plotInfo) {
    // The extents must cover the objects just added before they are read.
    refresh(drawing);
    VectorPoint minimum{};
    VectorPoint maximum{};
    require(vkGetExtents(&drawing, &minimum, &maximum));

    Fit fit = fitOf(minimum, maximum, plotInfo);
    require(vkEnumObjects(&drawing, dwfTransformObject, &fit, 0));

    // The matrix repeats dwfTransformPoint for row vectors: the scale on the diagonal, the offsets
    // in the last row, and z unchanged.
    const UnitsRecord units = {
        kUnitsRecordTag,
        unitsOf(plotInfo.paper_units()),
        {{fit.scale, 0, 0, 0}, {0, fit.scale, 0, 0}, {0, 0, 1, 0}, {fit.x, fit.y, 0, 1}}};
    require(vkSetUnits(&drawing, &units));
    refresh(drawing);
}
