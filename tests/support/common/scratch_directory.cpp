/*
 * Makes a uniquely named directory for a test, whose files are written and read by relative name,
 * and removes it in the destructor. Failures to create, write or open throw, while textOf and
 * modeOf answer with an empty string or 0 instead.
 */
#include "support/scratch_directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace support {

ScratchDirectory::ScratchDirectory() {
    // mkdtemp replaces the six X's in place, so name holds the real path afterwards.
    std::string name = std::filesystem::temp_directory_path() / "dwf-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
    // With an error code, remove_all reports a failed removal here instead of throwing it from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDirectory::write(const std::filesystem::path& name,
                                              const Piece& content) const {
    std::filesystem::path path = path_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushed so that an error the buffer would hold back until closing shows in the check below.
    file << asText(content.run) << std::flush;
    if (!file) throw std::runtime_error("cannot write " + path.string());
    return path;
}

Bytes ScratchDirectory::read(const std::filesystem::path& name) const {
    return readFile(path_ / name);
}

bool ScratchDirectory::run(const std::string& command) const {
    return std::system(("cd '" + path_.string() + "' && " + command).c_str()) == 0;
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    Bytes content(std::filesystem::file_size(path));
    file.read(reinterpret_cast<char*>(content.data()), std::ssize(content));
    return content;
}

std::string textOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    // Directory iteration has no specified order.
    std::ranges::sort(names);
    return names;
}

mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    // The mask drops the file type: 0100644 gives 0644.
    return lstat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace support
