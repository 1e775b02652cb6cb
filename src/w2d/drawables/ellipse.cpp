/*
 * Reads, writes and measures ellipses, circles and arcs, all held as one Shape. Reading fills the
 * shape from an ASCII or binary operand, applies the file's transform and then brings the angles
 * into one form whatever the stream's version. Writing works on a copy, transforms it if that has
 * not been done, and picks an opcode by comparing the radii and angles. The bounds come from the
 * ends of the arc and from those extremes of the full ellipse that lie on it.
 */
#include "w2d/drawables/ellipse.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "w2d/drawables/relative_points.h"
#include "w2d/stream/stream_file.h"

namespace {

/// Before this version the end angle was the last one of the arc, not the first beyond it.
constexpr int kExclusiveEndAngleVersion = 31;

constexpr std::uint32_t kTurn = kFullTurn;
constexpr double kPi = std::numbers::pi;

/// Rounded to single precision, a quarter turn reaches just past its extreme.
double to_radians(std::uint32_t angle) {
    constexpr double kTurnInRadians = 6.283185308;
    // Both operands are cast, so the division is in single precision too; the quotient widens to
    // double on return.
    return static_cast<float>(angle * kTurnInRadians) / static_cast<float>(kFullTurn);
}

// The direction half a turn away, kept above -pi and up to pi for an angle from atan2. Pi/2 gives
// -pi/2, and 0 gives pi.
double opposite(double angle) {
    return angle - kPi > -kPi ? angle - kPi : angle + kPi;
}

/// An arc whose end lies before its start runs clockwise.
bool lies_on_arc(double angle, double start, double end) {
    // Negating all three mirrors a clockwise arc into a counter-clockwise one, so one test serves
    // both.
    if (start >= end) {
        angle = -angle;
        start = -start;
        end = -end;
    }
    while (angle < start) angle += 2 * kPi;
    while (angle - 2 * kPi > start) angle -= 2 * kPi;
    // The angle is now at most a turn past the start, so the end alone decides. For an arc from 3
    // to 4, an angle of -3 becomes about 3.28 and lies on it.
    return angle <= end;
}

}  // namespace

WT_Ellipse::WT_Ellipse(WT_Point32 position, std::int32_t major, std::int32_t minor,
                       std::uint16_t start_angle, std::uint32_t end_angle, std::uint16_t rotation)
    : shape_{position, major, minor, start_angle, end_angle % kTurn, rotation}, has_values_(true) {
    // Passing the version of the exclusive end skips the step for older streams. With the end
    // reduced modulo a turn, start 10 and end 5 become 10 and a turn plus 5.
    shape_.normalize_angles(kExclusiveEndAngleVersion);
}

void WT_Ellipse::Shape::transform(const WT_Stream_Options& options) {
    // The flag keeps a shape that was mapped on reading from being mapped again on writing. It
    // stays unset when the options ask for no transform, so a later call can still apply one.
    if (transformed || !options.apply_transform) return;

    const WT_Transform& transform = options.transform;
    centre = transform.map(centre);
    // A mirroring scale must not make a radius negative: 5 scaled by -2 gives 10.
    major = to_coordinate(std::abs(major * transform.x_scale));
    minor = to_coordinate(std::abs(minor * transform.y_scale));
    rotation = transform.turn(rotation);
    transformed = true;
}

// Makes the end exclusive and greater than the start, except for equal angles from an old stream.
// There, 0 to 89 becomes 0 to 90, and 10 to 9 becomes 10 to a turn plus 10, a whole ellipse.
void WT_Ellipse::Shape::normalize_angles(int stream_version) {
    if (stream_version < kExclusiveEndAngleVersion) {
        // Must come before the increment, which would turn equal angles into an arc one unit long.
        if (end == start) return;
        if (end < kTurn) ++end;
    }
    if (end <= start) end += kTurn;
}

WT_Result WT_Ellipse::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (has_values_) return WT_Result::Not_Supported;

    const bool ascii = opcode.is_extended_ascii() || opcode.byte() == SBAO_DRAW_ELLIPSE ||
                       opcode.byte() == SBAO_DRAW_CIRCLE;
    // A failed read returns here with has_values_ still false, so materialize may be called again
    // and operand_ is not refused.
    WT_TRY(ascii ? read_ascii(opcode, file) : read_binary(opcode, file));
    shape_.transform(file.options());
    shape_.normalize_angles(file.stream_version());
    has_values_ = true;
    return complete();
}

WT_Result WT_Ellipse::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // A binary centre must be read, since the coordinates that follow count from it.
    return opcode.is_extended_ascii() ? opcode.skip_operand(file) : materialize(opcode, file);
}

WT_Result WT_Ellipse::read_ascii(const WT_Opcode& opcode, WT_Stream_File& file) {
    const bool is_circle = opcode.byte() == SBAO_DRAW_CIRCLE || opcode.token() == EXAO_DRAW_CIRCLE;
    const auto read_centre = [&] { return file.read_ascii_point(shape_.centre); };
    const auto read_radii = [&] { return read_ascii_radii(file, is_circle); };

    if (opcode.is_single_byte()) {
        // The start is 0 as well, so normalize_angles makes this a full turn, or leaves the two
        // equal for a stream before version 31.
        if (is_circle) shape_.end = 0;
        return operand_.run(read_centre, read_radii);
    }
    // Other extended tokens are refused before any of the operand is read.
    if (!is_circle && opcode.token() != EXAO_DRAW_ELLIPSE) return WT_Result::Wrong_Opcode_Kind;
    // A circle has no rotation to read, so that step succeeds at once and the rest of the operand
    // is skipped.
    return operand_.run(
        read_centre, read_radii, [&] { return read_ascii_angles(file); },
        [&] { return is_circle ? WT_Result() : file.read_ascii_uint16(shape_.rotation); },
        [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Ellipse::read_ascii_radii(WT_Stream_File& file, bool is_circle) {
    WT_Point32 radii;
    WT_TRY(is_circle ? file.read_ascii_integer(radii.x) : file.read_ascii_point(radii));
    shape_.major = radii.x;
    // A circle gives one radius, which serves for both axes.
    shape_.minor = is_circle ? radii.x : radii.y;
    return WT_Result::Ok;
}

WT_Result WT_Ellipse::read_ascii_angles(WT_Stream_File& file) {
    WT_Point32 angles;
    WT_TRY(file.read_ascii_point(angles));
    // Refused before the casts below, which would turn a negative angle into a large positive one.
    if (angles.x < 0 || angles.y < 0) return WT_Result::Corrupt_Data;
    shape_.start = static_cast<std::uint16_t>(angles.x);
    // Reduced by two turns rather than one, so an end between one and two turns is kept as it
    // stands.
    shape_.end = static_cast<std::uint32_t>(angles.y) % (2 * kTurn);
    return WT_Result::Ok;
}

// Circles leave the start and end at their defaults, 0 and a full turn. The end of an arc is read
// as 16 bits and then widened.
WT_Result WT_Ellipse::read_binary(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_Point32 step;
    std::uint16_t end = 0;
    switch (opcode.byte()) {
        case SBBO_DRAW_ELLIPSE_32R:
            WT_TRY(file.read_binary(step, shape_.major, shape_.minor, shape_.start, end,
                                    shape_.rotation));
            shape_.end = end;
            break;
        case SBBO_DRAW_CIRCULAR_ARC_32R:
            WT_TRY(file.read_binary(step, shape_.major, shape_.start, end));
            shape_.end = end;
            break;
        case SBBO_DRAW_CIRCLE_32R: WT_TRY(file.read_binary(step, shape_.major)); break;
        case SBBO_DRAW_CIRCLE_16R: {
            WT_Point16 short_step;
            // Unsigned, so a radius of 40000 stays 40000 instead of turning negative.
            std::uint16_t radius = 0;
            WT_TRY(file.read_binary(short_step, radius));
            step = short_step;
            shape_.major = radius;
            break;
        }
        default: return WT_Result::Wrong_Opcode_Kind;
    }
    // The other opcodes carry a single radius.
    if (opcode.byte() != SBBO_DRAW_ELLIPSE_32R) shape_.minor = shape_.major;
    // The step is resolved only after the whole operand has arrived; a failed read returns before
    // this.
    shape_.centre = file.relative_to_absolute(step);
    return WT_Result::Ok;
}

WT_Result WT_Ellipse::serialize_as(WT_Shape_Fill fill, WT_Stream_File& file) const {
    const RenditionBit style = fill == WT_Shape_Fill::Filled ? kAreaAttributes : kLineAttributes;
    WT_TRY(file.dump_delayed_drawable());
    WT_TRY(sync_for_shape(file, fill, kPlacementAttributes | RenditionBit::Color | style));

    // The transform changes the copy, so this const method leaves the drawable's own values alone.
    Shape shape = shape_;
    shape.transform(file.options());
    return file.options().binary_output ? shape.write_binary(file) : shape.write_ascii(file);
}

WT_Result WT_Ellipse::Shape::write_binary(WT_Stream_File& file) const {
    const WT_Point32 step = file.absolute_to_relative(centre);
    if (major != minor) {
        return file.write_binary(SBBO_DRAW_ELLIPSE_32R, step, major, minor, start,
                                 static_cast<std::uint16_t>(end), rotation);
    }
    if (start != end) {
        return file.write_binary(SBBO_DRAW_CIRCULAR_ARC_32R, step, major, turned(start),
                                 turned(end));
    }
    // The short radius is read without a sign.
    if (!is_short_step(step) || major < 0 || !std::in_range<std::int16_t>(major)) {
        // A radius of 40000 comes here too: the short form's reader could hold it, but the signed
        // 16-bit value written below could not.
        return file.write_binary(SBBO_DRAW_CIRCLE_32R, step, major);
    }
    return file.write_binary(SBBO_DRAW_CIRCLE_16R, static_cast<std::int16_t>(step.x),
                             static_cast<std::int16_t>(step.y), static_cast<std::int16_t>(major));
}

WT_Result WT_Ellipse::Shape::write_ascii(WT_Stream_File& file) const {
    WT_TRY(file.write_line_break_indented());
    if (major == minor) {
        // Compared after the rotation is added and the sum cut to 16 bits: start 10 and end 65546
        // both give 10, a whole circle.
        if (turned(start) == turned(end)) {
            return file.write_ascii(SBAO_DRAW_CIRCLE, ' ', centre, ' ', major);
        }
        return file.write_ascii(EXAO_DRAW_CIRCLE, ' ', centre, ' ', major, ' ', turned(start), ',',
                                turned(end), ')');
    }
    // The short form has no room for angles or a rotation, so either one calls for the extended
    // form below.
    if (start == end && rotation == 0) {
        return file.write_ascii(SBAO_DRAW_ELLIPSE, ' ', centre, ' ', major, ',', minor);
    }
    return file.write_ascii(EXAO_DRAW_ELLIPSE, ' ', centre, ' ', major, ',', minor, ' ', start, ',',
                            end, ' ', rotation, ')');
}

void WT_Ellipse::update_bounds(const WT_Stream_File* file) {
    struct Offset {
        double x, y;
    };
    const auto add = [&](double x, double y) {
        add_to_bounds({to_coordinate(position().x + x), to_coordinate(position().y + y)}, file);
    };

    const double turn = to_radians(rotation());
    // The two radii as rotated vectors. A point of the ellipse is x_axis times the cosine of its
    // angle plus y_axis times the sine; radii 10 and 5 without rotation give (10, 0) and (0, 5).
    const Offset x_axis{major() * std::cos(turn), major() * std::sin(turn)};
    const Offset y_axis{-(minor() * std::sin(turn)), minor() * std::cos(turn)};
    const auto offset_at = [&](double angle) {
        return Offset{std::trunc(x_axis.x * std::cos(angle) + y_axis.x * std::sin(angle)),
                      std::trunc(x_axis.y * std::cos(angle) + y_axis.y * std::sin(angle))};
    };

    const double start = to_radians(start_angle());
    const double end = to_radians(end_angle());
    const Offset first = offset_at(start);
    // Both ends count, along with the point one unit further in x and y, so the box reaches past
    // them.
    for (const Offset tip : {first, offset_at(end)}) {
        add(tip.x, tip.y);
        add(tip.x + 1, tip.y + 1);
    }

    // Each extreme on the arc widens one coordinate; the other is the start's, which is in already.
    const double from = std::atan2(std::sin(start), std::cos(start));
    // The start is folded into the range of atan2 and the end moves with it, which keeps the
    // length of the arc: 1.5 pi to 2.5 pi becomes -0.5 pi to 0.5 pi.
    const auto on_arc = [&](double angle) { return lies_on_arc(angle, from, from - start + end); };
    const auto reach = [](double along, double across) {
        return std::trunc(std::sqrt(along * along + across * across));
    };
    // A sum a cos t + b sin t peaks at the root of a² + b², where t is atan2(b, a); 3 and 4 give
    // 5.
    const Offset extent{reach(x_axis.x, y_axis.x), reach(x_axis.y, y_axis.y)};
    const double rightmost = std::atan2(y_axis.x, x_axis.x);
    const double topmost = std::atan2(y_axis.y, x_axis.y);
    // The right and top extremes get the extra unit, as the arc's ends do; the left and bottom
    // ones go in as they are.
    if (on_arc(rightmost)) add(extent.x + 1, first.y + 1);
    if (on_arc(opposite(rightmost))) add(-extent.x, first.y);
    if (on_arc(topmost)) add(first.x + 1, extent.y + 1);
    if (on_arc(opposite(topmost))) add(first.x, -extent.y);
}
