#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "raster/tracked.h"
#include "vector/geometry.h"

namespace host {

/// The points of all the objects of a drawing, in chunks that never move as more are added.
class PointPool {
public:
    /// Where one object's points are. It holds in a copy of the pool too.
    struct Slice {
        std::uint32_t chunk = 0;
        std::uint32_t offset = 0;
        std::uint32_t count = 0;
    };

    Slice add(std::size_t count) {
        if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < count) {
            Vector<Point> chunk;
            chunk.reserve(std::max(count, kFirstChunk << std::min(chunks_.size(), kDoublings)));
            chunks_.push_back(std::move(chunk));
        }
        Vector<Point>& last = chunks_.back();
        const std::size_t offset = last.size();
        last.resize(offset + count);
        return {static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(offset),
                static_cast<std::uint32_t>(count)};
    }

    std::span<Point> operator[](Slice slice) {
        return {chunks_[slice.chunk].data() + slice.offset, slice.count};
    }
    std::span<const Point> operator[](Slice slice) const {
        return {chunks_[slice.chunk].data() + slice.offset, slice.count};
    }

private:
    static constexpr std::size_t kFirstChunk = 256;
    static constexpr std::size_t kDoublings = 13;

    Vector<Vector<Point>> chunks_;
};

}  // namespace host
