/*
 * Collects what a manifest reader hands over and writes it back as XML. The provide methods take
 * in interfaces, properties, sections and contents, and return null when nothing is handed back.
 * Global and plain sections share one vector, which the queries filter. The manifest owns some
 * sections and merely observes others, so its destructor goes by the owner, and notices of
 * deletion take dead sections off the list. One content manager, made in the constructor, is
 * passed to sections as they are listed.
 */
#include "dwf/package/Manifest.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

#include "dwf/package/Dependency.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

// Also true for classes derived from DWFGlobalSection; a null pointer gives false.
bool isGlobal(const DWFSection* section) {
    return dynamic_cast<const DWFGlobalSection*>(section) != nullptr;
}

// Builds a new vector in the order of `sections`, so the result does not follow later changes to
// the manifest.
template <class Condition>
std::vector<DWFSection*> select(const std::vector<DWFSection*>& sections, Condition condition) {
    std::vector<DWFSection*> selected;
    std::ranges::copy_if(sections, std::back_inserter(selected), condition);
    return selected;
}

// An empty list still writes its element, with nothing inside. The pointers in `objects` must
// convert to DWFXMLSerializable*.
template <class Objects>
void serializeList(DWFXMLSerializer& serializer, XMLFlags flags, std::u16string_view element,
                   const Objects& objects) {
    serializer.startElement(element, u"dwf:");
    for (DWFXMLSerializable* object : objects) object->serializeXML(serializer, flags);
    serializer.endElement();
}

}  // namespace

DWFManifest::DWFManifest(DWFPackageReader* packageReader) : DWFManifestReader(packageReader) {
    auto manager =
        allocate<DWFContentManager>(u"Failed to allocate content manager", packageReader);
    // This link does not own the manager. The manifest becomes its owner in the next step, and the
    // destructor deletes the manager only if that still holds.
    contentManager_ = manager.get();
    manager.release()->setOwner(*this);
}

DWFManifest::~DWFManifest() {
    // Must come first: a notice from a section being deleted would otherwise erase from sections_
    // while the loops below walk it.
    stopObserving();
    // Deleting one section may delete another that this manifest only observed.
    std::erase_if(sections_,
                  [this](const DWFSection* section) { return section->owner() != this; });
    // Owned global sections go before the plain ones. The exchange leaves null behind, which the
    // second loop deletes without effect.
    for (DWFSection*& section : sections_) {
        if (isGlobal(section)) delete std::exchange(section, nullptr);
    }
    for (DWFSection* section : sections_) delete section;
    // Comes last because the sections were given this manager.
    if (contentManager() && contentManager()->owner() == this) delete contentManager();
}

std::vector<DWFInterface*> DWFManifest::interfaces() const {
    std::vector<DWFInterface*> found;
    for (const auto& [id, interface] : interfaces_) found.push_back(interface.get());
    return found;
}

std::unique_ptr<DWFManifest::SectionIterator> DWFManifest::getSections() const {
    try {
        return makeIterator<SectionIterator>(plainSections());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::vector<DWFSection*> DWFManifest::plainSections() const {
    return select(sections_, [](const DWFSection* section) { return !isGlobal(section); });
}

std::vector<DWFSection*> DWFManifest::globalSections() const {
    return select(sections_, isGlobal);
}

std::vector<DWFSection*> DWFManifest::findSectionsByType(const DWFString& type) const {
    return select(sections_, [&](const DWFSection* section) { return section->type() == type; });
}

DWFSection* DWFManifest::findSectionByName(const DWFString& name) const {
    // Searches from the back: among sections named A, B, A it finds the second A.
    const auto found =
        std::ranges::find(sections_.rbegin(), sections_.rend(), name, &DWFSection::name);
    return found == sections_.rend() ? nullptr : *found;
}

const char* DWFManifest::provideObjectId(const char* id) {
    objectID_ = id;
    return id;
}

std::unique_ptr<DWFDependency> DWFManifest::provideDependency(std::unique_ptr<DWFDependency>) {
    return nullptr;
}

std::unique_ptr<DWFInterface> DWFManifest::provideInterface(
    std::unique_ptr<DWFInterface> interface) {
    if (interface) {
        const DWFString& id = interface->objectID();
        // The false keeps an entry that already has this id. Null is returned either way, so the
        // caller cannot tell that a duplicate was dropped.
        interfaces_.insert(id, std::move(interface), false);
    }
    return nullptr;
}

std::unique_ptr<DWFProperty> DWFManifest::provideProperty(std::unique_ptr<DWFProperty> property) {
    if (property) addProperty(std::move(property));
    return nullptr;
}

std::unique_ptr<DWFSection> DWFManifest::provideSection(std::unique_ptr<DWFSection> section) {
    if (!section) return nullptr;
    // Listing comes before the release: if it throws, the unique_ptr still owns the section and
    // deletes it.
    observeSection(*section);
    section.release()->setOwner(*this);
    return nullptr;
}

std::unique_ptr<DWFContent> DWFManifest::provideContent(std::unique_ptr<DWFContent> content) {
    if (!contentManager()) return content;
    return contentManager()->insertContent(std::move(content));
}

void DWFManifest::observeSection(DWFSection& section) {
    // A section that is already held keeps its one place in the list.
    if (section.isHeldBy(*this)) return;

    section.addObserver(*this);
    try {
        sections_.push_back(&section);
    } catch (...) {
        // Undoes the registration, so that a section which could not be listed is not left
        // observed.
        section.removeObserver(*this);
        throw;
    }
    section.setContentManager(contentManager());
}

void DWFManifest::ownedObjectDeleted(DWFOwnable& ownable) {
    // The cast succeeds because ~DWFSection announces the deletion itself, while the object is
    // still a DWFSection.
    if (auto* const section = dynamic_cast<DWFSection*>(&ownable)) std::erase(sections_, section);
    DWFPropertyContainer::ownedObjectDeleted(ownable);
}

void DWFManifest::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    const DWFString version = DWFString::FormatDouble(version_, 2, true);
    serializer.startElement(u"Manifest", u"dwf:");
    // Declares the dwf prefix on the root, for the nested elements that use it.
    serializer.addAttribute(u"dwf", DWFString(u"DWF-Manifest:").append(version), u"xmlns:");
    serializer.addAttribute(u"version", version);
    serializer.addAttribute(u"objectId", objectID_);
    if (interfaces_.empty()) {
        throw DWFDoesNotExistException(u"There must be at least one document interface");
    }

    serializeList(serializer, flags, u"Interfaces", interfaces());
    serializeList(serializer, flags, u"Properties", propertiesInOrder());
    if (contentManager()) contentManager()->serializeXML(serializer, flags);

    // Works on a copy, so sections_ keeps the order provided. The partition is stable: plain A,
    // global G, plain B, global H are written as G, H, A, B.
    std::vector<DWFSection*> globalFirst = sections_;
    std::stable_partition(globalFirst.begin(), globalFirst.end(), isGlobal);
    serializeList(serializer, flags, u"Sections", globalFirst);
    serializer.endElement();
}

}  // namespace DWFModel
