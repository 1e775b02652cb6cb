#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "w2d/drawables/contour_set.h"
#include "w2d/drawables/point_set.h"
#include "w2d/metadata/units.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

class WT_Viewport;

/// The units that hold inside a viewport.
class WT_Viewport_Units_Option final
    : public WT_Class<WT_Viewport_Units_Option, WT_Object::ID::Viewport_Units_Option,
                      WT_Option<WT_Viewport>> {
public:
    WT_Viewport_Units_Option() = default;
    explicit WT_Viewport_Units_Option(WT_Units units) : units_(std::move(units)) {}

    const WT_Units& units() const { return units_; }
    bool operator==(const WT_Viewport_Units_Option& other) const { return units_ == other.units_; }

    WT_Result materialize_option(WT_Viewport&, const WT_Opcode& opcode,
                                 WT_Stream_File& file) override {
        WT_TRY(units_.materialize(opcode, file));
        return complete();
    }
    WT_Result serialize_option(const WT_Viewport&, WT_Stream_File& file) const override {
        return units_.serialize(file);
    }

private:
    WT_Units units_;
};

/// A named region that clips what follows. One without a region ends the clipping.
///
/// A stream gives the units only when they change, so those of the current rendition's viewport
/// may come from an earlier one.
class WT_Viewport final : public WT_Attribute_Class<WT_Viewport, WT_Object::ID::Viewport> {
public:
    WT_Viewport() = default;
    WT_Viewport(WT_Text_String name, WT_Contour_Set contours)
        : name_(std::move(name)), contours_(std::move(contours)) {}

    const WT_Text_String& name() const { return name_; }
    const std::optional<WT_Contour_Set>& contours() const { return contours_; }

    /// The file's number for the viewport last read, kept by copies; -1 for one never read. It
    /// moves on whenever a read goes on, so a read in pieces uses up several.
    std::int32_t serial() const { return serial_; }

    /// Whether the units were given, by `set_units` or by the stream.
    bool has_units() const { return has_units_; }
    const WT_Units& units() const { return units_.units(); }
    void set_units(WT_Units units);

    /// Takes the name and the region of `other`, and its units if it has any.
    void assign(const WT_Viewport& other);

    bool same_as(const WT_Viewport& other) const {
        return name_ == other.name_ && units_ == other.units_ && contours_ == other.contours_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Always in ASCII. Without a region neither the name nor the units are written. Before 00.42
    /// only the first contour is, and an empty one is `Not_Applicable`.
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result sync(WT_Stream_File& file) const override;

    static WT_Result default_process(WT_Viewport& viewport, WT_Stream_File& file);

private:
    bool has_region() const { return contours_ && contours_->contour_count() > 0; }
    void take_name_region_and_serial(const WT_Viewport& other);

    WT_Result read_region(WT_Stream_File& file);
    WT_Result read_region_opcode(WT_Stream_File& file);
    WT_Result read_option(WT_Stream_File& file);
    WT_Result write_region(WT_Stream_File& file) const;

    WT_Text_String name_;
    std::optional<WT_Contour_Set> contours_;
    WT_Viewport_Units_Option units_;
    bool has_units_ = false;
    std::int32_t serial_ = -1;

    WT_Sequence operand_;
    WT_Sequence region_;

    /// The operand's ')' came early, so its remaining parts are missing.
    bool ended_ = false;
    WT_Opcode region_opcode_;
    WT_Option_Code option_code_;
    WT_Point_Set legacy_points_;
};
