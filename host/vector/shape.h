#pragma once

// The kernel's own form of an object, a good deal smaller than its descriptor.

#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include "dwffilter/vector_objects.h"
#include "raster/tracked.h"
#include "vector/geometry.h"

namespace host {

/// The pen and the brush. A kind that has no brush has a hollow one.
struct Style {
    PenStyle penStyle = PenStyle::None;
    std::int32_t penWidth = 0;
    std::int32_t secondPenWidth = 0;
    HostColor penColor = 0;
    HostColor brushColor = 0;
    bool filled = false;
    bool evenOdd = true;
};

/// Part or all of an ellipse, around the object's one point.
struct Arc {
    double majorRadius = 0;
    double minorRadius = 0;
    double start = 0;
    double sweep = kFullTurn;

    /// The sweep as it is painted: once around at most.
    double paintedSweep() const { return std::clamp(sweep, -kFullTurn, kFullTurn); }
};

struct Label {
    String text;
    std::uint32_t flags;
    double height;
    double width;
    VectorFont font;
};

/// A bitmap's record, whose pointer to the pixels is null, and those pixels.
struct Picture {
    HostBitmap record;
    Vector<std::uint8_t> pixels;
};

using PathTypes = Vector<std::uint8_t>;
using PartSizes = Vector<std::int32_t>;

/// Never changed once made, so copies of a drawing share it.
using Attachment = std::variant<Label, Picture, PathTypes, PartSizes>;

/// What an object needs besides its points, if it is more than lines between them.
struct Detail {
    Arc arc;
    double rotation = 0;
    std::shared_ptr<const Attachment> attachment;

    template <class T>
    const T& attached() const {
        return std::get<T>(*attachment);
    }
};

/// A view of one object.
struct Shape {
    ObjectKind kind;
    const Style& style;
    std::span<const Point> points;
    const Detail& detail;
};

/// Whether the kind is laid around a centre with an `Arc`.
constexpr bool isConic(ObjectKind kind) {
    return kind >= ObjectKind::Ellipse && kind <= ObjectKind::Chord;
}

/// Whether the kind is placed by two corners, and turned about the point between them.
constexpr bool isBox(ObjectKind kind) {
    return kind == ObjectKind::Rectangle || kind == ObjectKind::Image;
}

constexpr bool hasDetail(ObjectKind kind) {
    return isConic(kind) || isBox(kind) || kind == ObjectKind::Text || kind == ObjectKind::Path ||
           kind == ObjectKind::Beziers || kind == ObjectKind::Contours;
}

}  // namespace host
