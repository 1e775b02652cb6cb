/*
 * Files contents by id, owning them until another owner takes over, and writes them out as the
 * manifest's list. New contents, made by getContent() for an empty manager or by
 * _findOrCreateContent(), go through insertContent(), which registers the manager as observer and
 * owner. Deletions elsewhere come back through ownedObjectDeleted(), which keeps the map and the
 * primary pointer from dangling.
 */
#include "dwf/package/content/ContentManager.h"

#include <algorithm>

#include "dwf/package/content/Content.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

DWFContentManager::DWFContentManager(DWFPackageReader* packageReader)
    : packageReader_(packageReader) {}

DWFContentManager::~DWFContentManager() {
    // Deleting one content may delete another that this manager only observed.
    stopObserving();
    // Ownership is read for the whole map before the first delete. Entries of other owners become
    // null, which delete ignores.
    for (auto& [id, content] : contents_) {
        if (content->owner() != this) content = nullptr;
    }
    for (const auto& [id, content] : contents_) delete content;
    contents_.clear();
    primary_ = nullptr;
    _announceDeletion();
}

std::vector<DWFContent*> DWFContentManager::contents() const {
    std::vector<DWFContent*> found;
    for (const auto& [id, content] : contents_) found.push_back(content);
    return found;
}

DWFContent* DWFContentManager::getContent(const DWFString& id) {
    if (!id.empty()) return contents_.lookup(id);
    if (primary_) return primary_;
    if (!contents_.empty()) {
        throw DWFUnexpectedException(u"PrimaryContent should not be NULL if a content exists");
    }
    return _findOrCreateContent(id, nullptr);
}

DWFContent* DWFContentManager::_findOrCreateContent(const DWFString& id, DWFPackageReader* reader) {
    auto content =
        reader ? std::make_unique<DWFContent>(reader, id) : std::make_unique<DWFContent>(this, id);
    // The id is copied before the move. If insertContent() refuses a duplicate, the new content is
    // destroyed here and the lookup gives the one already filed.
    const DWFString key = content->id();
    insertContent(std::move(content));
    return contents_.lookup(key);
}

std::unique_ptr<DWFContent> DWFContentManager::insertContent(std::unique_ptr<DWFContent> content) {
    if (!content || contents_.find(content->id())) return content;

    // Becomes the owner in the last step, when nothing can fail any more.
    content->manager_ = this;
    content->addObserver(*this);
    contents_.insert(content->id(), content.get());
    // Holds also for the first content after the map has run empty. With A and B filed and A, the
    // primary, deleted, adding C makes the size 2 and leaves primary_ null.
    if (contents_.size() == 1) primary_ = content.get();
    content.release()->setOwner(*this);
    return nullptr;
}

void DWFContentManager::ownedObjectDeleted(DWFOwnable& ownable) {
    // By address, since the content may have read another id since it was filed.
    const auto found = std::find_if(contents_.begin(), contents_.end(),
                                    [&](const auto& entry) { return entry.value == &ownable; });
    if (found == contents_.end()) return;

    if (found->value == primary_) primary_ = nullptr;
    contents_.erase(found->key);
}

void DWFContentManager::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!(flags & XMLFlag::Manifest) || contents_.empty()) return;

    serializer.startElement(u"Contents", u"dwf:");
    if (!primary_) {
        throw DWFIllegalStateException(
            u"The content manager has content, but the primary content was not set");
    }
    primary_->serializeXML(serializer, flags);
    // Map order, with the primary skipped because it is already written.
    for (const auto& [id, content] : contents_) {
        if (content != primary_) content->serializeXML(serializer, flags);
    }
    serializer.endElement();
}

}  // namespace DWFModel
