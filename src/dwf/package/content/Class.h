#pragma once

#include "dwf/package/content/ContentElement.h"
#include "dwf/package/utility/WeakLinkList.h"

namespace DWFModel {

/// A classification of features and entities. It inherits the properties of its base classes.
class DWFClass : public DWFContentElement {
public:
    /// The kind of its unresolved entry.
    static constexpr std::int32_t kClassRefs = 1;

    using DWFContentElement::DWFContentElement;

    std::vector<DWFClass*> baseClasses() const { return baseClasses_.targets(); }
    void addBaseClass(DWFClass& base) { baseClasses_.add(base); }

    using DWFContentElement::parseAttributeList;
    void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

protected:
    void _getBaseElements(Elements& out) const override { baseClasses_.appendTo(out); }
    std::u16string_view elementName() const override { return u"Class"; }
    void _serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    WeakLinkList<DWFClass> baseClasses_;
};

}  // namespace DWFModel
