#pragma once

#include <cstdint>
#include <optional>

#include "w2d/attributes/url_list.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// What the two URL attributes share: a list of links, and its form in a stream.
class WT_URL_Base : public WT_Attribute {
public:
    const WT_URL_List& url_list() const { return items_; }
    WT_URL_List& url_list() { return items_; }

    /// The file's number for the links last read, kept by copies; -1 for links never read. A read
    /// takes one when it begins or goes on, so a read in pieces uses up several.
    std::int32_t serial() const { return serial_; }

    /// Each link that is given in full also enters the current rendition's list. One that is named
    /// by its index is taken from there, without the index; an unknown index is ignored.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

protected:
    WT_Result write(std::string_view token, WT_Stream_File& file) const;

private:
    enum class Stage { Between_Items, Full_Item, Reference, Lone_Address, Close };

    WT_Result read_items(WT_Stream_File& file);
    WT_Result choose_stage(WT_Stream_File& file);
    WT_Result read_full_item(WT_Stream_File& file);
    WT_Result read_reference(WT_Stream_File& file);
    WT_Result read_lone_address(WT_Stream_File& file);

    WT_URL_List items_;
    std::int32_t serial_ = -1;

    // The item being read.
    Stage stage_ = Stage::Between_Items;
    WT_Sequence fields_;
    std::int32_t index_ = 0;
    WT_Text_String address_;
    WT_Text_String friendly_name_;
};

/// The hyperlinks of the drawables that follow.
class WT_URL final : public WT_Attribute_Class<WT_URL, WT_Object::ID::URL, WT_URL_Base> {
public:
    bool same_as(const WT_URL& other) const { return url_list() == other.url_list(); }

    WT_Result serialize(WT_Stream_File& file) const override { return write(EXAO_SET_URL, file); }
};

/// The hyperlinks of one attribute. In the desired rendition it is written just before the
/// attribute that it is bound to is synced, and then reset.
class WT_Attribute_URL final
    : public WT_Attribute_Class<WT_Attribute_URL, WT_Object::ID::Attribute_URL, WT_URL_Base> {
public:
    /// A stream does not carry the binding: one that is read has none.
    void bind_to(ID attribute) { attribute_ = attribute; }
    bool is_bound_to(ID attribute) const { return attribute_ == attribute; }

    /// Drops the links and the binding.
    void reset();

    /// One that was read is equal only to its own copies.
    bool same_as(const WT_Attribute_URL& other) const {
        return serial() == other.serial() && attribute_ == other.attribute_ &&
               url_list() == other.url_list();
    }

    WT_Result serialize(WT_Stream_File& file) const override {
        return write(EXAO_SET_ATTRIBUTE_URL, file);
    }

private:
    std::optional<ID> attribute_;
};
