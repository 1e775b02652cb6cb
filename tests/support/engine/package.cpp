/*
 * Writes the members as files into a scratch directory, has the zip command pack them there, and
 * stores the header and the archive together as one package file.
 */
#include "support/package.h"

#include <stdexcept>

namespace support {
namespace {

constexpr const char* kPackageName = "package.dwf";

}  // namespace

PackageFile::PackageFile(const Members& members, std::string_view header,
                         const std::string& zipOptions) {
    std::string names;
    for (const auto& [name, content] : members) {
        directory_.write("members/" + name, content);
        // zip -@ reads one name per line, which gives the archive the order of `members`.
        names += name + '\n';
    }
    directory_.write("names", names);
    if (!directory_.run("cd members && zip -q -X " + zipOptions +
                        " ../archive.zip -@ < ../names")) {
        throw std::runtime_error("zip failed");
    }
    // The header is only put in front, so the archive's offsets do not count it.
    overwrite(std::string(header) + asText(directory_.read("archive.zip")));
}

DWFCore::DWFFile PackageFile::file() const {
    return DWFCore::DWFFile((directory_ / kPackageName).c_str());
}

std::string PackageFile::content() const {
    return asText(directory_.read(kPackageName));
}

void PackageFile::overwrite(std::string_view content) const {
    directory_.write(kPackageName, content);
}

}  // namespace support
