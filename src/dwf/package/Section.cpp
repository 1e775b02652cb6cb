/*
 * Reads a section's descriptor into the section and writes the section as a manifest entry or a
 * descriptor. For reading, the descriptor resource is found by role and its stream parsed; the
 * resources described come back through addDescribedResource, which adds them here or to a
 * container named for that one reading. A side table pairs resources with content ids and is kept
 * in step as resources come and go. Label, icon and initial address travel as hidden properties,
 * which are stored just before the properties are written.
 */
#include "dwf/package/Section.h"

#include <utility>

#include "dwf/package/FontResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/SectionDescriptorReader.h"
#include "dwf/package/reader/XMLParser.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "platform/finally.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

// storeHiddenProperties writes under this category, using the names below, and readHiddenProperty
// matches the same names. A change here makes values in existing descriptors unreadable.
constexpr std::u16string_view kHiddenCategory = u"hidden";
constexpr std::u16string_view kLabel = u"_Label";
constexpr std::u16string_view kLabelIconResourceID = u"_LabelIconResourceID";
constexpr std::u16string_view kInitialURI = u"_InitialURI";

}  // namespace

DWFSection::DWFSection(DWFString type, DWFString name, DWFString title,
                       DWFPackageReader* packageReader)
    : type_(std::move(type)),
      name_(std::move(name)),
      title_(std::move(title)),
      packageReader_(packageReader) {}

DWFSection::~DWFSection() {
    _announceDeletion();
}

void DWFSection::rename(const DWFString& suffix) {
    // Works on a copy of the type, which itself stays as it is: type "T" and suffix "7" give the
    // name "T_7".
    name_ = std::move(DWFString(type_).append(u"_").append(suffix));
}

std::unique_ptr<DWFInterface> DWFSection::buildInterface() {
    return nullptr;
}

void DWFSection::parseAttributeList(const char** attributes) {
    readAttributes(required(attributes), kDwfPrefix,
                   {{"name", name_}, {"type", type_}, {"title", title_}});
}

DWFResource* DWFSection::readDescriptor(DWFSectionDescriptorReader* reader) {
    // A null argument means the section's own reader; if that is null too, the call fails before
    // any descriptor is looked up.
    if (!reader) reader = ownDescriptorReader();
    if (!reader) {
        throw DWFInvalidArgumentException(
            u"A section descriptor reader interface must be provided");
    }
    const std::vector<DWFResource*> descriptors = findResourcesByRole(ResourceRole::kDescriptor);
    if (descriptors.empty()) {
        throw DWFDoesNotExistException(u"This section does not have a descriptor");
    }
    // If several resources have the descriptor role, the first one is read and returned.
    readDescriptor(*reader, *descriptors.front());
    return descriptors.front();
}

void DWFSection::readDescriptor(DWFSectionDescriptorReader& reader, DWFResource& resource) {
    // Marks the resource for addDescribedResource while parsing runs. The earlier value comes back
    // even when parsing throws, so nested readings do not upset each other.
    const DWFResource* const earlier = std::exchange(descriptorBeingRead_, &resource);
    const platform::Finally restore([&] { descriptorBeingRead_ = earlier; });
    parseResource(resource, reader);
}

DWFResource* DWFSection::readDescriptorListingTo(DWFResourceContainer& listed) {
    // For the length of this reading, described resources go to `listed` and not to this section.
    // The redirection ends on return or on an exception.
    DWFResourceContainer* const earlier = std::exchange(listedElsewhere_, &listed);
    const platform::Finally restore([&] { listedElsewhere_ = earlier; });
    return readDescriptor();
}

void DWFSection::readDescriptor(DWFSectionDescriptorReader& reader, DWFInputStream& stream) {
    _parseDocument(stream, reader);
}

void DWFSection::_parseDocument(DWFInputStream& stream, DWFXMLCallback& reader) {
    parseDocument(stream, reader);
}

void DWFSection::parseResource(DWFResource& resource, DWFXMLCallback& reader,
                               platform::SourceLocation place) {
    // The stream is owned here and closed with this scope, after parsing. `place` is passed on to
    // the exception if there is none.
    const std::unique_ptr<DWFInputStream> stream = resource.getInputStream(false);
    if (!stream) throw DWFNullPointerException(u"The resource has no stream to read", place);
    _parseDocument(*stream, reader);
}

// The name alone decides here; other names are ignored.
void DWFSection::readHiddenProperty(const DWFProperty& property) {
    if (property.name() == kLabel) setLabel(property.value());
    if (property.name() == kLabelIconResourceID) setLabelIconResourceId(property.value());
    if (property.name() == kInitialURI) setInitialURI(property.value());
}

// A resource under the same href goes only now, when its replacement is whole: a descriptor that
// breaks off inside the element leaves the manifest's resource in place.
void DWFSection::addDescribedResource(std::unique_ptr<DWFResource> resource) {
    if (!resource) return;
    // Checked before the lookup by href, so this section's own resources stay untouched.
    if (listedElsewhere_) {
        listedElsewhere_->addResource(std::move(resource));
        return;
    }
    // A descriptor may describe itself. Its resource is in use while it is read, so an entry with
    // the same href is dropped instead of replacing it.
    const DWFResource* const held = findResourceByHREF(resource->href());
    if (!held || held != descriptorBeingRead_) addResource(std::move(resource));
}

void DWFSection::resourceAdded(DWFResource& resource) {
    // One pair is stored per content id: a resource with ids a and b gets two pairs.
    for (const DWFString& id : resource.contentIDs()) resourceContents_.emplace(&resource, id);
}

void DWFSection::resourceRemoved(DWFResource& resource) noexcept {
    // Drops every pair of this resource at once. The key is its address, which must not stay
    // behind after the resource is gone.
    resourceContents_.erase(&resource);
}

// Takes the object ids at the time of the call, as the table is keyed by resource and not by id. A
// resource "r" with contents a and b yields (r, a) and (r, b). Existing entries of `map` are not
// cleared.
void DWFSection::getResourceContentMapping(ResourceContentMap& map) const {
    for (const DWFResource* resource : resourcesByRole()) {
        const auto [begin, end] = resourceContents_.equal_range(resource);
        for (auto pair = begin; pair != end; ++pair)
            map.emplace(resource->objectID(), pair->second);
    }
}

// Replaces one content id by another, both on the resource and in the table. An empty old id means
// just add, an empty new id just remove. Replacing a by c turns the ids a, b into b, c: the new
// one goes to the end.
void DWFSection::updateResourceContentMapping(DWFResource* resource, const DWFString& oldContentId,
                                              const DWFString& newContentId) {
    if (!resource) throw DWFNullPointerException(u"The resource should not be null.");

    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the resource may hold that id.
    const DWFString added = newContentId;
    if (!oldContentId.empty()) {
        auto [pair, end] = resourceContents_.equal_range(resource);
        while (pair != end) {
            // erase returns the next pair, so the walk goes on without touching the erased one.
            pair = pair->second == oldContentId ? resourceContents_.erase(pair) : std::next(pair);
        }
        resource->removeContentID(oldContentId);
    }
    // Nothing would tell this section of the deletion of a resource that it does not hold.
    const bool held = resource->isHeldBy(static_cast<DWFResourceContainer&>(*this));
    // addContentID is false for an id already present, which also prevents a second pair in the
    // table.
    if (!added.empty() && resource->addContentID(added) && held) {
        resourceContents_.emplace(resource, added);
    }
}

void DWFSection::updateResourceContentMapping(const DWFString& resourceObjectId,
                                              const DWFString& oldContentId,
                                              const DWFString& newContentId) {
    // Looks only among this section's resources; an unknown id throws before anything is changed.
    DWFResource* const resource = findResourceByObjectID(resourceObjectId);
    if (!resource) {
        throw DWFNullPointerException(u"A resource with the given object ID was not found.");
    }
    updateResourceContentMapping(resource, oldContentId, newContentId);
}

void DWFSection::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    setDirectory(name_);
    // The manifest form wins if both flags are set; with neither, no element is written.
    if (flags & XMLFlag::Manifest) {
        serializer.startElement(u"Section", u"dwf:");
        serializer.addAttribute(u"type", type_);
        serializer.addAttribute(u"name", name_);
        serializer.addAttribute(u"title", title_);
        source_.serializeXML(serializer, flags);
        resourceSerializer().serializeXML(serializer, flags);
        serializer.endElement();
    } else if (flags & XMLFlag::Descriptor) {
        serializeDescriptor(serializer, flags);
    }
}

// Starts the root element and leaves it open, so the caller has to end it. The returned flags name
// exactly the given family and are meant for what is written inside.
XMLFlags DWFSection::startDescriptor(DWFXMLSerializer& serializer, XMLFlags flags, XMLFlags family,
                                     std::u16string_view root) const {
    constexpr XMLFlags kFamilies = XMLFlag::EPlot | XMLFlag::EModel | XMLFlag::Data;
    // Clears the family flags that came in before setting the new one, so that two families are
    // not set at once.
    const XMLFlags inside = (flags & ~kFamilies) | family;
    const DWFString prefix = namespaceXML(inside);
    // Strips the colon: prefix "ePlot:" gives the space "ePlot", declared as xmlns:ePlot with a
    // value that starts with "DWF-ePlot:". The view points into `prefix`, which must therefore
    // outlive it.
    const std::u16string_view space = prefix.view().substr(0, prefix.length() - 1);
    const DWFString version = DWFString::FormatDouble(version_, 2, true);

    serializer.startElement(root, prefix);
    serializer.addAttribute(space, DWFString(u"DWF-").append(prefix).append(version), u"xmlns:");
    serializer.addAttribute(u"version", version);
    return inside;
}

void DWFSection::serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Must precede the properties, or the label, icon and address would be missing from what is
    // written.
    storeHiddenProperties(serializer);
    propertySerializer().serializeXML(serializer, flags);
    resourceSerializer().serializeXML(serializer, flags);
}

void DWFSection::storeHiddenProperties(DWFXMLSerializer& serializer) {
    DWFResource* const icon = labelIconResource_.get();
    // The hidden property refers to the icon by its object id, so an icon without one gets a new
    // id first.
    if (icon && icon->objectID().empty()) icon->setObjectID(serializer.nextUUID(true));

    const auto store = [this](std::u16string_view name, const DWFString& value) {
        if (!value.empty()) addProperty(name, value, kHiddenCategory);
    };
    store(kLabel, label_);
    // A linked icon takes precedence over the id kept as text, which serves when there is no such
    // resource.
    store(kLabelIconResourceID, icon ? icon->objectID() : labelIconResourceId_);
    store(kInitialURI, initialURI_);
}

std::unique_ptr<DWFSection> DWFSection::Factory::build(const DWFString& type, const DWFString& name,
                                                       const DWFString& title,
                                                       DWFPackageReader* reader) const {
    return make<DWFSection>(kSectionAllocationFailure, type, name, title, reader);
}

std::unique_ptr<DWFSection> DWFSection::Factory::build(const DWFString& name,
                                                       const DWFString& title,
                                                       DWFPackageReader* reader) const {
    // Uses the type this factory was set up with.
    return build(type_, name, title, reader);
}

}  // namespace DWFModel
