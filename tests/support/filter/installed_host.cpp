/*
 * Copies three libraries and the program from a build folder into the lib and bin folders of a
 * prefix.
 */
#include "support/installed_host.h"

namespace support {

std::filesystem::path installHost(const std::filesystem::path& build,
                                  const std::filesystem::path& prefix) {
    namespace fs = std::filesystem;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "lib");
    for (const char* library : {"libdwffilter.so", "libdwfraster.so", "libdwfvector.so"}) {
        // Throws if the target already exists, so a prefix can be filled only once.
        fs::copy_file(build / library, prefix / "lib" / library);
    }
    fs::copy_file(build / "dwfhost", prefix / "bin/dwfhost");
    return prefix / "bin/dwfhost";
}

}  // namespace support
