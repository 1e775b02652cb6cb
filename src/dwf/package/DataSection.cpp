#include "dwf/package/DataSection.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

DWFDataSection::DWFDataSection(DWFString name, DWFString title, DWFPackageReader* reader)
    : DWFTypedSection(kType, std::move(name), std::move(title), reader) {}

std::unique_ptr<DWFInterface> DWFDataSection::buildInterface() {
    return makeInterface(kDataInterface);
}

void DWFDataSection::serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) {
    const XMLFlags inside = startDescriptor(serializer, flags, XMLFlag::Data, u"Section");
    serializer.addAttribute(u"objectId", objectID());
    serializer.addAttribute(u"name", title());
    serializer.addAttribute(u"plotOrder", plotOrder());
    DWFSection::serializeDescriptor(serializer, inside);
    serializer.endElement();
}

}  // namespace DWFModel
