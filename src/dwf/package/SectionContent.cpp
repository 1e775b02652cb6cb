// The operations of a section that read its content definitions and object definitions.

#include "dwf/package/Section.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "dwf/package/content/ObjectDefinition.h"
#include "platform/finally.h"

namespace DWFModel {

using namespace DWFCore;

void DWFSection::setContentManager(DWFContentManager* manager) {
    contentManager_ = manager;
}

void DWFSection::readContentDefinition(DWFXMLCallback& reader, DWFInputStream& stream) {
    _parseDocument(stream, reader);
}

void DWFSection::readContentDefinition(DWFContentResourceReader& reader, DWFResource* resource) {
    for (DWFResource* each :
         resource ? std::vector{resource} : findResourcesByRole(ResourceRole::kContentDefinition)) {
        const platform::Finally dropObjectID([&] { reader.setObjectID({}); });
        reader.setObjectID(each->objectID());
        parseResource(*each, reader);
    }
}

DWFContent& DWFSection::contentOf(const DWFResource& resource,
                                  platform::SourceLocation place) const {
    const auto [first, end] = resourceContents_.equal_range(&resource);
    if (first == end) {
        throw DWFUnexpectedException(
            u"Could not determine the content ID associated with resource.", place);
    }
    DWFContentManager* const manager = contentManager();
    DWFContent* const content = manager ? manager->getContent(first->second) : nullptr;
    if (!content) {
        throw DWFUnexpectedException(u"No content found for the content resource.", place);
    }
    return *content;
}

DWFContent* DWFSection::getContentDefinition(DWFResource* resource,
                                             DWFContentResourceReader* filter, bool load) {
    if (!resource || resource->role() != ResourceRole::kContentDefinition) return nullptr;

    DWFContent& content = contentOf(*resource);
    if (load) content.load();
    if (!content.isLoaded()) return nullptr;
    if (content.hasResourceInstances(resource->objectID())) return &content;

    DWFContentResourceReader& reader = content;
    DWFContentResourceReader* const standingFilter = reader.filter();
    const platform::Finally restoreFilter([&] { reader.DWFXMLReader::setFilter(standingFilter); });
    try {
        if (filter) reader.setFilter(filter);
        readContentDefinition(reader, resource);
    } catch (...) {
        // Or the next call would take the instances read so far for all of them.
        content.removeResourceInstances(resource->objectID());
        throw;
    }
    return &content;
}

void DWFSection::getContentDefinitions(DWFStringKeySkipList<DWFContent*>& list,
                                       DWFContentResourceReader* filter, bool load) {
    for (DWFResource* resource : findResourcesByRole(ResourceRole::kContentDefinition)) {
        if (DWFContent* const content = getContentDefinition(resource, filter, load)) {
            list.insert(resource->objectID(), content);
        }
    }
}

std::unique_ptr<DWFCachingIterator<DWFContent*>> DWFSection::getContentDefinitions(
    DWFContentResourceReader* filter, bool load) {
    DWFStringKeySkipList<DWFContent*> list;
    getContentDefinitions(list, filter, load);
    if (list.empty()) return nullptr;

    auto contents = std::make_unique<DWFCachingIterator<DWFContent*>>();
    for (const auto& [objectId, content] : list) contents->add(content);
    return contents;
}

void DWFSection::readObjectDefinition(DWFXMLCallback& reader, DWFInputStream& stream) {
    _parseDocument(stream, reader);
}

void DWFSection::readObjectDefinition(DWFObjectDefinitionReader& reader, DWFResource* resource) {
    if (resource) return parseResource(*resource, reader);

    for (DWFResource* each : findResourcesByRole(ResourceRole::kObjectDefinition,
                                                 ResourceRole::kMarkupObjectDefinition)) {
        parseResource(*each, reader);
    }
}

std::unique_ptr<DWFObjectDefinition> DWFSection::getObjectDefinition(
    DWFObjectDefinitionReader* filter, DWFResource* resource) {
    auto definition =
        allocate<DWFObjectDefinition>(u"Failed to allocate instance tree", packageReader());
    definition->setFilter(filter);
    readObjectDefinition(*definition, resource);
    definition->setFilter(nullptr);
    return definition;
}

}  // namespace DWFModel
