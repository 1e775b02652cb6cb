#pragma once

#include "w2d/stream/geometry.h"
#include "w2d/stream/stream_options.h"

/// The part of a drawing that a view shows.
struct WT_View_Box {
    WT_Point32 minimum;
    WT_Point32 maximum;

    friend constexpr bool operator==(WT_View_Box, WT_View_Box) = default;

    /// Through the file's transform, if that applies, and with the lesser coordinates first.
    WT_View_Box as_written(const WT_Stream_Options& options) const {
        WT_Bounds bounds;
        bounds.add(options.mapped(minimum));
        bounds.add(options.mapped(maximum));
        return {bounds.minimum(), bounds.maximum()};
    }
};
