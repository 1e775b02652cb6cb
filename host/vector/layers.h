#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "dwffilter/vector_drawing.h"
#include "raster/tracked.h"

namespace host {

/// Objects and layers are numbered from 1, in the order they were made.
inline constexpr std::uint32_t kNoId = 0;

struct Layer {
    String name;
    bool visible = true;
    bool deleted = false;
    std::uint32_t firstObject = kNoId;
    std::uint32_t lastObject = kNoId;
};

/// The layers of a drawing, found at once by name, by id and by position.
class Layers {
public:
    /// `kNoId` when no layer has the name.
    std::uint32_t named(std::u16string_view name) const;
    std::uint32_t add(std::u16string_view name, bool visible);
    void remove(std::uint32_t id);

    /// The id of a layer that exists; a null handle stands for the current layer.
    std::uint32_t resolve(const LayerHandle* handle) const;
    void setCurrent(std::uint32_t id) { current_ = id; }

    std::size_t count() const { return order_.size(); }
    std::uint32_t idAt(std::size_t position) const { return order_[position]; }

    /// Deleted layers too.
    Layer& operator[](std::uint32_t id) { return layers_[id - 1]; }
    const Layer& operator[](std::uint32_t id) const { return layers_[id - 1]; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view name) const {
            return std::hash<std::u16string_view>()(name);
        }
    };

    Vector<Layer> layers_;
    Vector<std::uint32_t> order_;
    std::unordered_map<String, std::uint32_t, NameHash, std::equal_to<>,
                       TrackedAllocator<std::pair<const String, std::uint32_t>>>
        ids_;
    std::uint32_t current_ = kNoId;
};

}  // namespace host
