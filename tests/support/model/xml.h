#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dwf/package/reader/XMLCallback.h"
#include "dwf/package/writer/XMLSerializable.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace support {

/// Runs `document` through the parse loop into `reader`.
void parseXML(std::string_view document, DWFModel::DWFXMLCallback& reader);

/// Calls `use` with the attribute array of each element of `document`.
void withAttributesOf(std::string_view document, const std::function<void(const char**)>& use);

/// Has `object` read the attributes of `element`, such as "<Source href='a'/>", and returns it.
template <class Buildable>
Buildable& readElement(Buildable& object, std::string_view element) {
    withAttributesOf(element, [&](const char** list) { object.parseAttributeList(list); });
    return object;
}

/// What `write` writes through an attached serializer.
std::string writtenXML(const std::function<void(DWFModel::DWFXMLSerializer&)>& write);
std::string writtenXML(DWFModel::DWFXMLSerializable& object, DWFModel::XMLFlags flags);

/// `document` with each 22-character id that a serializer made replaced by "#1", "#2" and so on,
/// in the order of first appearance, so that it can be pinned.
std::string withNumberedIds(std::string_view document);

/// Whether `xmllint` finds `document` well-formed. Prefixes need not be declared.
bool isWellFormed(std::string_view document);

/// Whether `isWellFormed` has a program to ask.
bool hasXmllint();

}  // namespace support
