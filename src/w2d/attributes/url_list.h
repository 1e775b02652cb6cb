#pragma once

#include <cstdint>
#include <memory>

#include "w2d/attributes/list_object.h"
#include "w2d/attributes/number_index.h"
#include "w2d/stream/item_list.h"
#include "w2d/text/text_string.h"

/// A hyperlink, and the index by which a stream may name it again.
///
/// The two texts never change and copies share them, so naming a long link again costs no more than
/// naming a short one.
class WT_URL_Item {
public:
    /// The index of an item that was read as a reference to an earlier one.
    static constexpr std::int32_t kNoIndex = -1;

    WT_URL_Item(std::int32_t index, WT_Text_String address, WT_Text_String friendly_name = {});

    /// The link of `other` under another index.
    WT_URL_Item(std::int32_t index, const WT_URL_Item& other) : link_(other.link_), index_(index) {}

    std::int32_t index() const { return index_; }
    const WT_Text_String& address() const { return link_->address; }
    const WT_Text_String& friendly_name() const { return link_->friendly_name; }

    /// Whether the link has been written in full. Only the desired rendition's list records it.
    bool emitted() const { return emitted_; }

    /// Compares the address and the friendly name, not the index.
    bool same_link(const WT_URL_Item& other) const {
        return link_ == other.link_ || *link_ == *other.link_;
    }

private:
    friend class WT_URL_List;

    struct Link {
        WT_Text_String address;
        WT_Text_String friendly_name;

        bool operator==(const Link&) const = default;
    };

    std::shared_ptr<const Link> link_;
    std::int32_t index_;
    bool emitted_ = false;
};

/// Links in the order they were added.
class WT_URL_List final : public WT_Class<WT_URL_List, WT_Object::ID::URL_List, WT_List_Object>,
                          public WT_Item_List<WT_URL_Item> {
public:
    WT_URL_List() = default;

    /// Copies are added, so none of them counts as emitted.
    WT_URL_List(const WT_URL_List& other) : WT_URL_List() { *this = other; }
    WT_URL_List& operator=(const WT_URL_List& other);

    /// Appends a copy that is not marked as emitted.
    void add(const WT_URL_Item& item);
    void remove_all();

    /// The first item with that index, or null. Good until the list is changed.
    const WT_URL_Item* find(std::int32_t index) const;
    void mark_emitted(std::int32_t index);

    /// The same links in the same order, whatever their indexes.
    bool operator==(const WT_URL_List& other) const;

    /// Writes the items as the operand of a URL; before 00.37, only the first address. A link that
    /// the caller has added to the desired rendition's list is written in full once, and from then
    /// on as its index alone.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Number_Index<std::size_t> first_with_index_;
};
