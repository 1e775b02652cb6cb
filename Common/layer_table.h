#pragma once

#include <cstdint>
#include <map>
#include <memory_resource>
#include <string_view>

#include "Common/tracked_memory.h"
#include "dwffilter/vector_kernel.h"

/// The layer of a drawing that each layer number of a stream stands for, and the one in force.
/// A kernel's failure is thrown as `HostFailure`.
class LayerTable {
public:
    /// Makes the layer "Layer", for what comes before the stream's first layer.
    explicit LayerTable(VectorHandle& drawing);

    /// Puts the layer of that number in force. A new number gets the layer of that name, which is
    /// made if need be.
    void select(std::int32_t number, std::u16string_view name, bool visible);

    /// The layer in force, which from now on counts as drawn on.
    const LayerHandle& layerToDrawOn() {
        defaultLayerUnused_ = false;
        return current_;
    }

private:
    VectorHandle& drawing_;
    LayerHandle current_{};
    bool defaultLayerUnused_ = true;
    TrackedMemory memory_{kLoadSource};
    std::pmr::map<std::int32_t, LayerHandle> layers_{&memory_};
};
