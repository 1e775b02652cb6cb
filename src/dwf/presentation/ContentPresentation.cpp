/*
 * Writes a presentation as an element around its views. Without the Presentation flag the element
 * is left out, but the call still goes on to the view serializer.
 */
#include "dwf/presentation/ContentPresentation.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFContentPresentation::parseAttributeList(const char** attributes) {
    readIdentity(attributes);
}

void DWFContentPresentation::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    const bool inDocument = flags & XMLFlag::Presentation;
    if (inDocument) {
        serializer.startElement(u"Presentation");
        writeIdentity(serializer);
    }
    viewSerializer().serializeXML(serializer, flags);
    if (inDocument) serializer.endElement();
}

}  // namespace DWFModel
