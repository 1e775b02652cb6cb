/*
 * Turns points into steps from the file's last point and back, with little-endian coordinates of
 * 16 or 32 bits. A writer calls write_relative_opcode first, which chooses the width, and passes
 * that width on to write_relative_points. Reading and writing both move the last point along, so
 * the next list starts where this one ended.
 */
#include "w2d/drawables/relative_points.h"

#include <algorithm>
#include <array>

#include "w2d/drawables/origin.h"
#include "w2d/stream/stream_file.h"

namespace {

/// With fewer points, the short form does not save the nine bytes of an origin.
constexpr std::size_t kLeastCountForOrigin = 3;
constexpr std::size_t kStepsPerWrite = 256;

template <class Step>
WT_Result read_steps(WT_Stream_File& file, std::size_t count, std::vector<WT_Point32>& points) {
    WT_Bytes bytes;
    // A failed peek returns before the list or the last point has changed.
    WT_TRY(file.peek(count * sizeof(Step), bytes));
    points.resize(points.size() + count);

    WT_Point32 last = file.last_point();
    const std::uint8_t* step = bytes.data();
    for (WT_Point32& point : std::span(points).last(count)) {
        // Steps add up: from (100, 100), the steps (5, 0) and (0, -3) give (105, 100) and (105,
        // 97).
        point = last = last + from_little_endian<Step>(step);
        step += sizeof(Step);
    }
    file.set_last_point(last);
    file.skip(bytes.size());
    return WT_Result::Ok;
}

template <class Step>
WT_Result write_steps(WT_Stream_File& file, std::span<const WT_Point32> points) {
    using Coordinate = decltype(Step::x);

    std::array<std::uint8_t, kStepsPerWrite * sizeof(Step)> buffer;
    while (!points.empty()) {
        const auto batch = points.first(std::min(points.size(), kStepsPerWrite));
        points = points.subspan(batch.size());

        WT_Point32 last = file.last_point();
        std::uint8_t* end = buffer.data();
        for (const WT_Point32 point : batch) {
            // The exchange yields the previous point and stores this one: x values 105 and 103
            // after 100 give the steps 5 and -2.
            const WT_Point32 step = point - std::exchange(last, point);
            // The casts keep the value if the width was chosen by write_relative_opcode for these
            // points.
            to_little_endian(Step{static_cast<Coordinate>(step.x), static_cast<Coordinate>(step.y)},
                             end);
            end += sizeof(Step);
        }
        file.set_last_point(last);
        WT_TRY(file.write(WT_Bytes(buffer.data(), end)));
    }
    return WT_Result::Ok;
}

}  // namespace

WT_Result read_relative_points(WT_Stream_File& file, WT_Step_Width width, std::size_t count,
                               std::vector<WT_Point32>& points) {
    return width == WT_Step_Width::Short ? read_steps<WT_Point16>(file, count, points)
                                         : read_steps<WT_Point32>(file, count, points);
}

WT_Result write_relative_opcode(WT_Stream_File& file, WT_Relative_Opcodes opcodes,
                                std::span<const WT_Point32> points, WT_Step_Width& width,
                                WT_Origin_Use origin) {
    const auto far_apart = [](WT_Point32 from, WT_Point32 to) { return !is_short_step(to - from); };

    bool is_short = std::ranges::adjacent_find(points, far_apart) == points.end();
    // The first step starts at the file's last point, so the search above does not cover it. From
    // (0, 0) to (40000, 0) it exceeds 16 bits, yet with two near points behind it the list can
    // still go short after an origin.
    if (is_short && far_apart(file.last_point(), points.front())) {
        // A short step takes 4 bytes instead of 8, so two points save 8 bytes and three save 12.
        is_short = origin == WT_Origin_Use::Allowed && points.size() >= kLeastCountForOrigin;
        if (is_short) WT_TRY(WT_Origin(points.front()).serialize(file));
    }
    width = is_short ? WT_Step_Width::Short : WT_Step_Width::Long;
    return file.write_byte(is_short ? opcodes.short_form : opcodes.long_form);
}

WT_Result write_relative_points(WT_Stream_File& file, WT_Step_Width width,
                                std::span<const WT_Point32> points) {
    return width == WT_Step_Width::Short ? write_steps<WT_Point16>(file, points)
                                         : write_steps<WT_Point32>(file, points);
}
