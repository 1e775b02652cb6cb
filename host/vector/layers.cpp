#include "vector/layers.h"

#include "vector/failure.h"

namespace host {

std::uint32_t Layers::named(std::u16string_view name) const {
    const auto found = ids_.find(name);
    return found == ids_.end() ? kNoId : found->second;
}

std::uint32_t Layers::add(std::u16string_view name, bool visible) {
    Layer layer = {String(name), visible};
    makeRoomForOne(layers_);
    makeRoomForOne(order_);
    const auto id = static_cast<std::uint32_t>(layers_.size() + 1);
    ids_.emplace(layer.name, id);
    layers_.push_back(std::move(layer));
    order_.push_back(id);
    return id;
}

void Layers::remove(std::uint32_t id) {
    Layer& layer = (*this)[id];
    layer.deleted = true;
    ids_.erase(layer.name);
    std::erase(order_, id);
    if (current_ == id) current_ = kNoId;
}

std::uint32_t Layers::resolve(const LayerHandle* handle) const {
    require(!handle || handle->tag == kLayerTag, HostResult::NoSuchLayer);
    const std::uint32_t id = handle ? handle->id : current_;
    require(id != kNoId && id <= layers_.size() && !(*this)[id].deleted, HostResult::NoSuchLayer);
    return id;
}

}  // namespace host
