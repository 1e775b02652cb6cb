/*
 * Stores a list of points and converts it to and from its ASCII and binary forms. Reading goes
 * through begin_reading, a possibly repeated read into storage_, and end_reading, which applies
 * the file's transform and records that in transformed_. Writing consults that flag through
 * points_to_write, so points are not mapped twice. Shapes merge through try_join, which uses free
 * places kept before first_ to add points in front cheaply.
 */
#include "w2d/drawables/point_set.h"

#include <algorithm>

#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kPointsPerLine = 4;

}  // namespace

WT_Result WT_Point_Set::materialize_points(const WT_Opcode& opcode, WT_Stream_File& file,
                                           const WT_Point_Set_Opcodes& opcodes) {
    if (const auto width = opcodes.binary.width_of(opcode.byte())) {
        return materialize_binary(file, *width);
    }
    if (opcode.byte() != opcodes.ascii) return WT_Result::Wrong_Opcode_Kind;
    return materialize_ascii(file);
}

WT_Result WT_Point_Set::materialize_ascii(WT_Stream_File& file) {
    // Zero means that no list is under way. On a resumed call the count is already known, so the
    // points read so far are kept.
    if (announced_ == 0) {
        begin_reading();
        WT_TRY(file.read_ascii_integer(announced_));
        // A count of -5 becomes 0 and is refused, and a later call starts afresh instead of taking
        // it for a known count.
        announced_ = std::max(announced_, 0);
        if (announced_ == 0) return WT_Result::Corrupt_Data;
    }
    WT_TRY(file.read_ascii_points(static_cast<std::size_t>(announced_), storage_));
    end_reading(file);
    return WT_Result::Ok;
}

WT_Result WT_Point_Set::materialize_binary(WT_Stream_File& file, WT_Step_Width width) {
    if (announced_ == 0) {
        begin_reading();
        WT_TRY(file.read_count(announced_));
    }
    WT_TRY(read_relative_points(file, width, static_cast<std::size_t>(announced_), storage_));
    end_reading(file);
    return WT_Result::Ok;
}

void WT_Point_Set::begin_reading() {
    storage_.clear();
    first_ = 0;
}

void WT_Point_Set::end_reading(const WT_Stream_File& file) {
    announced_ = 0;
    transformed_ = file.options().apply_transform;
    if (!transformed_) return;
    for (WT_Point32& point : storage_) point = file.options().transform.map(point);
}

std::span<const WT_Point32> WT_Point_Set::points_to_write(const WT_Stream_File& file,
                                                          std::vector<WT_Point32>& scratch) const {
    // The result may view scratch, which must therefore outlive it.
    if (transformed_ || !file.options().apply_transform) return points();

    scratch.assign(points().begin(), points().end());
    for (WT_Point32& point : scratch) point = file.options().transform.map(point);
    return scratch;
}

bool WT_Point_Set::has_binary_form(const WT_Stream_File& file) const {
    return file.options().binary_output && count() >= 1 && count() <= WT_Stream_File::kMaxCount;
}

WT_Result WT_Point_Set::serialize_points(WT_Stream_File& file,
                                         const WT_Point_Set_Opcodes& opcodes) const {
    if (!has_binary_form(file)) return serialize_ascii(file, static_cast<char>(opcodes.ascii));

    std::vector<WT_Point32> scratch;
    const auto list = points_to_write(file, scratch);
    WT_Step_Width width{};
    // The opcode fixes the step width, which depends on the whole list; the points must then be
    // written with that same width.
    WT_TRY(write_relative_opcode(file, opcodes.binary, list, width));
    WT_TRY(file.write_count(count()));
    return write_relative_points(file, width, list);
}

WT_Result WT_Point_Set::serialize_ascii(WT_Stream_File& file, char opcode) const {
    if (count() == 0) return WT_Result::Not_Applicable;

    std::vector<WT_Point32> scratch;
    const auto list = points_to_write(file, scratch);
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, opcode, ' ', count()));
    for (std::size_t index = 0; index < list.size(); ++index) {
        // With 10 points, the first four follow the count, and new lines start at indexes 4 and 8.
        const bool new_line = index > 0 && index % kPointsPerLine == 0;
        WT_TRY(new_line ? file.write_ascii(WT_Line_Break::Indented, "    ", list[index])
                        : file.write_ascii(' ', list[index]));
    }
    return WT_Result::Ok;
}

// The shared points are compared before anything is changed, so a failed join leaves the set
// intact. Joining {C, D} to {A, B, C} at the back, forward, with 1 shared point matches C and
// appends D. other must not view this set's own storage, which grow may reallocate.
bool WT_Point_Set::try_join(std::span<const WT_Point32> other, Join join, std::size_t shared) {
    if (points().size() < shared || other.size() < shared) return false;

    const auto oriented = [&](std::size_t index) {
        return other[join.direction == Join::Forward ? index : other.size() - 1 - index];
    };
    const bool in_front = join.end == Join::Front;
    const std::size_t added = other.size() - shared;

    std::size_t next = in_front ? added : 0;
    for (const WT_Point32 own : in_front ? points().first(shared) : points().last(shared)) {
        if (own != oriented(next++)) return false;
    }
    next = in_front ? 0 : shared;
    for (WT_Point32& place : grow(join.end, added)) place = oriented(next++);
    return true;
}

std::span<WT_Point32> WT_Point_Set::grow(Join::End end, std::size_t count) {
    if (end == Join::Back) {
        storage_.resize(storage_.size() + count);
        return std::span(storage_).last(count);
    }
    // Inserts more room than asked for, so that repeated joins in front seldom move the points.
    // With 3 points, first_ at 0 and a count of 1, 4 places are inserted; one is used and 3 stay
    // free.
    if (first_ < count) {
        const std::size_t room = points().size() + count;
        storage_.insert(storage_.begin(), room, WT_Point32());
        first_ += room;
    }
    first_ -= count;
    return std::span(storage_).subspan(first_, count);
}

// Needs at least one point. {A, B, C} becomes {B, C, A}, and the free places in front are left
// alone.
void WT_Point_Set::rotate() {
    const auto own = std::span(storage_).subspan(first_);
    std::rotate(own.begin(), own.begin() + 1, own.end());
}
