#pragma once

#include <utility>

#include "w2d/stream/transform.h"
#include "w2d/stream/versions.h"

class WT_Stream_File;

/// How a file object writes, and what it has learned of the stream it reads.
struct WT_Stream_Options {
    /// Takes effect at the next write, which begins or ends a compressed block.
    bool compress_output = false;
    bool map_colors_to_index = true;
    bool binary_output = true;
    bool merge_drawables = true;

    /// Maps every coordinate that is read or written through `transform`.
    bool apply_transform = false;

    /// Turns the matrix of the units with `transform` when it is written.
    bool transform_units = true;
    WT_Transform transform;

    /// The target version.
    int version = WT_Version::kDefault;

    /// The stream's creator is one that gave millimetre paper sizes in inches.
    bool convert_units = false;

    /// The stream began "(W2D V", not "(DWF V".
    bool w2d_header = false;

    void set_compress_output(bool on) { compress_output = on; }
    void set_binary_output(bool on) { binary_output = on; }
    void set_merge_drawables(bool on) { merge_drawables = on; }

    /// Also gives the current rendition of `file`, if there is one, that version's colour map.
    void set_version(int target, WT_Stream_File* file = nullptr);

    /// The point as it is to be read or written: through `transform` if that applies.
    WT_Point32 mapped(WT_Point32 point) const {
        return apply_transform ? transform.map(point) : point;
    }

    /// The same for the height of a font, which follows the y scale.
    std::int32_t mapped_height(std::int32_t height) const {
        return apply_transform ? to_coordinate(height * transform.y_scale) : height;
    }
};

/// Gives a setting a value for as long as this object lives.
template <class Value>
class [[nodiscard]] WT_Scoped_Setting {
public:
    WT_Scoped_Setting(Value& setting, Value value)
        : setting_(setting), before_(std::exchange(setting, std::move(value))) {}
    WT_Scoped_Setting(const WT_Scoped_Setting&) = delete;
    WT_Scoped_Setting& operator=(const WT_Scoped_Setting&) = delete;
    ~WT_Scoped_Setting() { setting_ = std::move(before_); }

private:
    Value& setting_;
    Value before_;
};
