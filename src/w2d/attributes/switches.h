/*
 * Declares two on/off attributes that are carried by the opcode byte alone, so materialize reads
 * nothing from the file. A new object is visible and not filled.
 */
#pragma once

#include "w2d/stream/attribute.h"

/// Whether the drawables that follow are shown.
class WT_Visibility final : public WT_Attribute_Class<WT_Visibility, WT_Object::ID::Visibility> {
public:
    explicit WT_Visibility(bool visible = true) : visible_(visible) {}

    bool visible() const { return visible_; }
    void set(bool visible) { visible_ = visible; }
    bool same_as(const WT_Visibility& other) const { return visible_ == other.visible_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    bool visible_;
};

/// Whether the shapes that follow are filled. Reading either value ends a delineate.
class WT_Fill final : public WT_Attribute_Class<WT_Fill, WT_Object::ID::Fill> {
public:
    explicit WT_Fill(bool fill = false) : fill_(fill) {}

    bool fill() const { return fill_; }
    void set(bool fill) { fill_ = fill; }
    bool same_as(const WT_Fill& other) const { return fill_ == other.fill_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    // Changes more than the stream: a delineate in force ends in the current rendition and is
    // marked as changed in the desired one.
    WT_Result serialize(WT_Stream_File& file) const override;
    // Ends the delineate in the current rendition before the fill gets the processing common to
    // attributes.
    static WT_Result default_process(WT_Fill& fill, WT_Stream_File& file);

private:
    bool fill_;
};
