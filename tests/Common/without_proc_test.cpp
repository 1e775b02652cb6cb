// Where /proc is not mounted, as in a chroot or a container that mounts none, a package loads as it
// does elsewhere, and the host finds the module beside its program.

#include <filesystem>

#include <gmock/gmock.h>

#include "support/filter_test.h"
#include "support/sample_package.h"
#include "support/without_proc.h"

namespace {

using namespace support;
namespace fs = std::filesystem;
using testing::HasSubstr;

class WithoutProc : public FilterTest {};

TEST_F(WithoutProc, APackageLoadsAsWhereProcIsMountedAndLeavesNoTemporaryFile) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    setInput(packageOfPages({
                                asText(onPaper("L 0,0 1000,1000")),
                                asText(onPaper("(Layer 1 Walls) L 0,0 1000,500")),
                                asText(onPaper("")),
                            })
                 .bytes());
    options.page = 2;
    ASSERT_EQ(info(infoCall()), HostResult::Success);
    const FileInformation mounted = information;
    Drawing drawing;
    ASSERT_EQ(load(vectorCall(drawing)), HostResult::Success);
    const Lines listing = listingOf(drawing);
    ASSERT_THAT(listing, testing::Contains(HasSubstr("Walls")));

    const auto unavailable = withoutProc([&] {
        information = {};
        options.page = 2;
        ASSERT_EQ(info(infoCall()), HostResult::Success);
        EXPECT_EQ((std::vector{information.page, information.pageCount, information.width,
                               information.height}),
                  (std::vector{mounted.page, mounted.pageCount, mounted.width, mounted.height}));
        EXPECT_EQ(temporaryFiles.count(), 0U);

        Drawing again;
        ASSERT_EQ(load(vectorCall(again)), HostResult::Success);
        EXPECT_EQ(listingOf(again), listing);
        EXPECT_EQ(temporaryFiles.count(), 0U);
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST_F(WithoutProc, TheHostFindsTheModuleBesideItsProgram) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    const fs::path beside = fs::canonical(BUILD_DIRECTORY) / "libdwffilter.so";
    EXPECT_EQ(module.path(), beside);
    const auto unavailable = withoutProc([&] { EXPECT_EQ(dwfhost::Module().path(), beside); });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
