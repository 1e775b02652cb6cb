/*
 * Chooses which of /proc and nameless files to hide for a setting, nesting one child in another
 * where both must go.
 */
#include "support/file_settings.h"

#include <filesystem>

#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace support {

void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

std::optional<std::string> runIn(const Setting& setting, const std::function<void()>& body) {
    if (setting.proc && !procIsMounted()) return "/proc is not mounted";
    if (setting.namelessFiles && !makesNamelessFiles(std::filesystem::temp_directory_path())) {
        return "the file system of the temporary directory makes no file without a name";
    }
    if (setting.proc && setting.namelessFiles) {
        body();
        return std::nullopt;
    }
    if (setting.proc) return withoutNamelessFiles(body);
    if (setting.namelessFiles) return withoutProc(body);
    // Tried first with an empty body, so that a refusal here is a reason to skip; inside the
    // nested child it would count as a failed expectation.
    if (auto unavailable = withoutNamelessFiles([] {})) return unavailable;
    return withoutProc([&] { EXPECT_EQ(withoutNamelessFiles(body), std::nullopt); });
}

}  // namespace support
