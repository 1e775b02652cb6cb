#pragma once

#include <cstdint>
#include <string_view>

#include "dwffilter/vector_drawing.h"
#include "raster/tracked.h"

namespace host {

/// Objects and layers are numbered from 1, in the order they were made.
inline constexpr std::uint32_t kNoId = 0;

struct Layer {
    std::size_t nameStart;
    std::uint8_t nameLength;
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
    /// The name fits a `LayerDesc`, and no layer has it yet.
    std::uint32_t add(std::u16string_view name, bool visible);
    void remove(std::uint32_t id);

    /// The id of a layer that exists; a null handle stands for the current layer.
    std::uint32_t resolve(const LayerHandle* handle) const;
    void setCurrent(std::uint32_t id) { current_ = id; }

    std::u16string_view nameOf(std::uint32_t id) const;
    std::size_t count() const { return order_.size(); }
    std::uint32_t idAt(std::size_t position) const { return order_[position]; }

    /// Deleted layers too.
    Layer& operator[](std::uint32_t id) { return layers_[id - 1]; }
    const Layer& operator[](std::uint32_t id) const { return layers_[id - 1]; }

private:
    /// A place in the table of names. A deleted layer keeps its place, so that no search ends
    /// early.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kNoId;
    };

    void growTable();
    void enter(Slot entry);

    // Flat arrays throughout: nodes would scatter, and make each layer dearer than the last.
    Vector<Layer> layers_;
    Vector<std::uint32_t> order_;
    String names_;
    Vector<Slot> table_;  ///< Its size is a power of two, and it is at most half full.
    std::uint32_t current_ = kNoId;
};

}  // namespace host
