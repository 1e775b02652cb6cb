/*
 * Describes one property by name and category, optionally tied to a property set or a schema. The
 * three public setters all end in setTarget, which replaces the whole target, so the ids of a set
 * and a schema are not held together. Parsing picks one of these setters, and only the
 * presentation form writes anything.
 */
#include "dwf/presentation/PropertyReference.h"

#include <utility>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

void DWFPropertyReference::setReference(const Text& name, const Text& category, const Text& label) {
    // Both ids stay empty, which stands for a property of any set or schema and also drops an id
    // from an earlier call.
    setTarget({{}, {}, name, category}, label);
}

void DWFPropertyReference::setReferenceWithSetID(const Text& setID, const Text& name,
                                                 const Text& category, const Text& label) {
    if (setID.empty()) {
        throw DWFInvalidArgumentException(u"A non-null property set id must be provided");
    }
    setTarget({setID, {}, name, category}, label);
}

void DWFPropertyReference::setReferenceWithSchemaID(const Text& schemaID, const Text& name,
                                                    const Text& category, const Text& label) {
    if (schemaID.empty()) {
        throw DWFInvalidArgumentException(u"A non-null property schema id must be provided");
    }
    setTarget({{}, schemaID, name, category}, label);
}

void DWFPropertyReference::setTarget(Target target, const Text& label,
                                     platform::SourceLocation place) {
    // Checked before the label and the target are touched, so a failed call leaves the old
    // reference whole.
    if (target.name.empty()) {
        throw DWFInvalidArgumentException(u"A non-null property name must be provided", place);
    }
    setLabel(label);
    target_ = std::move(target);
}

void DWFPropertyReference::parseAttributeList(const char** attributes) {
    const char* set = nullptr;
    const char* schema = nullptr;
    Text name;
    Text category;
    Text label;
    // The id is applied while the attributes are read, but the rest waits for the setters below.
    // If one of them throws, the new id therefore stays.
    readAttributes(required(attributes), kNoPrefixes,
                   {
                       {"id", [&](const char* value) { setID(value); }},
                       {"setId", set},
                       {"schemaId", schema},
                       {"name", name},
                       {"category", category},
                       {"label", label},
                   });
    // The set wins here: setId="s", schemaId="t" and name="n" give set "s" and an empty schema id.
    // These are pointers, so an attribute that is present but empty still selects its setter,
    // which then throws.
    if (set) return setReferenceWithSetID(set, name, category, label);
    if (schema) return setReferenceWithSchemaID(schema, name, category, label);
    setReference(name, category, label);
}

void DWFPropertyReference::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!(flags & XMLFlag::Presentation)) return;

    // With ElementOpen the caller has started the element and will end it, so only the attributes
    // are added to it.
    const bool ownElement = !(flags & XMLFlag::ElementOpen);
    if (ownElement) serializer.startElement(u"PropertyReference");
    // A reference may have no id until now; the one made here is stored in the object, not just
    // written.
    serializer.addAttribute(u"id", ensureID(serializer));
    serializer.addAttribute(u"setId", target_.setID);
    serializer.addAttribute(u"schemaId", target_.schemaID);
    serializer.addAttribute(u"name", target_.name);
    serializer.addAttribute(u"category", target_.category);
    serializer.addAttribute(u"label", getLabel());
    if (ownElement) serializer.endElement();
}

}  // namespace DWFModel
