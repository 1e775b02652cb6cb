/*
 * Answers property lookups for an element by walking from it through the elements that it inherits
 * from, and writes the element as XML. The searches and collections share one walk, to which they
 * hand a finder or a collector that lives for the whole walk. Derived classes take part by
 * overriding _getBaseElements for the walk, and elementName and _serializeAttributes for the
 * writing.
 */
#include "dwf/package/content/ContentElement.h"

#include "dwf/package/content/PropertySearch.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

std::unique_ptr<DWFPropertySet::PropertyIterator> openPropertiesOf(const DWFPropertySet* set) {
    return set ? set->getAllProperties(false) : nullptr;
}

}  // namespace

DWFContentElement::DWFContentElement(const DWFString& id, DWFContent* content) {
    DWFPropertyContainer::setId(id);
    setContent(content);
}

template <class Visit>
void DWFContentElement::walkLineage(const Visit& visit) const {
    // The walk records the elements it has seen here, which is what ends it when classes inherit
    // from each other in a loop. Bases are queued only after the visitor has declined an element,
    // so a hit looks no further.
    VisitedSets walked;
    walkBreadthFirst(Elements{this}, walked, [&](const DWFContentElement& element, Elements& next) {
        if (visit(element)) return true;
        element._getBaseElements(next);
        return false;
    });
}

template <class Collect>
auto DWFContentElement::collectLineage(bool includeClosed, const Collect& collect) const {
    // One collector serves all the elements, so what it has gathered from a nearer element is
    // still known to it when a base is collected.
    DWFPropertyCollector collector(includeClosed);
    walkLineage([&](const DWFPropertySet& element) {
        collect(collector, element);
        return false;
    });
    return collector;
}

DWFProperty* DWFContentElement::findProperty(const DWFString& name, const DWFString& category,
                                             bool includeClosed) const {
    DWFPropertyFinder finder(name, category, includeClosed);
    DWFProperty* found = nullptr;
    // The assignment is intended. The lambda returns the pointer, and the walk takes any that is
    // not null as the sign to stop, so the property on the nearest level wins over inherited ones.
    walkLineage([&](const DWFPropertySet& element) { return found = finder.search(element); });
    return found;
}

DWFPropertySet* DWFContentElement::findPropertySetWithClasses(const DWFString& key,
                                                              KeyKind kind) const {
    DWFPropertySetFinder finder(key, kind);
    DWFPropertySet* found = nullptr;
    walkLineage([&](const DWFPropertySet& element) { return found = finder.search(element); });
    return found;
}

auto DWFContentElement::getAllProperties(bool includeClosed) const
    -> std::unique_ptr<PropertyIterator> {
    const auto collect = [](auto& collector, auto& set) { collector._collectAllProperties(set); };
    return collectLineage(includeClosed, collect).takeProperties();
}

auto DWFContentElement::getProperties(const DWFString& category, bool includeClosed) const
    -> std::unique_ptr<PropertyIterator> {
    const auto collect = [&](auto& collector, auto& set) {
        collector._collectProperties(set, category);
    };
    return collectLineage(includeClosed, collect).takeProperties();
}

auto DWFContentElement::getPropertySets(bool includeClosed) const
    -> std::unique_ptr<PropertySetIterator> {
    const auto collect = [](auto& collector, auto& set) { collector._collectPropertySets(set); };
    return collectLineage(includeClosed, collect).takeSets();
}

DWFProperty* DWFContentElement::findPropertyBySchemaID(const DWFString& schemaId,
                                                       const DWFString& name,
                                                       const DWFString& category) const {
    return findPropertyInSet(schemaId, name, category, eKeySchemaID);
}

DWFProperty* DWFContentElement::findPropertyBySetID(const DWFString& setId, const DWFString& name,
                                                    const DWFString& category) const {
    return findPropertyInSet(setId, name, category, eKeySetID);
}

auto DWFContentElement::getPropertiesBySchemaID(const DWFString& schemaId) const
    -> std::unique_ptr<PropertyIterator> {
    // The result is null, not an empty iterator, when no set in the lineage has the key, so
    // callers have to test it.
    return openPropertiesOf(findPropertySetWithClasses(schemaId, eKeySchemaID));
}

auto DWFContentElement::getPropertiesBySetID(const DWFString& setId) const
    -> std::unique_ptr<PropertyIterator> {
    return openPropertiesOf(findPropertySetWithClasses(setId, eKeySetID));
}

void DWFContentElement::openElement(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Attributes have to follow the start tag directly, before the base class writes any child
    // elements. The element is left open so that more children can be added, and the caller has to
    // end it.
    serializer.startElement(elementName(), propertySerializer().namespaceXML(flags));
    _serializeAttributes(serializer, flags);
    DWFPropertySet::_serializeXML(serializer, flags | XMLFlag::ElementOpen);
}

void DWFContentElement::_serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!(flags & XMLFlag::Content)) return;
    openElement(serializer, flags);
    serializer.endElement();
}

}  // namespace DWFModel
