#pragma once

#include "dwf/package/content/ContentElement.h"
#include "dwf/package/utility/WeakLinkList.h"

namespace DWFModel {

/// A collection of elements of any kind, which inherits nothing from them.
class DWFGroup : public DWFContentElement {
public:
    /// The kind of its unresolved entry.
    static constexpr std::int32_t kMemberRefs = 1;

    using DWFContentElement::DWFContentElement;

    std::vector<DWFContentElement*> members() const { return members_.targets(); }
    void addMember(DWFContentElement& member) { members_.add(member); }

    using DWFContentElement::parseAttributeList;
    void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

protected:
    std::u16string_view elementName() const override { return u"Group"; }
    void _serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    WeakLinkList<DWFContentElement> members_;
};

}  // namespace DWFModel
