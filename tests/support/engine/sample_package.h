#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/package.h"
#include "support/zip_archive.h"

// Whole packages from a short description, made without the code under test. Texts go into the XML
// as they stand.
//
//     const SamplePackage sample{{
//         {"cover", {{"page.w2d", drawing}}},
//         {.name = "table", .kind = "Data", .elements = "<Properties>…</Properties>"},
//     }};
//     const Bytes inMemory = sample.bytes();
//     const PackageFile onDisk = sample.zipped();
namespace support {

/// By default the drawing of a page.
struct SampleResource {
    std::string name;  ///< Within its section's folder.

    /// Without one, the resource is listed but the archive has no such member.
    std::optional<std::string> content{};
    std::string mime = "application/x-w2d";
    std::string role = "2d streaming graphics";

    /// Its element in the descriptor; empty to list it in the manifest only.
    std::string element = "GraphicResource";

    /// Further attributes of that element, as in "objectId='r1' contentIds='c1'".
    std::string attributes{};
};

/// A folder with a "descriptor.xml" and the resources.
struct SampleSection {
    std::string name;
    std::vector<SampleResource> resources{};

    /// The last word of the type: "ePlot", "eModel", "Data", "ePlotGlobal", "eModelGlobal" or any
    /// other, whose descriptor is that of a page.
    std::string kind = "ePlot";

    /// Further children of the descriptor's root.
    std::string elements{};

    /// The whole descriptor, in place of the one that is made; empty for a section without one.
    std::optional<std::string> descriptor{};
};

struct SamplePackage {
    std::vector<SampleSection> sections{};

    /// Further children of the manifest's root, such as "Contents".
    std::string elements{};

    /// Further members, which come last.
    Members others{};

    std::string header = "(DWF V06.00)";
    std::string maker = "zorurada";  ///< In the types of the sections.
    char separator = '\\';           ///< In hrefs. The names of members have slashes.

    std::string manifest() const;

    /// "manifest.xml" first, then each section's descriptor and resources.
    Members members() const;

    /// The package as our own `zipArchive` makes it.
    Bytes bytes(Packing packing = Packing::Deflated) const;

    /// The members, ready for `zipArchive` after a test has changed some of them.
    std::vector<ZipMember> zipMembers(Packing packing = Packing::Deflated) const;

    /// The package on disk, as `zip` makes it with `zipOptions`.
    PackageFile zipped(const std::string& zipOptions = "") const;
};

/// A page for each of `drawings`: the sections "page1", "page2" and so on, each with a "page.w2d".
SamplePackage packageOfPages(const std::vector<std::string>& drawings);

}  // namespace support
