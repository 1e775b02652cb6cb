/*
 * Stores a property's five texts, reads them from attributes and writes them back, followed by the
 * extra attributes. Those are sorted as they are added, so writing them needs no further ordering.
 */
#include "dwf/package/Property.h"

#include <algorithm>
#include <functional>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

DWFProperty::DWFProperty(DWFString name, DWFString value, DWFString category, DWFString type,
                         DWFString units)
    : name_(std::move(name)),
      value_(std::move(value)),
      category_(std::move(category)),
      type_(std::move(type)),
      units_(std::move(units)) {}

void DWFProperty::addExtraAttribute(ExtraAttribute attribute) {
    // upper_bound finds the place after the last equal prefix. With prefixes a, b, b in the list,
    // a new b goes to the end and a new a to the second place. The place is found before the
    // attribute is moved from.
    const auto place = std::ranges::upper_bound(extraAttributes_, attribute.prefix, std::less(),
                                                &ExtraAttribute::prefix);
    extraAttributes_.insert(place, std::move(attribute));
}

void DWFProperty::parseAttributeList(const char** attributes) {
    readAttributes(attributes, kCommonPrefixes,
                   {
                       {"name", name_},
                       {"value", value_},
                       {"category", category_},
                       {"type", type_},
                       {"units", units_},
                   });
}

void DWFProperty::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    // PrefixedForms decides first and takes the prefix from the flags. Without it, the manifest
    // form uses "dwf:" and other forms have no prefix.
    const DWFString otherwise = flags & XMLFlag::Manifest ? u"dwf:" : u"";
    serializer.startElement(u"Property",
                            flags & XMLFlag::PrefixedForms ? namespaceXML(flags) : otherwise);
    serializer.addAttribute(u"name", name_);
    serializer.addAttribute(u"value", value_);
    serializer.addAttribute(u"category", category_);
    serializer.addAttribute(u"type", type_);
    serializer.addAttribute(u"units", units_);
    for (const auto& [prefix, name, value] : extraAttributes_) {
        // Prefixes are stored without the colon, so it is added here: "abc" and "x" become
        // "abc:x".
        serializer.addAttribute(name, value, DWFString(prefix).append(u":"));
    }
    serializer.endElement();
}

}  // namespace DWFModel
