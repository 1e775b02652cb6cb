#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "w2d/attributes/user_pattern.h"

/// A pattern of filled areas that the stream defines as hatch lines, or names by its number.
class WT_User_Hatch_Pattern final
    : public WT_Attribute_Class<WT_User_Hatch_Pattern, WT_Object::ID::User_Hatch_Pattern,
                                WT_User_Pattern> {
public:
    static constexpr std::size_t kMaxLines = 65'535;

    /// The library gives the numbers no meaning. The ASCII form has the last only with dashes.
    struct Line {
        std::array<double, 5> numbers{};
        std::vector<double> dashes{};

        bool operator==(const Line&) const = default;
    };

    /// A stream carries the dimensions only with lines.
    explicit WT_User_Hatch_Pattern(std::int16_t number = kNone,
                                   WT_Pattern_Dimensions dimensions = {})
        : WT_Attribute_Class(number), dimensions_(dimensions) {}

    WT_Pattern_Dimensions dimensions() const { return dimensions_; }
    std::span<const WT_Refcounted_Data<Line>> lines() const { return lines_; }
    void add_line(Line line);

    bool same_as(const WT_User_Hatch_Pattern& other) const;

private:
    WT_Result peek_definition(WT_Stream_File& file, bool& follows) const override;
    WT_Result read_ascii_definition(WT_Stream_File& file) override;
    WT_Result read_binary_definition(WT_Stream_File& file, std::size_t size) override;
    bool has_ascii_form() const override;
    bool has_binary_form() const override;
    WT_Result write_ascii_form(WT_Stream_File& file) const override;
    WT_Result write_binary_form(WT_Stream_File& file) const override;

    /// Reads lines into `line_` until there are `line_count_` of them.
    template <class Read_Line>
    WT_Result read_lines(Read_Line read_line);
    WT_Result read_ascii_line(WT_Stream_File& file);
    WT_Result read_ascii_dashes(WT_Stream_File& file);
    WT_Result read_binary_line(WT_Stream_File& file);

    static WT_Result write_ascii_line(const Line& line, WT_Stream_File& file);
    static WT_Result write_binary_line(const Line& line, WT_Stream_File& file);

    /// Whether there are few enough lines, and `fits` accepts every number and dash of them.
    bool can_write_with(bool (*fits)(double)) const;

    WT_Pattern_Dimensions dimensions_;
    std::vector<WT_Refcounted_Data<Line>> lines_;

    // The lines being read.
    std::uint16_t line_count_ = 0;
    std::size_t bytes_left_ = 0;
    Line line_;
    bool dashes_follow_ = false;
    std::uint32_t dash_count_ = 0;
    WT_Sequence definition_fields_;
    WT_Sequence line_fields_;
    WT_Sequence dash_fields_;
};
