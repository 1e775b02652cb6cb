/*
 * Makes the XML and the member list of a package from its description. The manifest and the list
 * walk the same sections, descriptor first, so what one names the other holds, unless a resource
 * has no content. Both ways to an archive, in memory and through zip on disk, start from
 * members().
 */
#include "support/sample_package.h"

namespace support {
namespace {

// Serves for the name and the manifest entry alone; the text comes from descriptorOf.
const SampleResource kDescriptor{
    .name = "descriptor.xml", .mime = "text/xml", .role = "descriptor"};

struct Root {
    std::string space;
    std::string name;
};

// Splits the root element into its XML namespace and local name: "eModelGlobal" gives
// eModel:Global, and an unknown kind gives ePlot:Page.
Root rootOf(const std::string& kind) {
    if (kind == "eModel") return {"eModel", "Space"};
    if (kind == "Data") return {"Data", "Section"};
    if (kind == "ePlotGlobal") return {"ePlot", "Global"};
    if (kind == "eModelGlobal") return {"eModel", "Global"};
    return {"ePlot", "Page"};
}

// Starts with a space, so that calls can be joined as they are. An empty value leaves the whole
// attribute out.
std::string attribute(const std::string& name, const std::string& value) {
    return value.empty() ? "" : " " + name + "=\"" + value + "\"";
}

// Without children the element closes itself: "dwf:Toc" with nothing in it becomes <dwf:Toc/>.
std::string element(const std::string& name, const std::string& attributes,
                    const std::string& children = "") {
    return "<" + name + attributes + (children.empty() ? "/>" : ">" + children + "</" + name + ">");
}

std::string location(const SampleResource& resource, const std::string& folder) {
    return attribute("role", resource.role) + attribute("mime", resource.mime) +
           attribute("href", folder + resource.name);
}

// An unset optional differs from "", so a section whose descriptor is to be made counts as having
// one. Only a descriptor set to the empty text means none.
bool hasDescriptor(const SampleSection& section) {
    return section.descriptor != "";
}

std::string descriptorOf(const SampleSection& section, char separator) {
    if (section.descriptor) return *section.descriptor;

    const Root root = rootOf(section.kind);
    const std::string prefix = root.space + ":";
    std::string resources;
    for (const SampleResource& resource : section.resources) {
        // Such a resource still gets its entry in the manifest and, if it has content, its member.
        if (resource.element.empty()) continue;
        resources +=
            element(prefix + resource.element,
                    location(resource, section.name + separator) + " " + resource.attributes);
    }
    // For the kind "eModel" the root is eModel:Space with xmlns:eModel="DWF-eModel:1.2". The
    // section's own elements come before the resources.
    return element(prefix + root.name,
                   attribute("xmlns:" + root.space, "DWF-" + prefix + "1.2") +
                       attribute("version", "1.2") + attribute("name", section.name),
                   section.elements + element(prefix + "Resources", "", resources));
}

}  // namespace

std::string SamplePackage::manifest() const {
    std::string entries;
    for (const SampleSection& section : sections) {
        std::string toc;
        // Hrefs use `separator`, whereas members() joins the same names with a slash:
        // page1\page.w2d here is page1/page.w2d there by default.
        const auto list = [&](const SampleResource& resource) {
            toc += element("dwf:Resource", location(resource, section.name + separator));
        };
        if (hasDescriptor(section)) list(kDescriptor);
        for (const SampleResource& resource : section.resources) list(resource);

        entries += element("dwf:Section",
                           attribute("type", "com." + maker + ".dwf." + section.kind) +
                               attribute("name", section.name),
                           element("dwf:Toc", "", toc));
    }
    const std::string interface =
        element("dwf:Interface", attribute("objectId", "715941D4-1AC2-4545-8185-BC40E053B551") +
                                     attribute("name", "ePlot"));
    return element(
        "dwf:Manifest", attribute("xmlns:dwf", "DWF-Manifest:6.0") + attribute("version", "6.0"),
        element("dwf:Interfaces", "", interface) + elements + element("dwf:Sections", "", entries));
}

Members SamplePackage::members() const {
    Members all{{"manifest.xml", manifest()}};
    for (const SampleSection& section : sections) {
        const std::string folder = section.name + "/";
        if (hasDescriptor(section)) {
            all.emplace_back(folder + kDescriptor.name, descriptorOf(section, separator));
        }
        for (const SampleResource& resource : section.resources) {
            // A resource without content stays listed in the manifest, which gives a package that
            // names a missing member.
            if (resource.content) all.emplace_back(folder + resource.name, *resource.content);
        }
    }
    all.insert(all.end(), others.begin(), others.end());
    return all;
}

Bytes SamplePackage::bytes(Packing packing) const {
    return zipArchive(zipMembers(packing), header);
}

std::vector<ZipMember> SamplePackage::zipMembers(Packing packing) const {
    std::vector<ZipMember> entries;
    for (const auto& [name, content] : members()) entries.push_back({name, content, packing});
    return entries;
}

PackageFile SamplePackage::zipped(const std::string& zipOptions) const {
    return PackageFile(members(), header, zipOptions);
}

SamplePackage packageOfPages(const std::vector<std::string>& drawings) {
    SamplePackage package;
    // The number is the count of sections so far plus one, so two equal drawings still get folders
    // of their own, "page1" and "page2".
    for (const std::string& drawing : drawings) {
        package.sections.push_back(
            {"page" + std::to_string(package.sections.size() + 1), {{"page.w2d", drawing}}});
    }
    return package;
}

}  // namespace support
