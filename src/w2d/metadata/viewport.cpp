/*
 * Reads and writes viewports: a name, a region and, as an option, units. Older streams give the
 * region as a list of points and newer ones as a contour set; in memory it is a contour set in
 * both cases. The current rendition's viewport stands for what a reader of the stream knows by
 * now. For this reason serialize compares units with it, and sync brings it up to date only after
 * writing.
 */
#include "w2d/metadata/viewport.h"

#include <memory>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// The first version whose region is a contour set, and not a list of points.
constexpr int kContourRegions = 42;
constexpr int kUnitsIndent = 5;

}  // namespace

void WT_Viewport::set_units(WT_Units units) {
    units_ = WT_Viewport_Units_Option(std::move(units));
    has_units_ = true;
}

void WT_Viewport::assign(const WT_Viewport& other) {
    take_name_region_and_serial(other);
    // A viewport that brings no units leaves those already here in force.
    if (other.has_units_) set_units(other.units());
}

void WT_Viewport::take_name_region_and_serial(const WT_Viewport& other) {
    // Copied whole first, so that counts and points agree if memory fails.
    contours_ = std::optional(other.contours_);
    name_ = other.name_;
    serial_ = other.serial_;
}

WT_Result WT_Viewport::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;
    serial_ = file.next_serial();

    // Run before the name and again before the region, since the operand may end at either place.
    // The ')' is only peeked at, so the second look finds it again and the last step can still
    // consume it.
    const auto look_for_end = [&]() -> WT_Result {
        std::uint8_t next = 0;
        WT_TRY(file.peek_past_white_space(next));
        ended_ = next == ')';
        return WT_Result::Ok;
    };
    WT_TRY(operand_.run(
        look_for_end, [&] { return ended_ ? WT_Result() : name_.materialize(file); }, look_for_end,
        [&] { return ended_ ? WT_Result() : read_region(file); },
        [&] {
            return option_code_.read_options(file,
                                             [&](const WT_Opcode&) { return read_option(file); });
        },
        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Viewport::read_region(WT_Stream_File& file) {
    if (file.stream_version() >= kContourRegions) {
        // The opcode is kept in a member, because the second step needs it to read the contours.
        return region_.run([&] { return read_region_opcode(file); },
                           [&] { return contours_->materialize(region_opcode_, file); });
    }
    WT_TRY(legacy_points_.materialize_ascii(file));
    contours_.emplace(file, legacy_points_.points());
    // The contour set has been built from the points by now, so they are dropped and the next read
    // starts with none.
    legacy_points_ = {};
    return WT_Result::Ok;
}

WT_Result WT_Viewport::read_region_opcode(WT_Stream_File& file) {
    WT_TRY(region_opcode_.read_next(file, false));

    std::unique_ptr<WT_Object> object;
    // The object is created just to learn its kind and is then thrown away; the contours are read
    // into contours_ instead.
    if (region_opcode_.create_object(file.current_attribute_state(), object) != WT_Result::Ok ||
        object->object_id() != ID::Contour_Set) {
        return WT_Result::Corrupt_Data;
    }
    // The next step reads into this set, so it has to exist, and nothing of an earlier region may
    // remain in it.
    contours_.emplace();
    return WT_Result::Ok;
}

WT_Result WT_Viewport::read_option(WT_Stream_File& file) {
    // Options other than units are skipped, not refused.
    if (option_code_.token() != EXAO_DEFINE_UNITS) {
        return WT_Option<WT_Viewport>::skip_option(option_code_, file);
    }
    has_units_ = true;
    return units_.materialize_option(*this, option_code_, file);
}

WT_Result WT_Viewport::serialize(WT_Stream_File& file) const {
    // An older target gets the points of the first contour, so one without points has no form
    // there.
    if (has_region() && file.target_version() < kContourRegions && contours_->counts()[0] == 0) {
        return WT_Result::Not_Applicable;
    }
    // Both names are tested before anything is written, the units' name even if the units are left
    // out later.
    if (has_region() && (!name_.is_writable() || !units_.units().units_name().is_writable())) {
        return WT_Result::Not_Supported;
    }

    bool& binary = file.options().binary_output;
    const bool binary_stream = binary;
    // The viewport itself is written in ASCII, whatever the file's setting. The former value is
    // saved above, since the preamble needs it back for a while.
    const WT_Scoped_Setting ascii(binary, false);
    WT_TRY(file.dump_delayed_drawable());
    {
        // A block reference is later overwritten in place, in the form of the stream.
        const WT_Scoped_Setting stream_form(binary, binary_stream);
        WT_TRY(file.write_preamble());
    }

    // A viewport without a region is written as the bare opcode and ')', which materialize takes
    // as an early end.
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_VIEWPORT));
    if (has_region()) {
        WT_TRY(file.write_ascii(' ', name_));
        WT_TRY(write_region(file));
        // Units equal to the current ones are left out, as a reader still has them.
        if (units_ != file.current_attribute_state().viewport().units_) {
            const auto deeper = file.indent(kUnitsIndent);
            WT_TRY(units_.serialize_option(*this, file));
        }
    }
    return file.write(")");
}

WT_Result WT_Viewport::write_region(WT_Stream_File& file) const {
    if (file.target_version() < kContourRegions) {
        // With counts of 4 and 3, the first 4 of the 7 points are written and the second contour
        // is left out.
        const auto count = static_cast<std::size_t>(contours_->counts()[0]);
        return WT_Point_Set(contours_->points().first(count)).serialize_ascii(file, ' ');
    }
    WT_TRY(file.write(" "));
    WT_TRY(contours_->serialize(file, true));
    return file.write(" ");
}

WT_Result WT_Viewport::sync(WT_Stream_File& file) const {
    WT_Viewport& current = file.current_attribute_state().viewport();
    if (same_as(current)) return WT_Result::Ok;

    // Has to come before the update: serialize compares units with the current viewport, and would
    // find them equal and leave them out if they were copied first.
    WT_TRY(serialize(file));
    current.take_name_region_and_serial(*this);
    // The current units must be those that a reader has now, or later ones are wrongly left out.
    if (has_region()) current.set_units(units());
    return WT_Result::Ok;
}

WT_Result WT_Viewport::default_process(WT_Viewport& viewport, WT_Stream_File& file) {
    file.current_attribute_state().viewport().assign(viewport);
    return WT_Result::Ok;
}
