#include "dwf/package/ImageResource.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFImageResource::parseAttributeList(const char** attributes) {
    const auto readColorDepth = [this](const char* value) {
        colorDepth_ = static_cast<std::uint8_t>(parseInteger(value));
    };
    DWFGraphicResource::parseAttributeList(attributes);
    readAttributes(attributes, kCommonPrefixes,
                   {
                       {"scanned", scanned_},
                       {"invertColors", invertColors_},
                       {"colorDepth", readColorDepth},
                       {"scannedResolution", scannedResolution_},
                       {"originalExtents", originalExtents_},
                   });
}

void DWFImageResource::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!isDescriptorForm(flags)) return DWFGraphicResource::serializeXML(serializer, flags);

    serializer.startElement(u"ImageResource", namespaceXML(flags));
    DWFGraphicResource::serializeXML(serializer, flags | XMLFlag::ElementOpen);
    if (scanned_) serializer.addAttribute(u"scanned", u"true");
    if (invertColors_) serializer.addAttribute(u"invertColors", u"true");
    if (scannedResolution_ > 0) serializer.addAttribute(u"scannedResolution", scannedResolution_);
    if (colorDepth_ != 0) serializer.addAttribute(u"colorDepth", colorDepth_);
    serializer.addAttributeUnlessZero(u"originalExtents", originalExtents_);
    serializeProperties(serializer, flags);
    serializer.endElement();
}

}  // namespace DWFModel
