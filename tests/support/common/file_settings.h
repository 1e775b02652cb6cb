#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace support {

/// With /proc or without it, on a file system that makes files without a name or as on one that
/// does not: what decides how a file that appears whole is made.
struct Setting {
    const char* name;
    bool proc;
    bool namelessFiles;

    /// Whether a draft made in it has a name in its folder.
    bool namesTheDraft() const { return !proc || !namelessFiles; }
};

inline constexpr Setting kSettings[] = {
    {"WithProcAndNamelessFiles", true, true},
    {"WithoutNamelessFiles", true, false},
    {"WithoutProc", false, true},
    {"WithoutEither", false, false},
};

void PrintTo(const Setting& setting, std::ostream* out);

/// Runs `body` in the setting, in a child process where it hides /proc or files without a name;
/// why it cannot, if it cannot.
[[nodiscard]] std::optional<std::string> runIn(const Setting& setting,
                                               const std::function<void()>& body);

/// A test that runs in each setting, or skips, naming why it cannot.
class InEachSetting : public testing::TestWithParam<Setting> {
protected:
    void run(const std::function<void()>& body) {
        if (const auto unavailable = runIn(GetParam(), body)) GTEST_SKIP() << *unavailable;
    }
};

/// The test suite's name for a setting.
inline std::string nameOfSetting(const testing::TestParamInfo<Setting>& setting) {
    return setting.param.name;
}

}  // namespace support
