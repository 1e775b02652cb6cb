#pragma once

// Between the boundary's descriptors and the kernel's shapes.

#include <span>
#include <string_view>

#include "vector/loan.h"
#include "vector/shape.h"

namespace host {

/// A descriptor that was checked and read. Its points are still the caller's.
struct Draft {
    Style style;
    std::span<const VectorPoint> points;
    Detail detail;

    void copyPoints(Point* target) const {
        for (const VectorPoint& point : points) *target++ = {point.x, point.y};
    }
};

/// `replaced` is the detail of the object that the descriptor will replace, if any: its rotation
/// stays, and its pixels are not copied again.
Draft readDescriptor(ObjectKind kind, const void* description, const Detail* replaced = nullptr);

/// Arrays and texts go into a block of the lender's, which `releaseDescriptor` gives back.
void writeDescriptor(const Shape& shape, LayerHandle layer, Lender& lender, void* data);
void releaseDescriptor(ObjectKind kind, void* data);

/// The text in an array of a record, cut where the array would have no room for its NUL.
template <std::size_t kCapacity>
std::u16string_view textIn(const WideChar (&field)[kCapacity]) {
    const std::u16string_view whole(field, kCapacity - 1);
    return whole.substr(0, whole.find(u'\0'));
}

}  // namespace host
