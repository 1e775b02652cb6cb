#include "w2d/metadata/viewport.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// The first version whose region is a contour set, not a list of points.
constexpr int kContourRegions = 42;

constexpr int kOptionIndent = 5;

}  // namespace

void WT_Viewport::set_units(WT_Units units) {
    units_.set(std::move(units));
    has_units_ = true;
}

void WT_Viewport::assign(const WT_Viewport& other) {
    name_ = other.name_;
    contours_ = other.contours_;
    if (other.has_units_) set_units(other.units_.units());
}

WT_Result WT_Viewport::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    if (stage_ == Stage::Start) {
        contours_.reset();
        WT_TRY(advance_unless_closed(file, Stage::Name));
    }
    if (stage_ == Stage::Name) {
        WT_TRY(name_.materialize(file));
        stage_ = Stage::After_Name;
    }
    if (stage_ == Stage::After_Name) WT_TRY(advance_unless_closed(file, Stage::Region));
    if (stage_ == Stage::Region) {
        WT_TRY(read_region(file));
        stage_ = Stage::Options;
    }
    if (stage_ == Stage::Options) {
        WT_TRY(option_code_.read_options(
            file, [&](const WT_Option_Code& option) { return read_option(option, file); }));
        stage_ = Stage::Close;
    }
    WT_TRY(opcode.skip_operand(file));
    stage_ = Stage::Start;
    return complete();
}

WT_Result WT_Viewport::advance_unless_closed(WT_Stream_File& file, Stage next) {
    std::uint8_t byte = 0;
    WT_TRY(file.peek_past_white_space(byte));
    stage_ = byte == ')' ? Stage::Close : next;
    return WT_Result::Ok;
}

WT_Result WT_Viewport::read_region(WT_Stream_File& file) {
    if (file.stream_version() < kContourRegions) {
        WT_TRY(legacy_points_.materialize_ascii(file));
        contours_.emplace(std::exchange(legacy_points_, {}).points());
        return WT_Result::Ok;
    }
    return region_.run([&] { return read_region_opcode(file); },
                       [&] { return contours_->materialize(nested_opcode_, file); });
}

WT_Result WT_Viewport::read_region_opcode(WT_Stream_File& file) {
    WT_TRY(nested_opcode_.read_next(file, false));

    std::unique_ptr<WT_Object> object;
    const WT_Result made = nested_opcode_.create_object(file.current_attribute_state(), object);
    if (made == WT_Result::Out_Of_Memory) return made;
    if (!object || object->object_id() != ID::Contour_Set) return WT_Result::Corrupt_Data;

    contours_.emplace();
    return WT_Result::Ok;
}

WT_Result WT_Viewport::read_option(const WT_Option_Code& option, WT_Stream_File& file) {
    if (option.token() != EXAO_DEFINE_UNITS)
        return WT_Viewport_Units_Option::skip_option(option, file);

    has_units_ = true;
    return units_.materialize_option(*this, option, file);
}

WT_Result WT_Viewport::serialize(WT_Stream_File& file) const {
    // What is pending keeps the stream's own form: a block reference is later rewritten in it.
    WT_TRY(file.write_preamble());
    if (has_region() && file.target_version() < kContourRegions &&
        contours_->counts().front() == 0) {
        return WT_Result::Not_Applicable;
    }

    const WT_Scoped_Setting ascii(file.options().binary_output, false);
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_VIEWPORT));
    if (has_region()) {
        WT_TRY(file.write_ascii(' ', name_));
        WT_TRY(write_region(file));
        if (units_ != file.current_attribute_state().viewport().units_) {
            const auto indented = file.indent(kOptionIndent);
            WT_TRY(units_.serialize_option(*this, file));
        }
    }
    return file.write(")");
}

WT_Result WT_Viewport::write_region(WT_Stream_File& file) const {
    if (file.target_version() < kContourRegions) {
        const auto count = static_cast<std::size_t>(contours_->counts().front());
        return WT_Point_Set(contours_->points().first(count)).serialize_ascii(file, ' ');
    }
    WT_TRY(file.write(" "));
    WT_TRY(contours_->serialize(file, true));
    return file.write(" ");
}

WT_Result WT_Viewport::sync(WT_Stream_File& file) const {
    WT_Viewport& current = file.current_attribute_state().viewport();
    if (same_as(current)) return WT_Result::Ok;
    WT_TRY(serialize(file));

    // The units in force are those that a reader has seen, whether or not they were set.
    current.name_ = name_;
    current.contours_ = contours_;
    if (has_region()) current.set_units(units_.units());
    return WT_Result::Ok;
}

WT_Result WT_Viewport::default_process(WT_Viewport& viewport, WT_Stream_File& file) {
    file.current_attribute_state().viewport().assign(viewport);
    return WT_Result::Ok;
}
