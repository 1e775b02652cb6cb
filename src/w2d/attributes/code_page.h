/*
 * Holds the code page number as an attribute of the rendition, together with the progress of a
 * read that may take several calls.
 */
#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"

/// The code page of the strings that follow in ASCII form.
class WT_Code_Page final : public WT_Attribute_Class<WT_Code_Page, WT_Object::ID::Code_Page> {
public:
    static constexpr std::int32_t kWesternEuropean = 1252;

    explicit WT_Code_Page(std::int32_t code_page = kWesternEuropean) : code_page_(code_page) {}

    std::int32_t code_page() const { return code_page_; }
    // The stage is left out, since it belongs to a read and not to the value.
    bool same_as(const WT_Code_Page& other) const { return code_page_ == other.code_page_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    enum class Stage { Number, Close };

    std::int32_t code_page_;
    // Survives a `materialize` that fails, so the next call resumes here; a finished read sets it
    // back to `Number`.
    Stage stage_ = Stage::Number;
};
