/*
 * Reads object definitions by depth and provides top-level property sets, objects and instances. A
 * top-level set is gathered in set_ from its start tag and its "Property" children, and provided
 * when the collection closes. Objects and instances are held in object_ while their own properties
 * and references are added, and provided at their end tags. collection_ decides which of these a
 * member belongs to, and the start of a root discards what an unfinished document left in either
 * holder.
 */
#include "dwf/package/reader/ObjectDefinitionReader.h"

#include <algorithm>
#include <utility>

#include "dwf/package/content/DefinedObject.h"
#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

using Reader = DWFObjectDefinitionReader;

// The depths in ObjectDefinition > Objects > Object > Properties > Property.
constexpr int kRoot = 0;
constexpr int kCollection = 1;
constexpr int kMember = 2;
constexpr int kObjectProperties = 3;
constexpr int kObjectProperty = 4;

constexpr std::string_view kRoots[] = {"PageObjectDefinition", "SpaceObjectDefinition",
                                       "ObjectDefinition", "GlobalObjectDefinition"};

constexpr XMLKeyword<std::uint8_t> kCollections[] = {
    {Reader::eProvideProperties, u"Properties"},
    {Reader::eProvideObjects, u"Objects"},
    {Reader::eProvideInstances, u"Instances"},
};

// Gathers the ids of the "refs" attribute; without one the list is empty.
Reader::References referencesIn(const char** attributes) {
    Reader::References ids;
    forEachAttribute(attributes, kCommonPrefixes, "refs",
                     [&](const char* value) { readValue(value, ids); });
    return ids;
}

}  // namespace

DWFObjectDefinitionReader::DWFObjectDefinitionReader(DWFPackageReader* packageReader,
                                                     std::uint8_t providerFlags)
    : DWFXMLReader(packageReader, providerFlags) {}

DWFObjectDefinitionReader::~DWFObjectDefinitionReader() = default;

void DWFObjectDefinitionReader::notifyStartElement(const char* name, const char** attributes) {
    const std::string_view local = localName(name, kCommonPrefixes);
    if (depth() == kRoot) {
        startRoot(local, attributes);
    } else if (depth() == kCollection) {
        startCollection(local, attributes);
    } else if (depth() == kMember) {
        startMember(local, attributes);
    } else if (object_.get()) {
        fillObject(*object_.get(), local, attributes);
    }
}

void DWFObjectDefinitionReader::notifyEndElement(const char*) {
    // Here the collection itself is the thing provided, so this happens at depth 1, whereas
    // objects and instances are provided at depth 2.
    if (depth() == kCollection && collection_ == eProvideProperties) _provideProperties();
    if (depth() == kMember) object_.provideTo(*this);
}

void DWFObjectDefinitionReader::startRoot(std::string_view name, const char** attributes) {
    // The document before may have been cut off anywhere.
    set_ = {};
    object_.drop();

    knownRoot_ = std::ranges::count(kRoots, name) != 0;
    const char* version = nullptr;
    readAttributes(attributes, kCommonPrefixes, {{"version", version}});
    // Without a version attribute the pointer is still null, and nothing is parsed or provided.
    if (knownRoot_ && version && wants(eProvideVersion)) {
        provide(&Reader::provideVersion, DWFString::ParseDouble(version));
    }
}

void DWFObjectDefinitionReader::startCollection(std::string_view name, const char** attributes) {
    std::uint8_t flag = 0;
    readKeyword(name, flag, kCollections);
    collection_ = knownRoot_ && wants(flag) ? flag : 0;
    // Only a top-level "Properties" element has data of its own to store. set_ is empty at this
    // point, since startRoot or the end of the previous set cleared it.
    if (collection_ != eProvideProperties) return;

    forEachAttribute(attributes, kCommonPrefixes, "id", [this](const char* id) { set_.id = id; });
    set_.references = referencesIn(attributes);
}

void DWFObjectDefinitionReader::startMember(std::string_view name, const char** attributes) {
    if (collection_ == eProvideProperties && name == "Property") {
        if (auto property = builder().buildProperty(attributes)) {
            set_.properties.push_back(std::move(property));
        }
    } else if (collection_ == eProvideObjects && name == "Object") {
        object_.hold<&Reader::provideObject>(builder().buildDefinedObject(attributes));
    } else if (collection_ == eProvideInstances && name == "Instance") {
        // The count rises before the builder runs and is not reset in startRoot. If the first
        // document has three instances, the next one starts at 4. Instances in a skipped
        // collection do not count.
        object_.hold<&Reader::provideInstance>(
            builder().buildDefinedObjectInstance(attributes, ++instanceCount_));
    }
}

void DWFObjectDefinitionReader::fillObject(DWFDefinedObject& object, std::string_view name,
                                           const char** attributes) {
    // References are dropped when the top-level sets they point to are not wanted. An object's own
    // properties, one level deeper, are added whatever that flag says.
    if (depth() == kObjectProperties && name == "Properties" && wants(eProvideProperties)) {
        for (const DWFString& id : referencesIn(attributes)) object.addPropertyRef(id);
    } else if (depth() == kObjectProperty && name == "Property") {
        if (auto property = builder().buildProperty(attributes)) {
            object.addProperty(std::move(property));
        }
    }
}

void DWFObjectDefinitionReader::_provideProperties() {
    // The set is moved out before the calls, so set_ is empty for the next collection even if an
    // operation throws. Properties that nobody takes are freed with the local.
    OpenSet set = std::exchange(set_, {});
    // The filter has to come first, because the reader's own operation may empty the list. Only
    // the direct filter is called here, not a filter of that filter.
    if (filter()) filter()->provideProperties(set.id, set.references, set.properties);
    provideProperties(set.id, set.references, set.properties);
}

// Returns the object unkept, as does the default for instances below.
std::unique_ptr<DWFDefinedObject> DWFObjectDefinitionReader::provideObject(
    std::unique_ptr<DWFDefinedObject> object) {
    return object;
}

std::unique_ptr<DWFDefinedObjectInstance> DWFObjectDefinitionReader::provideInstance(
    std::unique_ptr<DWFDefinedObjectInstance> instance) {
    return instance;
}

}  // namespace DWFModel
