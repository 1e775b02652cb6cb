/*
 * Reads, checks and writes a list of points split into contours by a list of counts. Reading goes
 * through operand_ in a fixed order: the number of contours, the count of each, then the points,
 * whose total is known only once the counts are in. Writing picks the binary or the ASCII form,
 * and both keep that same order.
 */
#include "w2d/drawables/contour_set.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "w2d/drawables/attribute_sets.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr RenditionBit kAttributes =
    kPlacementAttributes | RenditionBit::Color | RenditionBit::Fill | RenditionBit::Line_Weight |
    RenditionBit::Line_Pattern | RenditionBit::Dash_Pattern | RenditionBit::Pen_Pattern |
    RenditionBit::Delineate | RenditionBit::User_Fill_Pattern | RenditionBit::User_Hatch_Pattern |
    RenditionBit::Contrast_Color;

constexpr WT_Relative_Opcodes kOpcodes{SBBO_DRAW_CONTOUR_SET_16R, SBBO_DRAW_CONTOUR_SET_32R};

// Zero passes here; a negative count is refused before a caller casts it to an unsigned size.
WT_Result read_any_count(WT_Stream_File& file, bool binary, std::int32_t& count) {
    WT_TRY(binary ? file.read_count(count) : file.read_ascii_integer(count));
    return count < 0 ? WT_Result::Corrupt_Data : WT_Result::Ok;
}

}  // namespace

// Four points give the counts {4}; an empty span gives {0}, one contour without points.
WT_Contour_Set::WT_Contour_Set(std::span<const WT_Point32> points)
    : WT_Contour_Set(std::array{static_cast<std::int32_t>(points.size())}, points) {}

WT_Contour_Set::WT_Contour_Set(WT_Stream_File& file, std::span<const WT_Point32> points)
    : WT_Contour_Set(points) {
    serial_ = file.next_serial();
}

WT_Contour_Set::WT_Contour_Set(std::span<const std::int32_t> counts,
                               std::span<const WT_Point32> points)
    : WT_Point_Set(points), counts_(counts.begin(), counts.end()) {
    // The sum is taken in 64 bits, so large counts cannot overflow it. Counts {3, 4} need exactly
    // seven points.
    if (std::ranges::any_of(counts, [](std::int32_t each) { return each < 0; }) ||
        std::accumulate(counts.begin(), counts.end(), std::int64_t{0}) != count()) {
        throw WT_Result::Not_Applicable;
    }
}

// Counts matter as well as points: {3, 4} and {4, 3} over the same seven points are different
// sets.
bool WT_Contour_Set::operator==(const WT_Contour_Set& other) const {
    return counts_ == other.counts_ && std::ranges::equal(points(), other.points());
}

WT_Result WT_Contour_Set::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    const auto width = kOpcodes.width_of(opcode.byte());
    if (!width && !opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    const bool binary = width.has_value();
    // The total is looked up when the step runs, after read_counts has filled it in.
    const auto read_points = [&] {
        return binary ? read_relative_points(file, *width, announced_points_, points_read())
                      : file.read_ascii_points(announced_points_, points_read());
    };
    WT_TRY(operand_.run([&] { return read_contour_count(file, binary); },
                        [&] { return read_counts(file, binary); }, read_points,
                        [&] { return binary ? WT_Result() : opcode.skip_operand(file); }));
    end_reading(file);
    return complete();
}

// Drops the counts and total of an earlier read, since read_counts adds to both.
WT_Result WT_Contour_Set::read_contour_count(WT_Stream_File& file, bool binary) {
    std::int32_t contours = 0;
    WT_TRY(read_any_count(file, binary, contours));
    announced_contours_ = static_cast<std::size_t>(contours);
    announced_points_ = 0;
    counts_.clear();
    begin_reading();
    return WT_Result::Ok;
}

WT_Result WT_Contour_Set::read_counts(WT_Stream_File& file, bool binary) {
    // The loop goes by the counts already stored, so a call after a failed read goes on with the
    // next one.
    while (counts_.size() < announced_contours_) {
        std::int32_t corners = 0;
        WT_TRY(read_any_count(file, binary, corners));
        const std::size_t total = announced_points_ + static_cast<std::size_t>(corners);
        // Checked before anything is stored, so counts_ and announced_points_ stay in step. The
        // total must fit the signed 32-bit point count: 2147483647 and then 1 is corrupt.
        if (!std::in_range<std::int32_t>(total)) return WT_Result::Corrupt_Data;
        counts_.push_back(corners);
        announced_points_ = total;
    }
    return WT_Result::Ok;
}

WT_Result WT_Contour_Set::serialize(WT_Stream_File& file, bool embedded) const {
    if (!embedded) {
        WT_TRY(file.dump_delayed_drawable());
        WT_TRY(file.sync(kAttributes));
    }
    std::vector<WT_Point32> scratch;
    const auto list = points_to_write(file, scratch);
    // One empty contour is enough to send the whole set to ASCII.
    if (!has_binary_form(file) || std::ranges::count(counts_, 0) > 0) {
        return write_ascii(file, list);
    }
    return write_binary(file, list, embedded ? WT_Origin_Use::Forbidden : WT_Origin_Use::Allowed);
}

WT_Result WT_Contour_Set::write_binary(WT_Stream_File& file, std::span<const WT_Point32> list,
                                       WT_Origin_Use origin) const {
    WT_Step_Width width{};
    // Sets the width from the whole list, so the opcode must be written before the points that are
    // stored in that width.
    WT_TRY(write_relative_opcode(file, kOpcodes, list, width, origin));
    WT_TRY(file.write_count(contour_count()));
    for (const std::int32_t corners : counts_) WT_TRY(file.write_count(corners));
    return write_relative_points(file, width, list);
}

WT_Result WT_Contour_Set::write_ascii(WT_Stream_File& file,
                                      std::span<const WT_Point32> list) const {
    // Counts {3, 4} give the token, 2, 3, 4, then seven points and the closing parenthesis.
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, EXAO_DRAW_CONTOUR, ' ', contour_count()));
    for (const std::int32_t corners : counts_) WT_TRY(file.write_ascii(' ', corners));
    for (const WT_Point32 point : list) WT_TRY(file.write_ascii(' ', point));
    return file.write(")");
}

void WT_Contour_Set::update_bounds(const WT_Stream_File* file) {
    for (const WT_Point32 point : points()) add_to_bounds(point, file);
}
