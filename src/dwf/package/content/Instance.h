#pragma once

#include <cstdint>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/utility/WeakLink.h"
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

class DWFRenderable;

/// Ties a node of a section's graphics to the object or feature that it shows.
class DWFInstance : public DWFXMLBuildable, public DWFXMLSerializable, public WeakLinkTarget {
public:
    static constexpr std::int32_t kNoVariation = -1;

    const DWFCore::DWFString& id() const { return id_; }
    void setId(const DWFCore::DWFString& id) { id_ = id; }

    /// Borrowed; null until a content has filed the instance, and once the element is destroyed.
    DWFRenderable* renderable() const { return renderable_.get(); }
    void setRenderable(DWFRenderable* renderable);

    std::int32_t node() const { return node_; }
    void setNode(std::int32_t node) { node_ = node; }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }

    std::int32_t geometricVariation() const { return geometricVariation_; }
    void setGeometricVariation(std::int32_t variation) { geometricVariation_ = variation; }

    using DWFXMLBuildable::parseAttributeList;
    void parseAttributeList(const char** attributes) override;

    /// Writes in the instances form only. Throws `DWFNullPointerException` without a renderable.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DWFCore::DWFString id_;
    WeakLink<DWFRenderable> renderable_;
    std::int32_t node_ = 0;
    std::int32_t geometricVariation_ = kNoVariation;
    bool visible_ = true;
    bool transparent_ = false;
};

}  // namespace DWFModel
