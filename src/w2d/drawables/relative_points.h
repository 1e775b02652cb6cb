#pragma once

// The binary form of every list of points: each is a step from the file's last point, which then
// moves to it.

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "w2d/stream/geometry.h"
#include "w2d/stream/opcodes.h"
#include "w2d/stream/result.h"

class WT_Stream_File;

/// Whether the coordinates of a step have 16 bits or 32.
enum class WT_Step_Width { Short, Long };

constexpr bool is_short_step(WT_Point32 step) {
    return std::in_range<std::int16_t>(step.x) && std::in_range<std::int16_t>(step.y);
}

/// The two binary opcodes of a shape.
struct WT_Relative_Opcodes {
    WT_Single_Byte_Opcode short_form;
    WT_Single_Byte_Opcode long_form;

    /// Nothing for any other opcode.
    constexpr std::optional<WT_Step_Width> width_of(std::uint8_t opcode) const {
        if (opcode == short_form) return WT_Step_Width::Short;
        if (opcode == long_form) return WT_Step_Width::Long;
        return std::nullopt;
    }
};

/// Whether an origin may be written in front of a list. Inside another operand none can stand.
enum class WT_Origin_Use { Allowed, Forbidden };

/// Appends `count` points to `points`; after a failure, none.
WT_Result read_relative_points(WT_Stream_File& file, WT_Step_Width width, std::size_t count,
                               std::vector<WT_Point32>& points);

/// Chooses the width for one or more points, and writes its opcode. Three or more of which only
/// the first is far away take the short form behind an origin.
WT_Result write_relative_opcode(WT_Stream_File& file, WT_Relative_Opcodes opcodes,
                                std::span<const WT_Point32> points, WT_Step_Width& width,
                                WT_Origin_Use origin = WT_Origin_Use::Allowed);

/// Every step must fit the width.
WT_Result write_relative_points(WT_Stream_File& file, WT_Step_Width width,
                                std::span<const WT_Point32> points);
