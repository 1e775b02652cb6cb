#pragma once

#include <memory>

#include "w2d/drawables/point_set.h"
#include "w2d/stream/drawable.h"
#include "w2d/stream/stream_file.h"

/// A drawable that is nothing but a list of points. One without points is not written, and
/// answers `Not_Applicable`.
///
/// Skipping one reads it, since the coordinates that follow count from its last point.
class WT_Point_Set_Drawable : public WT_Drawable, public WT_Point_Set {
public:
    using WT_Point_Set::WT_Point_Set;

    void update_bounds(const WT_Stream_File* file) final {
        for (const WT_Point32 point : points()) add_to_bounds(point, file);
    }

protected:
    /// The `delay` of a class whose objects can be merged.
    template <class Self>
    static WT_Result delay_copy(const Self& drawable, WT_Stream_File& file) {
        return reporting_out_of_memory([&] {
            file.set_delayed_drawable(std::make_unique<Self>(drawable));
            return WT_Result::Ok;
        });
    }
};
