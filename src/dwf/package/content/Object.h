#pragma once

#include <cstddef>

#include "dwf/package/content/Entity.h"

namespace DWFModel {

/// One thing of a model. It realizes an entity, inherits that entity's properties, and stands in a
/// tree of objects, none of which owns another.
///
/// It writes its descendants inside itself. Writing one that has no entity throws
/// `DWFNullPointerException`.
class DWFObject : public DWFRenderable {
public:
    /// The kinds of its unresolved entries.
    static constexpr std::int32_t kEntityRef = 1;
    static constexpr std::int32_t kFeatureRefs = 2;

    using DWFRenderable::DWFRenderable;

    /// May be null.
    DWFEntity* entity() const { return entity_.get(); }
    void setEntity(DWFEntity* entity) { entity_ = entity; }

    std::vector<DWFFeature*> features() const { return features_.targets(); }
    void addFeature(DWFFeature& feature) { features_.add(feature); }

    /// Null at the top of a tree.
    DWFObject* parent() const { return parent_.get(); }
    std::vector<DWFObject*> children() const { return children_.targets(); }

    /// Appends `child`, taking it from any other parent. Throws `DWFInvalidArgumentException` when
    /// that would close a loop.
    void addChild(DWFObject& child);

    /// False when `child` is none of the children.
    bool removeChild(DWFObject& child) noexcept;

    using DWFRenderable::parseAttributeList;
    void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

protected:
    void _getBaseElements(Elements& out) const override;
    std::u16string_view elementName() const override { return u"Object"; }
    void _serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) override;
    void _serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    bool isWithin(const DWFObject& top) const;

    WeakLink<DWFEntity> entity_;
    WeakLink<DWFObject> parent_;
    std::size_t keyInParent_ = 0;
    WeakLinkList<DWFObject> children_;
    WeakLinkList<DWFFeature> features_;
};

}  // namespace DWFModel
