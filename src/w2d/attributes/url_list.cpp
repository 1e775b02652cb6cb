/*
 * Keeps links in order, with a lookup by index, and writes each in full or as a bare index.
 * write_item consults two lists: the desired rendition's, which records what has been emitted, and
 * the current one's, which holds what a reader knows by now.
 */
#include "w2d/attributes/url_list.h"

#include <algorithm>
#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

WT_Result write_item(const WT_URL_Item& item, WT_Stream_File& file) {
    WT_URL_List& offered = file.desired_attribute_state().url_list();
    const WT_URL_Item* offer = offered.find(item.index());

    // A reader takes an index for the first link that this stream gave with it, which may be none
    // in a reopened file, and another one if the index was used twice.
    WT_URL_List& given = file.current_attribute_state().url_list();
    const WT_URL_Item* first = given.find(item.index());
    if (offer && offer->emitted() && first && first->same_link(item)) {
        return file.write_ascii_integer(item.index());
    }

    WT_TRY(
        file.write_ascii('(', item.index(), ' ', item.address(), ' ', item.friendly_name(), ')'));
    // The first link under an index stays: if index 4 already stands for another link, this one
    // goes out in full every time.
    if (!first) given.add(item);
    offered.mark_emitted(item.index());
    return WT_Result::Ok;
}

}  // namespace

WT_URL_Item::WT_URL_Item(std::int32_t index, WT_Text_String address, WT_Text_String friendly_name)
    : link_(std::make_shared<const Link>(Link{std::move(address), std::move(friendly_name)})),
      index_(index) {}

WT_URL_List& WT_URL_List::operator=(const WT_URL_List& other) {
    // Without this, remove_all would empty the list before it is copied.
    if (this == &other) return *this;

    remove_all();
    for (const WT_URL_Item& item : other) add(item);
    return *this;
}

void WT_URL_List::add(const WT_URL_Item& item) {
    const std::int32_t index = item.index();
    add_tail(WT_URL_Item(index, item));
    // The item is in the list by now, so its place is count() - 1: the third one added enters 2.
    first_with_index_.enter(index, count() - 1);
}

void WT_URL_List::remove_all() {
    // Both go together, or find would give places of items that are gone.
    WT_Item_List::remove_all();
    first_with_index_.clear();
}

const WT_URL_Item* WT_URL_List::find(std::int32_t index) const {
    const std::size_t* place = first_with_index_.find(index);
    return place ? &(*this)[*place] : nullptr;
}

void WT_URL_List::mark_emitted(std::int32_t index) {
    if (const std::size_t* place = first_with_index_.find(index)) item(*place).emitted_ = true;
}

bool WT_URL_List::operator==(const WT_URL_List& other) const {
    return std::ranges::equal(*this, other, &WT_URL_Item::same_link);
}

WT_Result WT_URL_List::serialize(WT_Stream_File& file) const {
    if (file.target_version() < WT_Version::kIndexedUrls) {
        return is_empty() ? WT_Result() : head()->address().serialize(file);
    }
    for (const WT_URL_Item& item : *this) {
        if (&item != head()) WT_TRY(file.write(" "));
        WT_TRY(write_item(item, file));
    }
    return WT_Result::Ok;
}
