// The vector kernel's operations on whole drawings and on their layers.

#include <memory>

#include "dwffilter/vector_kernel.h"
#include "vector/content.h"

using namespace host;

// Overwrites the content pointer without deleting what it points to, which suits a record that
// holds nothing yet. vkFreeHandle is the way to empty one in use. A null drawing gives NoDrawing.
HostResult vkInitHandle(VectorHandle* drawing) {
    return operation([&] {
        handle(drawing) = {};
        drawing->background = kWhite;
        drawing->units.units = Units::Unspecified;
    });
}

// Leaves the handle empty and ready for use again. A null drawing skips the delete and gets its
// result from vkInitHandle.
HostResult vkFreeHandle(VectorHandle* drawing) {
    if (drawing) delete drawing->content;
    return vkInitHandle(drawing);
}

HostResult vkCopyHandle(VectorHandle* target, const VectorHandle* source, uint32_t) {
    return operation([&] {
        const VectorContent* content = handle(source).content;
        // A handle copied onto itself has to stop here, or the delete below would destroy the
        // content it keeps.
        if (&handle(target) == source) return;
        // Copied before the target is touched, so that running out of memory leaves the target as
        // it was.
        auto copy = content ? std::make_unique<VectorContent>(*content) : nullptr;
        delete target->content;
        *target = *source;
        // The assignment above brought in the source's pointer. Without this line both handles
        // would delete the same content.
        target->content = copy.release();
    });
}

HostResult vkPrepare(VectorHandle* drawing) {
    return operation([&] { VectorContent::of(drawing); });
}

HostResult vkSetBackground(VectorHandle* drawing, HostColor color) {
    return operation([&] { handle(drawing).background = color; });
}

HostResult vkSetUnits(VectorHandle* drawing, const UnitsRecord* units) {
    return operation([&] { handle(drawing).units = given(units); });
}

// Keeps the caller's pointer, not a copy, so the palette has to outlive its use by the drawing.
// Null is accepted.
HostResult vkSetPalette(VectorHandle* drawing, const HostPalette* palette) {
    return operation([&] { handle(drawing).palette = palette; });
}

HostColor vkGetReferenceColor(const VectorHandle* drawing) {
    return drawing ? drawing->background : kWhite;
}

HostResult vkCreateLayer(VectorHandle* drawing, const LayerDesc* description, LayerHandle* layer,
                         uint32_t flags) {
    return operation([&] {
        Layers& layers = VectorContent::of(drawing).layers();
        const std::u16string_view name = textIn(given(description).name);
        // Filled in before the test, so that with LayerExists the caller gets the handle of the
        // layer that has the name.
        given(layer) = {kLayerTag, layers.named(name)};
        if (layer->id != kNoId) return HostResult::LayerExists;

        layer->id = layers.add(name, description->visible != 0);
        if (flags & kLayerBecomesCurrent) layers.setCurrent(layer->id);
        return HostResult::Success;
    });
}

HostResult vkSetCurrentLayer(VectorHandle* drawing, const LayerHandle* layer) {
    return operation([&] {
        Layers& layers = VectorContent::of(drawing).layers();
        // resolve would take a null handle for the current layer; `given` refuses it first.
        layers.setCurrent(layers.resolve(&given(layer)));
    });
}

HostResult vkDeleteLayer(VectorHandle* drawing, const LayerHandle* layer) {
    return operation([&] {
        VectorContent& content = VectorContent::of(drawing);
        content.deleteLayer(content.layers().resolve(&given(layer)));
    });
}

// Does not make the content, unlike the operations that go through VectorContent::of: a drawing
// without any has 0 layers.
int32_t vkLayerCount(const VectorHandle* drawing) {
    if (!drawing || !drawing->content) return 0;
    return static_cast<int32_t>(drawing->content->layers().count());
}

HostResult vkGetLayer(VectorHandle* drawing, int32_t index, LayerHandle* layer) {
    return operation([&] {
        const Layers& layers = VectorContent::of(drawing).layers();
        require(index >= 0 && index < vkLayerCount(drawing), HostResult::NoSuchLayer);
        // The index counts only layers that are not deleted. After layer 2 of 3 is deleted, index
        // 1 gives id 3.
        given(layer) = {kLayerTag, layers.idAt(static_cast<size_t>(index))};
    });
}

HostResult vkDescribeLayer(VectorHandle* drawing, const LayerHandle* layer,
                           LayerDesc* description) {
    return operation([&] {
        const Layers& layers = VectorContent::of(drawing).layers();
        const uint32_t id = layers.resolve(&given(layer));
        given(description) = {sizeof(LayerDesc), {}, layers[id].visible, {}};
        // Copied without a NUL. The record was just cleared and vkCreateLayer cut the name to
        // leave room, so a zero follows.
        std::ranges::copy(layers.nameOf(id), description->name);
    });
}
