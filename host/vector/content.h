#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dwffilter/vector_drawing.h"
#include "vector/descriptors.h"
#include "vector/failure.h"
#include "vector/layers.h"
#include "vector/point_pool.h"

namespace host {

/// The drawing that an operation was given, which must be there.
template <class Handle>
Handle& handle(Handle* drawing) {
    require(drawing != nullptr, HostResult::NoDrawing);
    return *drawing;
}

}  // namespace host

/// The layers and objects of one drawing. A change that throws has changed nothing.
struct VectorContent : host::Tracked {
public:
    enum class LinkPart { Target, Text };

    /// The content of a drawing, made on first use.
    static VectorContent& of(VectorHandle* drawing);

    host::Layers& layers() { return layers_; }
    const host::Layers& layers() const { return layers_; }
    void deleteLayer(std::uint32_t layer);

    ObjectHandle add(std::uint32_t layer, ObjectKind kind, const void* description);

    /// The id of an object that exists.
    std::uint32_t resolve(const ObjectHandle* object) const;

    void get(std::uint32_t id, ObjectKind kind, void* data);
    void set(std::uint32_t id, ObjectKind kind, const void* data);
    void rotate(std::uint32_t id, host::Point center, double degrees);

    void setLink(std::uint32_t id, LinkPart part, std::u16string_view text);
    const WideChar* link(std::uint32_t id, LinkPart part) const;

    /// The ids up to this one include the objects of deleted layers.
    std::uint32_t lastId() const { return static_cast<std::uint32_t>(objects_.size()); }
    std::uint32_t nextInLayer(std::uint32_t id) const { return objects_[id - 1].nextInLayer; }
    const host::Layer& layerOf(std::uint32_t id) const { return layers_[objects_[id - 1].layer]; }
    ObjectHandle handleOf(std::uint32_t id) const { return {id, objects_[id - 1].kind}; }
    host::Shape shape(std::uint32_t id) const;

    /// A point at the origin when there is nothing to see.
    const host::Box& extents();

private:
    struct Object {
        ObjectKind kind;
        host::Style style;
        host::PointPool::Slice points;
        std::uint32_t layer;
        std::uint32_t nextInLayer = host::kNoId;
        std::uint32_t detail = host::kNoId;
        std::uint32_t link[2] = {host::kNoId, host::kNoId};
    };

    host::Layers layers_;
    host::Vector<Object> objects_;
    host::PointPool points_;
    host::Vector<host::Detail> details_;
    /// For each `LinkPart`. A run of objects with the same link shares one entry.
    host::Vector<host::String> links_[2];
    host::Lender lender_;
    std::optional<host::Box> extents_;
};
