#include "dwf/package/EPlotSection.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

DWFEPlotSection::DWFEPlotSection(DWFString name, DWFString title, DWFPackageReader* reader)
    : DWFTypedSection(kType, std::move(name), std::move(title), reader) {}

std::unique_ptr<DWFPaper> DWFEPlotSection::providePaper(std::unique_ptr<DWFPaper> paper) {
    paper_ = std::move(paper);
    return nullptr;
}

std::unique_ptr<DWFInterface> DWFEPlotSection::buildInterface() {
    return makeInterface(kEPlotInterface);
}

void DWFEPlotSection::serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;

    const XMLFlags inside = startDescriptor(serializer, flags, XMLFlag::EPlot, u"Page");
    serializer.addAttribute(u"objectId", objectID());
    serializer.addAttribute(u"name", title());
    serializer.addAttribute(u"plotOrder", plotOrder());
    if (color_ != kWhite) serializer.addColorAttribute(u"color", color_);
    if (paper_) paper_->serializeXML(serializer, inside);
    DWFSection::serializeDescriptor(serializer, inside);
    serializer.endElement();
}

}  // namespace DWFModel
