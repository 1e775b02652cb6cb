#pragma once

#include "dwf/package/content/Class.h"
#include "dwf/package/utility/WeakLinkList.h"

namespace DWFModel {

/// A part of entities and objects, such as a hole. It inherits the properties of its classes.
class DWFFeature : public DWFRenderable {
public:
    /// The kind of its unresolved entry.
    static constexpr std::int32_t kClassRefs = 1;

    using DWFRenderable::DWFRenderable;

    std::vector<DWFClass*> classes() const { return classes_.targets(); }
    void addClass(DWFClass& added) { classes_.add(added); }

    using DWFRenderable::parseAttributeList;
    void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

protected:
    void _getBaseElements(Elements& out) const override { classes_.appendTo(out); }
    std::u16string_view elementName() const override { return u"Feature"; }
    void _serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    WeakLinkList<DWFClass> classes_;
};

}  // namespace DWFModel
