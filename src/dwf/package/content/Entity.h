#pragma once

#include <map>

#include "dwf/package/content/Feature.h"

namespace DWFModel {

/// A kind of thing, which objects realize. It inherits the properties of its classes.
class DWFEntity : public DWFContentElement {
public:
    /// The kinds of its unresolved entries.
    static constexpr std::int32_t kEntityRefs = 1;
    static constexpr std::int32_t kClassRefs = 2;
    static constexpr std::int32_t kFeatureRefs = 3;

    using DWFContentElement::DWFContentElement;

    std::vector<DWFClass*> classes() const { return classes_.targets(); }
    void addClass(DWFClass& added) { classes_.add(added); }

    std::vector<DWFFeature*> features() const { return features_.targets(); }
    void addFeature(DWFFeature& feature) { features_.add(feature); }

    /// The entities that this one names, and those that name it: each once, in the order of ids.
    std::vector<DWFEntity*> referencedEntities() const { return listed(referenced_); }
    std::vector<DWFEntity*> referencingEntities() const { return listed(referencing_); }

    /// Records on both sides that this entity names `other`.
    void _linkEntity(DWFEntity& other);

    using DWFContentElement::parseAttributeList;
    void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

protected:
    void _getBaseElements(Elements& out) const override { classes_.appendTo(out); }
    std::u16string_view elementName() const override { return u"Entity"; }
    void _serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    using EntitySet = std::map<const DWFEntity*, WeakLink<DWFEntity>>;

    static std::vector<DWFEntity*> listed(const EntitySet& set);

    EntitySet referencing_;
    EntitySet referenced_;
    WeakLinkList<DWFClass> classes_;
    WeakLinkList<DWFFeature> features_;
};

}  // namespace DWFModel
