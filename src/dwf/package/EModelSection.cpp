#include "dwf/package/EModelSection.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

DWFEModelSection::DWFEModelSection(DWFString name, DWFString title, DWFPackageReader* reader)
    : DWFTypedSection(kType, std::move(name), std::move(title), reader) {}

std::unique_ptr<DWFUnits> DWFEModelSection::provideUnits(std::unique_ptr<DWFUnits> units) {
    units_ = std::move(units);
    return nullptr;
}

std::unique_ptr<DWFInterface> DWFEModelSection::buildInterface() {
    return makeInterface(kEModelInterface);
}

void DWFEModelSection::serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) {
    const XMLFlags inside = startDescriptor(serializer, flags, XMLFlag::EModel, u"Space");
    serializer.addAttribute(u"name", title());
    serializer.addAttribute(u"plotOrder", plotOrder());
    if (units_) units_->serializeXML(serializer, inside);
    DWFSection::serializeDescriptor(serializer, inside);
    serializer.endElement();
}

}  // namespace DWFModel
