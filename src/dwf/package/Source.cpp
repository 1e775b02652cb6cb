#include "dwf/package/Source.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFSource::parseAttributeList(const char** attributes) {
    readAttributes(required(attributes), kCommonPrefixes,
                   {
                       {"href", href_},
                       {"provider", provider_},
                       {"objectId", objectID_},
                   });
}

void DWFSource::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(u"Source", u"dwf:");
    serializer.addAttribute(u"provider", provider_);
    serializer.addAttribute(u"href", href_);
    serializer.addAttribute(u"objectId", objectID_);
    serializer.endElement();
}

}  // namespace DWFModel
