/*
 * Reads a package manifest by depth: the root gives the version and object id, its children select
 * a collection, and their children become the objects to provide. One object at a time is held in
 * member_, together with the operation that will receive it, until its end tag. A section stays
 * open meanwhile, so that the source and resources nested in it can be added first. The collection
 * flag in collection_ decides which member names count and what type member_ holds.
 */
#include "dwf/package/reader/ManifestReader.h"

#include "dwf/package/Dependency.h"
#include "dwf/package/Interface.h"
#include "dwf/package/SectionBuilder.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

using Reader = DWFManifestReader;

// The depths in Manifest > Sections > Section > Source, and Section > Toc > Resource.
constexpr int kRoot = 0;
constexpr int kCollection = 1;
constexpr int kMember = 2;
constexpr int kSource = 3;
constexpr int kResource = 4;

constexpr XMLKeyword<std::uint8_t> kCollections[] = {
    {Reader::Provide::Properties, u"Properties"}, {Reader::Provide::Interfaces, u"Interfaces"},
    {Reader::Provide::Sections, u"Sections"},     {Reader::Provide::Dependencies, u"Dependencies"},
    {Reader::Provide::Contents, u"Contents"},
};

}  // namespace

DWFManifestReader::DWFManifestReader(DWFPackageReader* packageReader, std::uint8_t providerFlags)
    : DWFXMLReader(packageReader, providerFlags) {}

DWFManifestReader::~DWFManifestReader() = default;

void DWFManifestReader::notifyStartElement(const char* name, const char** attributes) {
    const std::string_view local = localName(name, kDwfPrefix);
    if (depth() == kRoot) {
        startRoot(local, attributes);
    } else if (depth() == kCollection) {
        startCollection(local);
    } else if (depth() == kMember) {
        startMember(local, attributes);
    } else if (collection_ == Provide::Sections && member_.get()) {
        // The cast relies on startMember, which holds nothing but sections while collection_ is
        // Sections. collection_ changes only at depth 1, when no member is open.
        fillSection(static_cast<DWFSection&>(*member_.get()), local, attributes);
    }
}

void DWFManifestReader::notifyEndElement(const char*) {
    // The name is not needed, because hold() was already given the matching provide operation at
    // the start tag.
    if (depth() == kMember) member_.provideTo(*this);
}

void DWFManifestReader::startRoot(std::string_view name, const char** attributes) {
    member_.drop();  // The document before may have been cut off anywhere.
    knownRoot_ = name == "Manifest";
    if (!knownRoot_) return;

    // Each flag is tested inside its own callback, so the object id can be provided with the
    // version switched off, and the other way round.
    const auto readVersion = [this](const char* value) {
        if (wants(Provide::Version))
            provide(&Reader::provideVersion, DWFString::ParseDouble(value));
    };
    const auto readObjectId = [this](const char* value) {
        if (wants(Provide::ObjectId)) provide(&Reader::provideObjectId, value);
    };
    readAttributes(attributes, kDwfPrefix, {{"version", readVersion}, {"objectId", readObjectId}});
}

void DWFManifestReader::startCollection(std::string_view name) {
    // Zero stands for no collection. "Sections" gives 0x20, which is kept if the root is known and
    // the flag wanted; otherwise collection_ becomes 0 and no branch of startMember matches.
    std::uint8_t flag = 0;
    readKeyword(name, flag, kCollections);
    collection_ = knownRoot_ && wants(flag) ? flag : 0;
}

void DWFManifestReader::startMember(std::string_view name, const char** attributes) {
    if (collection_ == Provide::Properties && name == "Property") {
        member_.hold<&Reader::provideProperty>(builder().buildProperty(attributes));
    } else if (collection_ == Provide::Interfaces && name == "Interface") {
        member_.hold<&Reader::provideInterface>(builder().buildInterface(attributes));
    } else if (collection_ == Provide::Sections && name == "Section") {
        // The package reader goes along with the attributes here, as it does for contents and
        // resources; the other builders need only the attributes.
        member_.hold<&Reader::provideSection>(
            sectionBuilder().createSection(attributes, packageReader()));
    } else if (collection_ == Provide::Dependencies && name == "Dependency") {
        member_.hold<&Reader::provideDependency>(builder().buildDependency(attributes));
    } else if (collection_ == Provide::Contents && name == "Content") {
        member_.hold<&Reader::provideContent>(builder().buildContent(attributes, packageReader()));
    }
}

void DWFManifestReader::fillSection(DWFSection& section, std::string_view name,
                                    const char** attributes) {
    // A source is a direct child of the section, at depth 3, while a resource is one level further
    // down, at depth 4. The name of the element between section and resource is not checked.
    if (depth() == kSource && name == "Source") {
        // If the builder returns nothing, the section is left without a change.
        if (const auto source = builder().buildSource(attributes)) section.setSource(*source);
    } else if (depth() == kResource && name == "Resource") {
        section.addResource(builder().buildResource(attributes, packageReader()));
    }
}

const DWFSectionBuilder& DWFManifestReader::sectionBuilder() {
    // The package's builder takes precedence and is dereferenced at once, so a package reader must
    // have one.
    if (packageReader()) return *packageReader()->getSectionBuilder();
    // Made for the first section that needs it and then reused for later ones, also in further
    // documents.
    if (!ownSectionBuilder_) ownSectionBuilder_ = DWFSectionBuilder::WithStandardKinds();
    return *ownSectionBuilder_;
}

// The default operations from here on return what they are given, so nothing is kept unless a
// subclass overrides them.
std::unique_ptr<DWFDependency> DWFManifestReader::provideDependency(
    std::unique_ptr<DWFDependency> dependency) {
    return dependency;
}

std::unique_ptr<DWFInterface> DWFManifestReader::provideInterface(
    std::unique_ptr<DWFInterface> interface) {
    return interface;
}

std::unique_ptr<DWFProperty> DWFManifestReader::provideProperty(
    std::unique_ptr<DWFProperty> property) {
    return property;
}

std::unique_ptr<DWFSection> DWFManifestReader::provideSection(std::unique_ptr<DWFSection> section) {
    return section;
}

std::unique_ptr<DWFContent> DWFManifestReader::provideContent(std::unique_ptr<DWFContent> content) {
    return content;
}

}  // namespace DWFModel
