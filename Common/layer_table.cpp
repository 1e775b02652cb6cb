/*
 * Makes a layer of the drawing the first time its number is selected and finds it by that number
 * afterwards. The constructor's layer serves until then, and the first `select` deletes it unless
 * `layerToDrawOn` was called before.
 */
#include "Common/layer_table.h"

#include <utility>

#include "Common/failure.h"

namespace {

LayerDesc describe(std::u16string_view name, bool visible) {
    LayerDesc description{};
    description.size = sizeof description;
    // A longer name is cut; the last unit stays zero from the initialisation and ends the string.
    name.copy(description.name, kLayerNameCapacity - 1);
    description.visible = visible;
    return description;
}

}  // namespace

LayerTable::LayerTable(VectorHandle& drawing) : drawing_(drawing) {
    const LayerDesc description = describe(u"Layer", true);
    require(vkPrepare(&drawing_));
    require(vkCreateLayer(&drawing_, &description, &current_, 0));
    require(vkSetCurrentLayer(&drawing_, &current_));
}

void LayerTable::select(std::int32_t number, std::u16string_view name, bool visible) {
    if (std::exchange(defaultLayerUnused_, false)) require(vkDeleteLayer(&drawing_, &current_));

    if (const auto known = layers_.find(number); known != layers_.end()) {
        current_ = known->second;
    } else {
        const LayerDesc description = describe(name, visible);
        const HostResult made = vkCreateLayer(&drawing_, &description, &current_,
                                              layers_.empty() ? kLayerBecomesCurrent : 0);
        // A layer of that name that already exists is no failure: the number then stands for it.
        if (made != HostResult::LayerExists) require(made);
        memory_.book([&] { layers_.emplace(number, current_); });
    }
    require(vkSetCurrentLayer(&drawing_, &current_));
}
