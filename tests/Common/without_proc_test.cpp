// Where /proc is not mounted, as in a chroot or a container that mounts none, a package loads as it
// does elsewhere, and the host finds the module beside its program and nowhere else.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

/// A module whose loading leaves a file named "planted-ran" in the working folder.
constexpr const char* kPlantedModule = R"(
#include <fcntl.h>
#include <unistd.h>
__attribute__((constructor)) static void run(void) { close(open("planted-ran", O_CREAT | O_WRONLY, 0600)); }
)";

/// Starts dwfhost in `folder` with `arguments`, by the name `program` or else through a descriptor
/// on it, and gives its exit status and all that it printed.
std::string startHost(const fs::path& folder, const char* program, const char* arguments) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int output = open((folder / "printed").c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        const int descriptor = open(BUILD_DIRECTORY "/dwfhost", O_RDONLY | O_CLOEXEC);
        char* const argv[] = {const_cast<char*>("dwfhost"), const_cast<char*>("info"),
                              const_cast<char*>(arguments), nullptr};
        if (chdir(folder.c_str()) == 0 && dup2(output, 1) == 1 && dup2(output, 2) == 2) {
            if (program) {
                execv(program, argv);
            } else {
                fexecve(descriptor, argv, environ);
            }
        }
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return std::to_string(code) + "\n" + asText(readFile(folder / "printed"));
}

TEST_F(WithoutProc, TheHostLoadsNoModuleFromTheFolderWhereItStarts) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    directory.write("planted.c", kPlantedModule);
    fs::create_directory(directory / "lib");
    ASSERT_TRUE(directory.run(C_COMPILER " -shared -fPIC -o lib/libdwffilter.so planted.c"));
    fs::create_symlink(BUILD_DIRECTORY "/dwfhost", directory / "dwfhost");
    setInput(onPaper("L 0,0 1000,1000"));

    const auto unavailable = withoutProc([&] {
        // Through a link from another folder it finds its own module; through its descriptor it
        // cannot tell its folder, and says so.
        EXPECT_THAT(startHost(directory.path(), "./dwfhost", "drawing.dwf"),
                    HasSubstr("format: 145\n"));
        EXPECT_THAT(
            startHost(directory.path(), nullptr, "drawing.dwf"),
            testing::AllOf(testing::StartsWith("1\n"), HasSubstr("dwfhost: /dev/fd/"),
                           HasSubstr("cannot be resolved to the folder that holds dwfhost")));
        EXPECT_FALSE(fs::exists(directory / "planted-ran"));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
