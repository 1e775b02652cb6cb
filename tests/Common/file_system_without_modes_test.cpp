// Where TMPDIR lies on a file system whose modes come from how it is mounted, as on a removable
// disk, a package loads only where its temporary copy would be its user's alone, and the host says
// why it does not elsewhere. Either way nothing is left in TMPDIR.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "support/file_system_without_modes.h"
#include "support/filter_test.h"
#include "support/sample_package.h"
#include "support/without_proc.h"

namespace {

using namespace support;
namespace fs = std::filesystem;

class FileSystemWithoutModes : public FilterTest {
protected:
    /// What dwfhost prints, with its exit status first, where TMPDIR is the mounted file system.
    std::string runHost(const std::string& arguments) {
        directory.run("{ TMPDIR='" + mounted.string() + "' " BUILD_DIRECTORY "/dwfhost " +
                      arguments + " 2>error; echo $? >status; } >output");
        return asText(
            bytes({directory.read("status"), directory.read("output"), directory.read("error")}));
    }

    const fs::path mounted = directory / "mounted";
};

TEST_F(FileSystemWithoutModes, APackageLoadsOnlyWhereItsCopyIsPrivateAndLeavesNothing) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    fs::create_directory(mounted);
    setInput(packageOfPages({asText(onPaper("(Layer 1 Walls) L 0,0 1000,500"))}).bytes());
    const struct {
        MountMasks masks;
        HostResult result;
        std::string says;
    } cases[] = {
        {{022, 022},
         HostResult::NotDwf,
         "dwfhost: drawing.dwf: its temporary copy cannot be made: the temporary directory " +
             mounted.string() +
             "/ is on a file system that keeps no permissions, so other users could read the copy "
             "(code -9)\n"},
        {{077, 077}, HostResult::Success, "format: 145\n"},
    };
    for (const auto& row : cases) {
        for (const bool withProc : {true, false}) {
            const auto check = [&] {
                information = {};
                EXPECT_EQ(info(infoCall()), row.result);
                EXPECT_TRUE(fs::is_empty(mounted));
                Drawing drawing;
                EXPECT_EQ(load(vectorCall(drawing)), row.result);
                EXPECT_TRUE(fs::is_empty(mounted));
                // The sanitizers, where they are built in, add words of their own without /proc.
                EXPECT_THAT(runHost("info drawing.dwf"), testing::HasSubstr(row.says));
                EXPECT_TRUE(fs::is_empty(mounted));
            };
            const auto unavailable = withAFileSystemWithoutModes(mounted, row.masks, [&] {
                ASSERT_EQ(setenv("TMPDIR", mounted.c_str(), 1), 0);
                if (withProc) {
                    check();
                } else {
                    EXPECT_EQ(withoutProc(check), std::nullopt);
                }
            });
            if (unavailable) GTEST_SKIP() << *unavailable;
            if (HasFailure()) {
                FAIL() << "masks " << std::oct << row.masks.folders << " and " << row.masks.files
                       << (withProc ? ", with /proc" : ", without /proc");
            }
        }
    }
}

}  // namespace
