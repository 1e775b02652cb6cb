/*
 * Reads and writes defined objects and their instances as XML. Both write through startElement(),
 * which opens the tag with the id, and finishElement(), which adds the children and properties and
 * closes it, so that a subclass's attributes fall between the two.
 */
#include "dwf/package/content/DefinedObject.h"

#include <string>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "platform/cycle_counter.h"

namespace DWFModel {

using DWFCore::DWFString;

void DWFDefinedObject::addPropertyRef(const DWFString& id) {
    if (!id.empty()) propertyRefs_.push_back(id);
}

void DWFDefinedObject::parseAttributeList(const char** attributes) {
    readAttributes(required(attributes), kCommonPrefixes,
                   {{"id", [this](const char* value) { setId(value); }}});
}

void DWFDefinedObject::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    startElement(serializer, flags, u"Object");
    finishElement(serializer, flags);
}

void DWFDefinedObject::startElement(DWFXMLSerializer& serializer, XMLFlags flags,
                                    std::u16string_view name) const {
    serializer.startElement(name, flags & XMLFlag::Descriptor ? namespaceXML(flags) : u"");
    serializer.addAttribute(u"id", id());
}

void DWFDefinedObject::finishElement(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Must precede the properties, since an element's attributes have to be complete before
    // anything is nested in it.
    serializer.addListAttribute(u"children", children(), [&](DWFDefinedObject* child) {
        return child->assuredId(serializer);
    });
    propertySerializer().serializeXML(serializer, flags);
    serializer.endElement();
}

void DWFDefinedObjectInstance::parseAttributeList(const char** attributes) {
    DWFDefinedObject::parseAttributeList(attributes);
    readAttributes(attributes, kCommonPrefixes,
                   {{"object", object_}, {"nodes", nodes_}, {"children", childIDs_}});
    if (!id().empty()) return;

    // A coarse clock may give two instances one time, and one would displace the other.
    setId(DWFString::FromUTF8(std::to_string(platform::readCycleCounter()) + "-" +
                              std::to_string(sequence_)));
}

void DWFDefinedObjectInstance::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Comes first because startElement() writes id() as it stands.
    assuredId(serializer);
    // An id read or taken earlier wins over the resolved object's. The one taken here is kept, so
    // later writes repeat it even if the link has gone.
    if (object_.empty() && resolvedObject()) object_ = resolvedObject()->id();

    startElement(serializer, flags, u"Instance");
    serializer.addAttribute(u"object", object_);
    serializer.addAttribute(u"nodes", nodes_);
    finishElement(serializer, flags);
}

}  // namespace DWFModel
