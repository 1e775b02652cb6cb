/*
 * Keeps layers in flat arrays and finds them by name through a hash table with linear probing. An
 * id is the position in layers_ plus 1 and is not reused, while order_ lists only the layers that
 * are left. remove therefore marks a layer and takes it out of order_, but leaves its record, name
 * and slot in place.
 */
#include "vector/layers.h"

#include <utility>

#include "vector/failure.h"

namespace host {
namespace {

std::uint32_t hashOf(std::u16string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::u16string_view>()(name));
}

}  // namespace

std::uint32_t Layers::named(std::u16string_view name) const {
    if (table_.empty()) return kNoId;
    const std::uint32_t hash = hashOf(name);
    // The table is at most half full, so the search meets a free slot and ends.
    for (std::size_t place = hash;; ++place) {
        const auto [otherHash, id] = table_[place & (table_.size() - 1)];
        if (id == kNoId) return kNoId;
        if (otherHash == hash && !(*this)[id].deleted && nameOf(id) == name) return id;
    }
}

std::uint32_t Layers::add(std::u16string_view name, bool visible) {
    // What can run out of memory comes first; once the name is appended, the remaining steps have
    // their room and cannot fail halfway.
    makeRoomForOne(layers_);
    makeRoomForOne(order_);
    // With 16 slots, the ninth layer doubles the table to 32.
    if (2 * layers_.size() >= table_.size()) growTable();
    names_ += name;

    layers_.push_back(
        {names_.size() - name.size(), static_cast<std::uint8_t>(name.size()), visible});
    const auto id = static_cast<std::uint32_t>(layers_.size());
    order_.push_back(id);
    enter({hashOf(name), id});
    return id;
}

void Layers::remove(std::uint32_t id) {
    (*this)[id].deleted = true;
    std::erase(order_, id);
    if (current_ == id) current_ = kNoId;
}

std::uint32_t Layers::resolve(const LayerHandle* handle) const {
    require(!handle || handle->tag == kLayerTag, HostResult::NoSuchLayer);
    const std::uint32_t id = handle ? handle->id : current_;
    // Without a current layer the id is kNoId, so a null handle then fails here.
    require(id != kNoId && id <= layers_.size() && !(*this)[id].deleted, HostResult::NoSuchLayer);
    return id;
}

std::u16string_view Layers::nameOf(std::uint32_t id) const {
    const Layer& layer = (*this)[id];
    return std::u16string_view(names_).substr(layer.nameStart, layer.nameLength);
}

void Layers::growTable() {
    const Vector<Slot> old =
        std::exchange(table_, Vector<Slot>(table_.empty() ? 16 : 2 * table_.size()));
    // The mask has changed, so each entry needs a new place; its stored hash spares reading the
    // name again.
    for (const Slot entry : old) {
        if (entry.id != kNoId) enter(entry);
    }
}

void Layers::enter(Slot entry) {
    const std::size_t mask = table_.size() - 1;
    std::size_t place = entry.hash & mask;
    while (table_[place].id != kNoId) place = (place + 1) & mask;
    table_[place] = entry;
}

}  // namespace host
