#include "dwf/package/GlobalSection.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

DWFGlobalSection::DWFGlobalSection(DWFString type, DWFString name, DWFString title,
                                   DWFPackageReader* reader)
    : DWFTypedSection(std::move(type), std::move(name), std::move(title), reader) {}

std::unique_ptr<DWFProperty> DWFGlobalSection::provideProperty(
    std::unique_ptr<DWFProperty> property) {
    if (property) addProperty(std::move(property));
    return nullptr;
}

std::unique_ptr<DWFBookmark> DWFGlobalSection::provideBookmark(std::unique_ptr<DWFBookmark> root) {
    bookmark_ = std::move(root);
    return nullptr;
}

void DWFGlobalSection::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFSection::serializeXML(serializer, flags | XMLFlag::Global);
}

void DWFGlobalSection::serializeGlobal(DWFXMLSerializer& serializer, XMLFlags flags,
                                       XMLFlags family) {
    const XMLFlags inside = startDescriptor(serializer, flags, family, u"Global");
    serializer.addAttribute(u"objectId", objectID());
    serializer.addAttribute(u"name", name());
    DWFSection::serializeDescriptor(serializer, inside);
    if (bookmark_) bookmark_->serializeXML(serializer, inside);
    serializer.endElement();
}

std::unique_ptr<DWFSection> DWFGlobalSection::Factory::build(const DWFString& type,
                                                             const DWFString& name,
                                                             const DWFString& title,
                                                             DWFPackageReader* reader) const {
    return make<DWFGlobalSection>(kSectionAllocationFailure, type, name, title, reader);
}

}  // namespace DWFModel
