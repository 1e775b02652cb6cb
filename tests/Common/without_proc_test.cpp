// Where /proc is not mounted, as in a chroot or a container that mounts none, a package loads as it
// does elsewhere, and the host finds the module beside its program and nowhere else.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/filter_test.h"
#include "support/planted_library.h"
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

/// How a test starts a program.
enum class Start { ByName, ThroughADescriptor };

/// Starts `command` in `folder`, by the name of its program, which is relative to the folder, or
/// through a descriptor on it, and gives its exit status and all that it printed.
std::string startIn(const fs::path& folder, Start start, std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) == 0) {
            const int output = open("printed", O_CREAT | O_TRUNC | O_WRONLY, 0600);
            const int program = open(argv[0], O_RDONLY | O_CLOEXEC);
            if (dup2(output, 1) == 1 && dup2(output, 2) == 2) {
                if (start == Start::ByName) {
                    execv(argv[0], argv.data());
                } else {
                    fexecve(program, argv.data(), environ);
                }
            }
        }
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return std::to_string(code) + "\n" + asText(readFile(folder / "printed"));
}

TEST_F(WithoutProc, TheHostLoadsNoModuleButItsOwn) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    for (const char* name : {"lib/libdwffilter.so", "libdwffilter.so", "open/libdwffilter.so"}) {
        ASSERT_TRUE(plantLibrary(directory, name, C_COMPILER));
    }
    fs::create_symlink(BUILD_DIRECTORY "/dwfhost", directory / "dwfhost");
    directory.write("script", "#!" BUILD_DIRECTORY "/dwfhost info\n");
    fs::permissions(directory / "script", fs::perms::owner_all);
    // A copy in a folder that others may write in, as another user could put under a name that
    // started dwfhost once the system had opened what runs.
    fs::permissions(directory / "open", fs::perms::all);
    fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / "open/dwfhost");
    setInput(onPaper("L 0,0 1000,1000"));

    const auto refused = [](const std::string& started, const std::string& why) {
        return testing::AllOf(testing::StartsWith("1\n"), HasSubstr("dwfhost: " + started),
                              HasSubstr("cannot tell the folder that holds dwfhost"),
                              HasSubstr(why));
    };
    const auto unavailable = withoutProc([&] {
        // Through a link from another folder it finds its own module. Through its descriptor, or
        // as the program that runs a script, the name it was started by is not its own; nor is
        // what lies where another user could change it. It says so.
        EXPECT_THAT(startIn(directory.path(), Start::ByName, {"./dwfhost", "info", "drawing.dwf"}),
                    HasSubstr("format: 145\n"));
        EXPECT_THAT(startIn(directory.path(), Start::ThroughADescriptor,
                            {BUILD_DIRECTORY "/dwfhost", "info", "drawing.dwf"}),
                    refused("/dev/fd/", "No such file"));
        EXPECT_THAT(startIn(directory.path(), Start::ByName, {"./script"}),
                    refused("./script", "a script"));
        EXPECT_THAT(
            startIn(directory.path(), Start::ByName, {"./open/dwfhost", "info", "drawing.dwf"}),
            refused("./open/dwfhost", "another user could change what lies in"));
        EXPECT_FALSE(fs::exists(directory / "planted-ran"));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
