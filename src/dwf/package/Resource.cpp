/*
 * Holds what a section states about one archive member, opens its bytes and writes it in a short
 * manifest form or a fuller descriptor form. Containers look resources up by their attributes, so
 * changes to an indexed value must be followed by updateIndexes. Bytes come from an attached
 * stream once, and otherwise from the package reader, to which there is only a weak link.
 */
#include "dwf/package/Resource.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/utility/ResourceContainer.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwfcore/MIME.h"

namespace DWFModel {

using namespace DWFCore;

DWFResource::DWFResource(DWFPackageReader* provider) : provider_(provider) {}

DWFResource::~DWFResource() {
    // Called in this body, so the members declared in this class still exist while the deletion is
    // announced.
    _announceDeletion();
}

void DWFResource::setObjectID(const DWFString& id) {
    objectID_ = id;
    updateIndexes();
}

void DWFResource::updateIndexes() {
    // Lets the containers that list this resource file it again; without this, lookups could still
    // go by the old values.
    for (DWFResourceContainer* container : listedIn_) container->reindex(*this);
}

void DWFResource::setParentResource(const DWFResource* parent) {
    parentObjectID_ = parent ? parent->objectID_ : DWFString();
}

bool DWFResource::addContentID(const DWFString& id) {
    // Keeps the list free of duplicates; a second call with the same id returns false and leaves
    // the order alone.
    if (std::ranges::find(contentIDs_, id) != contentIDs_.end()) return false;
    contentIDs_.push_back(id);
    return true;
}

bool DWFResource::removeContentID(const DWFString& id) {
    // A copy, since `id` may be one of the list.
    return std::erase(contentIDs_, DWFString(id)) != 0;
}

void DWFResource::setRequestPath(const DWFString& directory, const DWFString& name) {
    // Goes through setObjectID rather than the member, so the containers learn of the new id.
    if (objectID_.empty()) setObjectID(name);

    DWFString path = directory;
    path.append(u"\\").append(name);
    // With directory "sec", name "r1" and extension "png" the path is "sec\r1.png". A MIME type
    // with no known extension leaves "sec\r1".
    if (const char16_t* const extension = DWFMIME::LookupExtension(mime_)) {
        path.append(u".").append(extension);
    }
    requestPath_ = std::move(path);
}

void DWFResource::attachStream(std::unique_ptr<DWFInputStream> stream) {
    attachedStream_ = std::move(stream);
}

std::unique_ptr<DWFInputStream> DWFResource::getInputStream(bool cache) {
    // Moving the stream out empties the member, so the next call goes on to the provider.
    if (attachedStream_) return std::move(attachedStream_);
    DWFPackageReader* const provider = provider_.get();
    return provider ? provider->extract(href_, cache) : nullptr;
}

void DWFResource::parseAttributeList(const char** attributes) {
    bool hasContentIDs = false;
    // Both spellings, contentIds and contentId, fill the same list, but only the first one met is
    // read. The exchange sets the flag even if that value turns out to be empty.
    const auto readContentIDs = [&](const char* value) {
        if (!std::exchange(hasContentIDs, true)) readValue(value, contentIDs_);
    };
    readAttributes(required(attributes), kCommonPrefixes,
                   {
                       {"role", role_},
                       {"href", href_},
                       {"mime", mime_},
                       {"title", title_},
                       {"objectId", objectID_},
                       {"parentObjectId", parentObjectID_},
                       {"size", size_},
                       {"contentIds", readContentIDs},
                       {"contentId", readContentIDs},
                   });
    // The attributes were written straight into the members, past setObjectID, so the indexes are
    // refreshed once at the end.
    updateIndexes();
}

void DWFResource::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    const DWFString prefix = flags & XMLFlag::Descriptor ? namespaceXML(flags) : u"dwf:";
    // The manifest form gives just role, MIME type and path, and ends here even if the descriptor
    // flag is set as well.
    if (flags & XMLFlag::Manifest) {
        serializer.startElement(u"Resource", prefix);
        serializeLocation(serializer);
        return serializer.endElement();
    }
    // A descriptor does not list itself, and without either form flag nothing is written.
    if (!(flags & XMLFlag::Descriptor) || role_ == ResourceRole::kDescriptor) return;
    // With ElementOpen the caller has started the element and must also end it, so only attributes
    // are added here.
    if (flags & XMLFlag::ElementOpen) return serializeAttributes(serializer);

    serializer.startElement(u"Resource", prefix);
    serializeAttributes(serializer);
    // The two object definition roles are written without their properties.
    if (role_ != ResourceRole::kObjectDefinition &&
        role_ != ResourceRole::kMarkupObjectDefinition) {
        serializeProperties(serializer, flags);
    }
    serializer.endElement();
}

void DWFResource::serializeLocation(DWFXMLSerializer& serializer) const {
    serializer.addAttribute(u"role", role_);
    serializer.addAttribute(u"mime", mime_);
    serializer.addAttribute(u"href", requestPath_.empty() ? href_ : requestPath_);
}

void DWFResource::serializeAttributes(DWFXMLSerializer& serializer) const {
    serializeLocation(serializer);
    serializer.addAttribute(u"title", title_);
    // 0 stands for an unstated size, so it is left out rather than written.
    if (size_ != 0) serializer.addAttribute(u"size", size_);
    serializer.addAttribute(u"objectId", objectID_);
    serializer.addAttribute(u"parentObjectId", parentObjectID_);
    serializer.addListAttribute(u"contentIds", contentIDs_, std::identity());
}

}  // namespace DWFModel
