#pragma once

#include <optional>
#include <utility>

#include "w2d/drawables/contour_set.h"
#include "w2d/metadata/units.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/text_string.h"

class WT_Viewport;

/// The units of what is drawn inside a viewport.
class WT_Viewport_Units_Option final
    : public WT_Class<WT_Viewport_Units_Option, WT_Object::ID::Viewport_Units_Option,
                      WT_Option<WT_Viewport>> {
public:
    const WT_Units& units() const { return units_; }
    void set(WT_Units units) { units_ = std::move(units); }
    bool operator==(const WT_Viewport_Units_Option& other) const { return units_ == other.units_; }

    WT_Result materialize_option(WT_Viewport&, const WT_Opcode& opcode,
                                 WT_Stream_File& file) override {
        return units_.materialize(opcode, file);
    }
    WT_Result serialize_option(const WT_Viewport&, WT_Stream_File& file) const override {
        return units_.serialize(file);
    }

private:
    WT_Units units_;
};

/// A named region that clips what follows. One without a region ends the clipping.
class WT_Viewport final : public WT_Attribute_Class<WT_Viewport, WT_Object::ID::Viewport> {
public:
    WT_Viewport() = default;
    WT_Viewport(WT_Text_String name, WT_Contour_Set contours)
        : name_(std::move(name)), contours_(std::move(contours)) {}

    const WT_Text_String& name() const { return name_; }

    /// Null without a region.
    const WT_Contour_Set* contours() const { return contours_ ? &*contours_ : nullptr; }

    const WT_Viewport_Units_Option& units() const { return units_; }
    bool has_units() const { return has_units_; }
    void set_units(WT_Units units);

    /// Becomes a copy of `other`, but keeps its units if that has none: they stay in force.
    void assign(const WT_Viewport& other);

    bool same_as(const WT_Viewport& other) const {
        return name_ == other.name_ && units_ == other.units_ && contours_ == other.contours_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Always in ASCII. Without a region neither name nor units are written, and before 00.42 only
    /// the first contour is.
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result sync(WT_Stream_File& file) const override;
    static WT_Result default_process(WT_Viewport& viewport, WT_Stream_File& file);

private:
    enum class Stage { Start, Name, After_Name, Region, Options, Close };

    bool has_region() const { return contours_ && contours_->contour_count() > 0; }
    WT_Result advance_unless_closed(WT_Stream_File& file, Stage next);
    WT_Result read_region(WT_Stream_File& file);
    WT_Result read_region_opcode(WT_Stream_File& file);
    WT_Result read_option(const WT_Option_Code& option, WT_Stream_File& file);
    WT_Result write_region(WT_Stream_File& file) const;

    WT_Text_String name_;
    std::optional<WT_Contour_Set> contours_;
    WT_Viewport_Units_Option units_;
    bool has_units_ = false;

    Stage stage_ = Stage::Start;
    WT_Sequence region_;
    WT_Point_Set legacy_points_;
    WT_Opcode nested_opcode_;
    WT_Option_Code option_code_;
};
