/*
 * Reads, holds and writes a view, whose properties are chosen by the id of a set or of a schema.
 * Parsing goes through the public setters, so the rule that one id clears the other holds for
 * documents too. Writing puts the property references before the nodes, each list through its
 * container's serializer.
 */
#include "dwf/presentation/ContentPresentationView.h"

#include <optional>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

void DWFContentPresentationView::setPropertySetID(const DWFString& id,
                                                  bool useDefaultPropertyIfMissing) {
    if (id.empty()) throw DWFInvalidArgumentException(u"Property Set ID cannot be NULL");
    setID_ = id;
    schemaID_.clear();
    useDefault_ = useDefaultPropertyIfMissing;
}

void DWFContentPresentationView::setPropertySchemaID(const DWFString& id,
                                                     bool useDefaultPropertyIfMissing) {
    if (id.empty()) throw DWFInvalidArgumentException(u"Property Schema ID cannot be NULL");
    schemaID_ = id;
    setID_.clear();
    useDefault_ = useDefaultPropertyIfMissing;
}

void DWFContentPresentationView::parseAttributeList(const char** attributes) {
    // This passes the attributes through `required`, so the second pass below does not do it
    // again.
    readIdentity(attributes);

    const char* set = nullptr;
    const char* schema = nullptr;
    // Attributes come in any order and the default depends on which id is present, so the values
    // are collected first and applied afterwards.
    std::optional<bool> useDefault;
    readAttributes(attributes, kNoPrefixes,
                   {
                       {"hidden", exactFlag(hidden_)},
                       {"useDefaultPropertyIfMissing", exactFlag(useDefault)},
                       {"setId", set},
                       {"schemaId", schema},
                   });
    // With both ids the schema wins, because its setter runs last and clears the set: setId="a"
    // and schemaId="b" without a flag end as schema "b" and false. An id that is present but empty
    // throws.
    if (set) setPropertySetID(set, useDefault.value_or(true));
    if (schema) setPropertySchemaID(schema, useDefault.value_or(false));
}

void DWFContentPresentationView::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    const bool inDocument = flags & XMLFlag::Presentation;
    if (inDocument) {
        serializer.startElement(u"View");
        writeIdentity(serializer);
        serializer.addAttribute(u"setId", setID_);
        serializer.addAttribute(u"schemaId", schemaID_);
        // Written for false as well as true, since a missing flag reads as true beside a set id
        // but as false beside a schema id.
        if (!setID_.empty() || !schemaID_.empty()) {
            serializer.addAttribute(u"useDefaultPropertyIfMissing",
                                    useDefault_ ? u"true" : u"false");
        }
        if (hidden_) serializer.addAttribute(u"hidden", u"true");
    }
    // Both lists are visited in the other forms too, where the reference nodes still have content
    // ids to register.
    propertyReferenceSerializer().serializeXML(serializer, flags);
    nodeSerializer().serializeXML(serializer, flags);
    if (inDocument) serializer.endElement();
}

}  // namespace DWFModel
