#pragma once

// For C++20: one piece of code for the descriptors of all kinds, which call like things alike.

#include "dwffilter/vector_objects.h"

#ifdef __cpp_concepts

/// Calls `visit` with the member of `data` that describes `kind`; false when no kind has that
/// number.
template <class Visit>
bool visitObject(ObjectKind kind, ObjectData& data, Visit&& visit) {
    switch (kind) {
        case ObjectKind::Point: visit(data.point); return true;
        case ObjectKind::Line: visit(data.line); return true;
        case ObjectKind::Rectangle: visit(data.rectangle); return true;
        case ObjectKind::Polyline:
        case ObjectKind::Spline: visit(data.polyline); return true;
        case ObjectKind::Beziers:
        case ObjectKind::Contours: visit(data.parts); return true;
        case ObjectKind::Polygon: visit(data.polygon); return true;
        case ObjectKind::Ellipse: visit(data.ellipse); return true;
        case ObjectKind::Circle: visit(data.circle); return true;
        case ObjectKind::Arc: visit(data.arc); return true;
        case ObjectKind::EllipticArc: visit(data.ellipticArc); return true;
        case ObjectKind::Pie:
        case ObjectKind::Chord: visit(data.sector); return true;
        case ObjectKind::Path: visit(data.path); return true;
        case ObjectKind::Text: visit(data.text); return true;
        case ObjectKind::Image: visit(data.image); return true;
        case ObjectKind::Leader: visit(data.leader); return true;
        case ObjectKind::Marker: visit(data.marker); return true;
    }
    return false;
}

template <class Point>
struct PointRange {
    PointRange(Point* start, int32_t size) : first(start), count(size) {}

    Point* begin() const { return first; }
    Point* end() const { return first + count; }

    Point* first;
    int32_t count;
};

/// The points that place an object: its vertices, ends, corners, centre or position.
template <class Desc>
auto pointsOf(Desc& desc) {
    if constexpr (requires { desc.points; }) {
        return PointRange(desc.points, desc.count);
    } else if constexpr (requires { desc.ends; }) {
        return PointRange(&desc.ends[0], 2);
    } else if constexpr (requires { desc.corners; }) {
        return PointRange(&desc.corners[0], 2);
    } else if constexpr (requires { desc.center; }) {
        return PointRange(&desc.center, 1);
    } else {
        return PointRange(&desc.position, 1);
    }
}

#endif
