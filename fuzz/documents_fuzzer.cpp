// The XML readers of the package and document models, given a package without its archive: the
// input is members, each a name on a line of its own and a text, with form feeds between them.

#include <map>
#include <string>

#include "dwf/package/Manifest.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "dwf/package/content/ObjectDefinition.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwfcore/BufferInputStream.h"
#include "fuzz/attempt.h"
#include "support/streams.h"
#include "support/xml.h"

using namespace DWFCore;
using namespace DWFModel;
using fuzz::attempt;
using support::writtenXML;

namespace {

/// Any number of sections and resources can name the same large member.
constexpr int kMostExtractions = 40;
// `lookUp` makes twelve queries on an element, so only the first 20 renderable instances of a
// content get them.
constexpr int kMostLookups = 20;

using Members = std::map<std::string, std::string>;

// For example, "a\nb\fc" gives "a" the text "b" and "c" an empty one. Of members with the same
// name the first is kept, as emplace does not replace.
Members membersOf(std::string_view input) {
    Members members;
    while (!input.empty()) {
        const std::string_view member = input.substr(0, input.find('\f'));
        const std::string_view name = member.substr(0, member.find('\n'));
        // Without a newline the name is the whole member, and one past it would be beyond the end,
        // where substr throws.
        members.emplace(name, member.substr(std::min(name.size() + 1, member.size())));
        input.remove_prefix(std::min(member.size() + 1, input.size()));
    }
    return members;
}

// Serves members from the map in place of an archive by overriding `extract`. It keeps a
// reference, so the map must outlive it. Only names that are found count towards the limit; beyond
// it they are refused just like missing ones.
class BarePackage final : public DWFPackageReader {
public:
    explicit BarePackage(const Members& members)
        : DWFPackageReader(DWFFile(u"")), members_(members) {}

    std::unique_ptr<DWFInputStream> extract(const DWFString& name, bool) override {
        const auto member = members_.find(name.toUTF8());
        if (member == members_.end() || ++extractions_ > kMostExtractions) {
            throw DWFDoesNotExistException(u"No such member");
        }
        return std::make_unique<DWFBufferInputStream>(member->second.data(), member->second.size());
    }

private:
    const Members& members_;
    int extractions_ = 0;
};

// The results are dropped: the queries are made only to run them, both with and without `closed`.
void lookUp(const DWFContentElement& element) {
    for (const bool closed : {false, true}) {
        element.findProperty(u"length", u"c", closed);
        element.getAllProperties(closed);
        element.getProperties(u"c", closed);
        element.getPropertySets(closed);
    }
    element.findPropertyBySchemaID(u"S", u"length", u"c");
    element.findPropertyBySetID(u"K", u"length", u"c");
    element.getPropertiesBySchemaID(u"S");
    element.getPropertiesBySetID(u"K");
}

void useContent(DWFContent& content, Members& written) {
    int lookups = 0;
    for (const auto& [id, instance] : content.instances()) {
        if (instance->renderable() && ++lookups <= kMostLookups) lookUp(*instance->renderable());
    }
    // Taken before the instances resource is changed below, so that the text kept for the second
    // round is that of the content as it was read.
    written[content.href().toUTF8()] = writtenXML(content, XMLFlag::Content);
    content.setInstancesResource(u"instances");
    writtenXML(content, XMLFlag::Instances);
    // Loads once more into an object that has already been filled and emptied.
    content.unload();
    content.load();
}

void useObjectDefinition(DWFSection& section) {
    const auto definition = section.getObjectDefinition();
    if (!definition) return;
    for (const auto& [id, object] : definition->objects()) writtenXML(*object, XMLFlag::Descriptor);
    for (const auto& [id, instance] : definition->instances())
        writtenXML(*instance, XMLFlag::Descriptor);
}

void usePresentations(DWFResource& resource, Members& written) {
    auto* const presentations = dynamic_cast<DWFContentPresentationResource*>(&resource);
    if (!presentations) return;

    // Guarded by itself, so that nodes read before a refusal are still visited and the document is
    // still written.
    attempt([&] { presentations->readDocument(); });
    for (const DWFContentPresentationNode* node : presentations->getNodes())
        presentations->getNode(node->getID());
    written[resource.href().toUTF8()] = support::readToEnd(*presentations->getInputStream(false));
}

void useSection(DWFSection& section, Members& written) {
    // The second pass reads into a section that already holds what the first one left, even if
    // that was refused halfway.
    for (int pass = 0; pass < 2; ++pass) attempt([&] { section.readDescriptor(); });
    // One guard for the whole loop: a content that is refused ends it for the section's later
    // ones, but not the steps below.
    attempt([&] {
        for (DWFContent* content : section.getContentDefinitions()) useContent(*content, written);
    });
    attempt([&] { useObjectDefinition(section); });
    for (DWFResource* resource : section.resourcesByRole())
        attempt([&] { usePresentations(*resource, written); });

    // Only the first descriptor is replaced, since the section as a whole is written to it.
    for (DWFResource* descriptor : section.findResourcesByRole(ResourceRole::kDescriptor)) {
        written[descriptor->href().toUTF8()] = writtenXML(section, XMLFlag::Descriptor);
        break;
    }
}

/// Gives the members with what could be read replaced by what the models write.
Members use(const Members& members) {
    // Starts as a copy, so a document that is refused keeps its old text. The package reads from
    // `members`, so what is written here does not change what is still to be read.
    Members written = members;
    attempt([&] {
        BarePackage package(members);
        DWFManifest& manifest = package.getManifest();
        for (DWFSection* section : manifest.getSections())
            attempt([&] { useSection(*section, written); });
        for (DWFSection* section : manifest.globalSections())
            attempt([&] { useSection(*section, written); });
        written["manifest.xml"] = writtenXML(manifest, XMLFlag::Manifest);
    });
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The second round reads what the models wrote in the first, so the writers' output goes
    // through the readers as well.
    use(use(membersOf({reinterpret_cast<const char*>(data), size})));
    return 0;
}
