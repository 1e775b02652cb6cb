/*
 * Turns the parser's start and end notifications for a section descriptor into calls of the
 * provide operations. The depth of an element picks its handler: the root resets the state and
 * decides whether the rest is read, depth 1 selects a collection, and deeper elements are
 * interpreted by that collection. Simple objects are provided as soon as they are built from their
 * attributes, while a resource is held until its end tag and a bookmark tree until its root
 * closes, so that their children can be added first. The vocabulary supplies the root's name, the
 * prefixes and the flag that each thing needs.
 */
#include "dwf/package/reader/SectionDescriptorReader.h"

#include <cstddef>
#include <utility>

#include "dwf/package/Bookmark.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Units.h"
#include "dwf/presentation/ContentPresentationResource.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

using Reader = DWFSectionDescriptorReader;

// The depths in Page > Resources > Resource > Properties > Property.
constexpr int kRoot = 0;
constexpr int kCollection = 1;
constexpr int kMember = 2;
// The resource's own Properties element, at depth 3, gets no handling and so no constant.
constexpr int kResourceProperty = 4;

}  // namespace

// constinit demands initialisation at compile time, so a reader built during the static
// initialisation of another file already finds it complete. Readers hold a reference to it, not a
// copy.
constinit const Reader::Vocabulary DWFSectionDescriptorReader::kNoVocabulary{};

// rootFlags can be chosen only here; the other constructor leaves rootFlags_ at All.
DWFSectionDescriptorReader::DWFSectionDescriptorReader(DWFPackageReader* packageReader,
                                                       std::uint8_t rootFlags)
    : DWFXMLReader(packageReader, 0), vocabulary_(kNoVocabulary), rootFlags_(rootFlags) {}

DWFSectionDescriptorReader::DWFSectionDescriptorReader(const Vocabulary& vocabulary,
                                                       DWFPackageReader* packageReader,
                                                       std::uint32_t providerFlags)
    : DWFXMLReader(packageReader, providerFlags), vocabulary_(vocabulary) {}

DWFSectionDescriptorReader::~DWFSectionDescriptorReader() = default;

void DWFSectionDescriptorReader::notifyStartElement(const char* name, const char** attributes) {
    // The root comes before the test of knownRoot_, since startRoot is what sets it for this
    // document.
    if (depth() == kRoot) return startRoot(name, attributes);
    if (!knownRoot_) return;

    const std::string_view local = localName(name, vocabulary_.prefixes);
    if (depth() == kCollection) return startCollection(local, attributes);

    switch (collection_) {
        case Collection::Properties:
            if (depth() == kMember && local == "Property") {
                provide(&Reader::provideProperty, builder().buildProperty(attributes));
            }
            break;
        case Collection::Resources:
            if (depth() == kMember) startResource(local, attributes);
            // At depth 4 a Property belongs to the resource held since depth 2. With none held,
            // because its kind is not wanted or the builder returned null, the property is
            // skipped.
            if (depth() == kResourceProperty && resource_.get() && local == "Property") {
                resource_.get()->addProperty(builder().buildProperty(attributes));
            }
            break;
        case Collection::Bookmarks:
            // No depth is tested, because bookmarks nest to any level; startBookmark works out the
            // level from depth().
            if (local == "Bookmark") startBookmark(attributes);
            break;
        case Collection::None: break;
    }
}

void DWFSectionDescriptorReader::notifyEndElement(const char*) {
    // Waiting for the end tag lets the resource collect its properties first. The call is made for
    // each element that closes at this depth, whether or not a resource is held.
    if (depth() == kMember) resource_.provideTo(*this);
    if (depth() == kCollection) endCollection();
}

void DWFSectionDescriptorReader::startRoot(const char* name, const char** attributes) {
    // The document before may have been cut off anywhere.
    collection_ = Collection::None;
    resource_.drop();
    // These raw pointers lead into the tree of rootBookmark_, so they go before it does.
    bookmarks_.clear();
    rootBookmark_.reset();
    knownRoot_ = localName(name, vocabulary_.prefixes) == vocabulary_.root;

    // A refusal by the filter withholds the element's name but not its attributes, which have a
    // flag of their own.
    if ((rootFlags_ & RootFlag::Element) &&
        (!rootFilter_ || rootFilter_->provideRootElement(name))) {
        provideRootElement(name);
    }
    if (rootFlags_ & RootFlag::Attributes) readRootAttributes(attributes);
}

void DWFSectionDescriptorReader::readRootAttributes(const char** attributes) {
    const auto providing = [this](std::uint32_t flag, auto operation, auto convert) {
        // This lambda is called after providing has returned, so it copies flag, operation and
        // convert. It tests the flag before converting, so an unwanted value is not parsed.
        return [=, this](const char* value) {
            if (wants(flag)) provide(operation, convert(value));
        };
    };
    const auto text = [](const char* value) { return value; };
    const auto number = [](const char* value) { return DWFString::ParseDouble(value); };

    // Each operation is a pointer to a virtual member, so calling it reaches the override of a
    // derived reader.
    readAttributes(
        attributes, vocabulary_.prefixes,
        {
            {"name", providing(vocabulary_.name, &Reader::provideName, text)},
            {"objectId", providing(vocabulary_.objectId, &Reader::provideObjectId, text)},
            {"version", providing(vocabulary_.version, &Reader::provideVersion, number)},
            {"plotOrder", providing(vocabulary_.plotOrder, &Reader::providePlotOrder, number)},
            {"color", providing(vocabulary_.color, &Reader::provideColor, parseColor)},
        });
}

void DWFSectionDescriptorReader::startCollection(std::string_view name, const char** attributes) {
    // Paper and Units leave collection_ at None, so elements inside them are ignored. So does a
    // collection that is not wanted, whose whole content is thus skipped.
    if (name == "Properties" && wants(vocabulary_.properties)) {
        collection_ = Collection::Properties;
    } else if (name == "Resources" && wants(vocabulary_.resources)) {
        collection_ = Collection::Resources;
    } else if (name == "Bookmark" && wants(vocabulary_.bookmarks)) {
        collection_ = Collection::Bookmarks;
        rootBookmark_ = builder().buildBookmark(attributes);
        // Without a root the path stays empty, and startBookmark then skips everything beneath it.
        if (rootBookmark_) bookmarks_.push_back(rootBookmark_.get());
    } else if (name == "Paper" && wants(vocabulary_.paper)) {
        provide(&Reader::providePaper, builder().buildPaper(attributes));
    } else if (name == "Units" && wants(vocabulary_.units)) {
        provide(&Reader::provideUnits, builder().buildUnits(attributes));
    }
}

void DWFSectionDescriptorReader::endCollection() {
    collection_ = Collection::None;
    // The path goes first, as its pointers may dangle once the tree is provided. This runs at the
    // end of any element at depth 1, so rootBookmark_ is null unless a bookmark tree has just
    // closed.
    bookmarks_.clear();
    provide(&Reader::provideBookmark, std::move(rootBookmark_));
}

void DWFSectionDescriptorReader::startResource(std::string_view name, const char** attributes) {
    // The holder knows the object just as a DWFResource, so the matching provide operation is
    // fixed here, where the exact type is known. A kind's own flag is not enough, as this is
    // reached only if the Resources collection was wanted too.
    DWFPackageReader* const package = packageReader();
    if ((name == "Resource" || name == "ContentResource") && wants(vocabulary_.resource)) {
        resource_.hold<&Reader::provideResource>(builder().buildResource(attributes, package));
    } else if (name == "FontResource" && wants(vocabulary_.fontResource)) {
        resource_.hold<&Reader::provideFontResource>(
            builder().buildFontResource(attributes, package));
    } else if (name == "GraphicResource" && wants(vocabulary_.graphicResource)) {
        resource_.hold<&Reader::provideGraphicResource>(
            builder().buildGraphicResource(attributes, package));
    } else if (name == "ImageResource" && wants(vocabulary_.imageResource)) {
        resource_.hold<&Reader::provideImageResource>(
            builder().buildImageResource(attributes, package));
    } else if (name == "ContentPresentationResource" &&
               wants(vocabulary_.contentPresentationResource)) {
        resource_.hold<&Reader::provideContentPresentationResource>(
            builder().buildContentPresentationResource(attributes, package));
    }
}

void DWFSectionDescriptorReader::startBookmark(const char** attributes) {
    // This is the number of bookmarks above the new one. With root, A and B on the path and a
    // sibling of B starting at depth 3, it is 2: the path is cut to root and A, A gets the child,
    // and the path is three long again. If the builder returned null for a bookmark at depth 2,
    // the path holds the root alone, so its children at depth 3 find 1 < 2 and are skipped.
    const auto ancestors = static_cast<std::size_t>(depth() - kCollection);
    if (bookmarks_.size() < ancestors) return;

    std::unique_ptr<DWFBookmark> bookmark = builder().buildBookmark(attributes);
    // Taken before the move below, which leaves bookmark null.
    DWFBookmark* const added = bookmark.get();
    // After the check above this can only shorten the path; growing it would add null pointers.
    bookmarks_.resize(ancestors);
    bookmarks_.back()->addChild(std::move(bookmark));
    if (added) bookmarks_.push_back(added);
}

// This default and those below return the object as it came, which gives ownership back and marks
// it as not kept. For a bookmark or a resource that covers everything added to it.
std::unique_ptr<DWFPaper> DWFSectionDescriptorReader::providePaper(
    std::unique_ptr<DWFPaper> paper) {
    return paper;
}

std::unique_ptr<DWFUnits> DWFSectionDescriptorReader::provideUnits(
    std::unique_ptr<DWFUnits> units) {
    return units;
}

std::unique_ptr<DWFBookmark> DWFSectionDescriptorReader::provideBookmark(
    std::unique_ptr<DWFBookmark> root) {
    return root;
}

std::unique_ptr<DWFProperty> DWFSectionDescriptorReader::provideProperty(
    std::unique_ptr<DWFProperty> property) {
    return property;
}

std::unique_ptr<DWFResource> DWFSectionDescriptorReader::provideResource(
    std::unique_ptr<DWFResource> resource) {
    return resource;
}

std::unique_ptr<DWFFontResource> DWFSectionDescriptorReader::provideFontResource(
    std::unique_ptr<DWFFontResource> resource) {
    return resource;
}

std::unique_ptr<DWFGraphicResource> DWFSectionDescriptorReader::provideGraphicResource(
    std::unique_ptr<DWFGraphicResource> resource) {
    return resource;
}

std::unique_ptr<DWFImageResource> DWFSectionDescriptorReader::provideImageResource(
    std::unique_ptr<DWFImageResource> resource) {
    return resource;
}

std::unique_ptr<DWFContentPresentationResource>
DWFSectionDescriptorReader::provideContentPresentationResource(
    std::unique_ptr<DWFContentPresentationResource> resource) {
    return resource;
}

}  // namespace DWFModel
