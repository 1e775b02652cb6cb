#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "w2d/attributes/color_map.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/opcode.h"
#include "w2d/stream/sequence.h"

/// The pattern of the pen, with or without a colour map of its own.
class WT_Pen_Pattern final : public WT_Attribute_Class<WT_Pen_Pattern, WT_Object::ID::Pen_Pattern> {
public:
    /// An id outside this range is `Not_Supported`, both to read and to write.
    static constexpr std::int32_t kFirstId = 1;
    static constexpr std::int32_t kLastId = 112;

    /// A stream carries the parameter only up to this id. The library gives it no meaning.
    static constexpr std::int32_t kLastIdWithParameter = 5;

    explicit WT_Pen_Pattern(std::int32_t id = kFirstId, std::uint32_t parameter = 0,
                            std::optional<WT_Color_Map> color_map = {})
        : id_(id), parameter_(parameter), color_map_(std::move(color_map)) {}

    std::int32_t pattern_id() const { return id_; }
    void set(std::int32_t id) { id_ = id; }
    std::uint32_t parameter() const { return parameter_; }
    const std::optional<WT_Color_Map>& color_map() const { return color_map_; }

    bool same_as(const WT_Pen_Pattern& other) const {
        return id_ == other.id_ && parameter_ == other.parameter_ && color_map_ == other.color_map_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    /// Reads nothing, so that a colour map passed over takes no number from the file.
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override {
        return opcode.skip_extended_operand(file);
    }

    /// A pattern whose colour map has no binary form is written in ASCII.
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result sync(WT_Stream_File& file) const override;

private:
    bool has_known_id() const { return id_ >= kFirstId && id_ <= kLastId; }
    bool has_parameter() const { return id_ <= kLastIdWithParameter; }

    WT_Result read_id(WT_Stream_File& file, bool binary);
    WT_Result read_parameter(WT_Stream_File& file, bool binary);
    WT_Result read_map_flag(WT_Stream_File& file, bool binary);
    WT_Result read_color_map(WT_Stream_File& file, bool binary);
    WT_Result write_ascii_form(WT_Stream_File& file) const;
    WT_Result write_binary_form(WT_Stream_File& file) const;

    std::int32_t id_;
    std::uint32_t parameter_;
    std::optional<WT_Color_Map> color_map_;

    WT_Opcode map_opcode_;
    WT_Sequence map_;
    WT_Sequence operand_;
};
