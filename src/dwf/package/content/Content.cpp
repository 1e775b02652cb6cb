/*
 * Reads a content document into the inherited collections and writes it back, together with its
 * manifest entry and the instances of its elements. While loading, the content serves as its own
 * reader, and the inherited provide methods file what is read. An instance can be filed only once
 * the object or feature that it names is there. It is owned by the list of its resource, while an
 * index by id merely points to it, so both have to change together.
 */
#include "dwf/package/content/Content.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dwf/package/content/ContentManager.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/reader/XMLParser.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "platform/finally.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

constexpr std::u16string_view kExtension = u".content.xml";
constexpr std::u16string_view kSchemaLocation = u"http://example.org/schemas/content.xsd";

using Displaced = std::vector<DWFObject*>;

template <class T>
void writeItems(DWFXMLSerializer& serializer, XMLFlags flags, const DWFContent::ById<T>& collection,
                const Displaced&) {
    for (const auto& [id, item] : collection) {
        item->propertySerializer().serializeXML(serializer, flags);
    }
}

DWFObject& rootOf(DWFObject& object) {
    DWFObject* root = &object;
    while (root->parent()) root = root->parent();
    return *root;
}

// Each tree once, in the order of the ids. An earlier object at the top of its tree, whose id a
// later one took, goes just before the tree that holds the later one, so that on reading back the
// later one takes the id again.
class ObjectWriter {
public:
    ObjectWriter(DWFXMLSerializer& serializer, XMLFlags flags,
                 const DWFContent::ById<DWFObject>& objects)
        : serializer_(serializer), flags_(flags), objects_(objects) {}

    // Suppose roots A and B were read in that order with the id 7. The lookup of 7 gives B, so A
    // is noted as going before B's tree. If B is a child, A goes before the root above B. When no
    // object holds the id any more, A is noted under null, which no tree matches, and the last
    // loop writes it.
    void writeAll(const Displaced& displaced) {
        for (DWFObject* earlier : displaced) {
            DWFObject* const holder = objects_.lookup(earlier->id());
            precede_[holder ? &rootOf(*holder) : nullptr].push_back(earlier);
        }
        for (const auto& [id, holder] : objects_) {
            if (!holder->parent()) write(*holder);
        }
        for (DWFObject* earlier : displaced) write(*earlier);
    }

private:
    // A tree, after the trees that go before it. The trees waiting are kept on the heap, since a
    // document can chain as many as it has objects, each waiting for the one before.
    void write(DWFObject& root) {
        struct Waiting {
            DWFObject* tree;
            const Displaced* before;
            std::size_t written;
        };
        std::vector<Waiting> waiting;
        const auto enter = [&](DWFObject& tree) {
            // A tree is marked on entering, not on writing. Two trees that each have to go before
            // the other would otherwise enter each other without end.
            if (!written_.insert(&tree).second) return;
            const auto found = precede_.find(&tree);
            waiting.push_back({&tree, found == precede_.end() ? nullptr : &found->second, 0});
        };
        enter(root);
        while (!waiting.empty()) {
            Waiting& last = waiting.back();
            if (last.before && last.written < last.before->size()) {
                // The count moves on before enter is called, because a push there can reallocate
                // the list and leave last dangling. The loop then starts over with the new last
                // entry.
                DWFObject& earlier = *(*last.before)[last.written++];
                enter(earlier);
                continue;
            }
            DWFObject& tree = *last.tree;
            waiting.pop_back();
            tree.propertySerializer().serializeXML(serializer_, flags_);
        }
    }

    DWFXMLSerializer& serializer_;
    XMLFlags flags_;
    const DWFContent::ById<DWFObject>& objects_;
    std::unordered_map<const DWFObject*, Displaced> precede_;
    std::unordered_set<const DWFObject*> written_;
};

// Being no template, this overload wins over the one above for objects. It has to stay declared
// ahead of serializeCollection, whose call would otherwise pick the template and drop the
// displaced trees.
void writeItems(DWFXMLSerializer& serializer, XMLFlags flags,
                const DWFContent::ById<DWFObject>& objects, const Displaced& displaced) {
    ObjectWriter(serializer, flags, objects).writeAll(displaced);
}

template <class T>
void serializeCollection(DWFXMLSerializer& serializer, XMLFlags flags, std::u16string_view name,
                         const DWFContent::ById<T>& collection, const Displaced& displaced = {}) {
    if (collection.empty()) return;

    serializer.startElement(name, u"dwf:");
    writeItems(serializer, flags, collection, displaced);
    serializer.endElement();
}

std::u16string_view renderableId(const DWFInstance* instance) {
    return instance->renderable() ? instance->renderable()->id().view() : u"";
}

}  // namespace

DWFContent::DWFContent(DWFPackageReader* packageReader, const DWFString& id)
    : DWFContentLibrary(packageReader),
      DWFContentResourceReader(packageReader),
      id_(id),
      source_(packageReader) {
    if (!packageReader) {
        throw DWFInvalidArgumentException(
            u"The package reader pointer cannot be NULL in the content constructor.");
    }
    if (!id_.empty()) href();
}

DWFContent::DWFContent(DWFContentManager* manager, const DWFString& id)
    : DWFContentLibrary(nullptr), id_(id), manager_(manager), loaded_(true) {
    if (!manager) {
        throw DWFInvalidArgumentException(
            u"The content manager pointer cannot be NULL in the content constructor.");
    }
    if (id_.empty()) id_ = manager->idProvider().next(true);
    href();
}

DWFContent::~DWFContent() {
    DWFContent::unload();
    _announceDeletion();
}

const DWFString& DWFContent::href() {
    if (href_.empty()) href_ = DWFString(id_).append(kExtension);
    return href_;
}

void DWFContent::parseAttributeList(const char** attributes) {
    readAttributes(attributes, kDwfPrefix, {{"href", href_}, {"contentId", id_}});
    // An entry with only the href a1.content.xml gets the id a1, the part before the suffix. An id
    // that is known by now is kept, and with neither value both stay empty without an error.
    if (href_.empty() || !id_.empty()) return;

    const std::size_t end = href_.view().find(kExtension);
    if (end == std::u16string_view::npos) {
        throw DWFUnexpectedException(u"The content ID could not be determined");
    }
    id_ = href_.view().substr(0, end);
}

DWFPackageReader& DWFContent::source(platform::SourceLocation place) const {
    if (!source_.get()) {
        throw DWFIllegalStateException(
            u"If a package reader is not set load cannot be called on the content", place);
    }
    return *source_.get();
}

void DWFContent::_parseContentDocument(DWFContentReader& reader) {
    parseDocument(*source().extract(href(), false), reader);
}

void DWFContent::load(DWFContentReader* filter, std::uint32_t providerFlags) {
    // Called for its check alone, and ahead of the test of loaded_, so that a content without a
    // package reader throws even when it counts as loaded, as one made for a content manager does.
    source();
    if (loaded_) return;
    // Links would be made to the remains of that attempt, which are about to be displaced.
    if (lastLoadFailed_) unload();

    // The filter is borrowed for this call, also when the document does not reach its end.
    const platform::Finally finish([this] {
        reset();
        // loaded_ is set only after the parse has returned, so it is still false here when an
        // exception passes through. The next load then knows that it has to unload first.
        lastLoadFailed_ = !loaded_;
    });

    DWFContentReader::setProviderFlags(providerFlags);
    if (filter) DWFContentReader::setFilter(filter);
    _parseContentDocument(*this);
    loaded_ = true;
}

void DWFContent::load(DWFContentReader& reader) {
    _parseContentDocument(reader);
}

void DWFContent::unload() {
    // Instances refer to renderables that clear deletes, so they go first. The index by id goes
    // before the lists that own what it points to.
    instances_.clear();
    resourceInstances_.clear();
    clear();
    loaded_ = lastLoadFailed_ = false;
}

std::unique_ptr<DWFInstance> DWFContent::provideInstance(std::unique_ptr<DWFInstance> instance,
                                                         const DWFString& renderableRef,
                                                         const DWFString& objectId) {
    // Objects are searched before features, so an object wins when both have the id. If neither
    // does, nothing has been filed yet and the instance is deleted with the parameter.
    DWFRenderable* renderable = objects().lookup(renderableRef);
    if (!renderable) renderable = features().lookup(renderableRef);
    if (!renderable) {
        throw DWFUnexpectedException(
            u"The renderable element for the instance could not be determined.");
    }

    DWFInstance& added = *instance;
    added.setRenderable(renderable);
    // The id is stored beside the instance, so that removal finds the index entry even if the
    // instance is given another id later.
    resourceInstances_.findOrInsert(objectId).push_back({added.id(), std::move(instance)});
    instances_.insert(added.id(), &added);
    return nullptr;
}

bool DWFContent::hasResourceInstances(const DWFString& objectId) const {
    return resourceInstances_.find(objectId) != nullptr;
}

std::vector<DWFInstance*> DWFContent::resourceInstances(const DWFString& objectId) const {
    std::vector<DWFInstance*> found;
    if (const auto* const filed = resourceInstances_.find(objectId)) {
        for (const auto& [id, instance] : *filed) found.push_back(instance.get());
    }
    // Renderables b, a, a read with instances 1, 2, 3 come out as 2, 3, 1. The sort has to be
    // stable to keep 2 before 3.
    std::stable_sort(found.begin(), found.end(), [](const auto* lhs, const auto* rhs) {
        return renderableId(lhs) < renderableId(rhs);
    });
    return found;
}

void DWFContent::removeResourceInstances(const DWFString& objectId) {
    const auto* const filed = resourceInstances_.find(objectId);
    if (!filed) return;

    for (const auto& [id, instance] : *filed) {
        // An instance of another resource may have taken over the id.
        if (instances_.lookup(id) == instance.get()) instances_.erase(id);
    }
    resourceInstances_.erase(objectId);
}

void DWFContent::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (flags & XMLFlag::Manifest) {
        serializer.startElement(u"Content", u"dwf:");
        serializer.addAttribute(u"href", href());
        serializer.addAttribute(u"contentId", id_);
        serializer.addAttribute(u"mime", u"text/xml");
        serializer.endElement();
    } else if (flags & XMLFlag::Content) {
        serializeDocument(serializer, flags);
    } else if (flags & XMLFlag::Instances) {
        serializeInstances(serializer, flags);
    }
}

void DWFContent::serializeDocument(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFString space = DWFString(u"DWF-Content:").append(version());
    serializer.startElement(u"Content", namespaceXML(flags));
    serializer.addAttribute(u"dwf", space, u"xmlns:");
    serializer.addAttribute(u"schemaLocation", space.append(u" ").append(kSchemaLocation),
                            u"xmlns:");
    serializer.addAttribute(u"version", version());

    // The order matters for reading back. Features look up their classes as soon as they are
    // filed, entities their classes and features, and objects their entity and features. Were
    // objects written before entities, provideObject would throw, and the other links would be
    // lost without an error.
    serializeCollection(serializer, flags, u"SharedProperties", sharedPropertySets());
    serializeCollection(serializer, flags, u"Classes", classes());
    serializeCollection(serializer, flags, u"Features", features());
    serializeCollection(serializer, flags, u"Entities", entities());
    serializeCollection(serializer, flags, u"Objects", objects(), displacedRoots());
    serializeCollection(serializer, flags, u"Groups", groups());
    serializer.endElement();
}

void DWFContent::serializeInstances(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (instancesResource_.empty() || !hasResourceInstances(instancesResource_)) return;

    serializer.startElement(u"Instances", namespaceXML(flags));
    for (DWFInstance* instance : resourceInstances(instancesResource_)) {
        instance->serializeXML(serializer, flags);
    }
    serializer.endElement();
}

}  // namespace DWFModel
