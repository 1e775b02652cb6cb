// Where /proc is not mounted, as in a chroot or a container that mounts none, a package loads as it
// does elsewhere, and the host finds the module beside its program and nowhere else. A /proc that
// is not the proc file system counts as none.

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/fake_proc.h"
#include "support/filter_test.h"
#include "support/installed_host.h"
#include "support/planted_library.h"
#include "support/sample_package.h"
#include "support/without_nameless_files.h"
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

constexpr std::size_t kFifoBytes = 4096;  // Less than a pipe holds.

/// How a test starts a program.
enum class Start { ByName, ThroughADescriptor };

/// Starts `command` in `folder`, by the name of its program, which is relative to the folder, or
/// through a descriptor on it, as `user` where one is given, and gives its exit status and all that
/// it printed.
std::string startIn(const fs::path& folder, Start start, std::vector<std::string> command,
                    std::optional<uid_t> user = std::nullopt) {
    const pid_t child = startProcess(std::move(command), [&](char** argv) {
        if ((!user || (setgid(*user) == 0 && setuid(*user) == 0)) && chdir(folder.c_str()) == 0) {
            const int output = open("printed", O_CREAT | O_TRUNC | O_WRONLY, 0600);
            const int program = open(argv[0], O_RDONLY | O_CLOEXEC);
            if (dup2(output, 1) == 1 && dup2(output, 2) == 2) {
                if (start == Start::ByName) {
                    execv(argv[0], argv);
                } else {
                    fexecve(program, argv, environ);
                }
            }
        }
    });
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return std::to_string(code) + "\n" + asText(readFile(folder / "printed"));
}

/// What dwfhost says where the name `started` gives it no folder to load the module from.
testing::Matcher<std::string> refusesTheName(const std::string& started, const std::string& why) {
    return testing::AllOf(testing::StartsWith("1\n"), HasSubstr("dwfhost: " + started),
                          HasSubstr("gives no folder to load the module from"), HasSubstr(why));
}

/// `program` with one flag changed in its first program header: another program, with as many
/// headers.
Bytes withAnotherProgramHeader(Bytes program) {
    ElfW(Ehdr) header{};
    std::memcpy(&header, program.data(), sizeof header);
    program.at(header.e_phoff + offsetof(ElfW(Phdr), p_flags)) ^= PF_R;
    return program;
}

TEST_F(WithoutProc, TheHostTakesNoNameForItsOwnButItsOwn) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    for (const char* name : {"lib/libdwffilter.so", "libdwffilter.so"}) {
        ASSERT_TRUE(plantLibrary(directory, name, C_COMPILER));
    }
    fs::create_symlink(BUILD_DIRECTORY "/dwfhost", directory / "dwfhost");
    directory.write("script", "#!" BUILD_DIRECTORY "/dwfhost info\n");
    fs::permissions(directory / "script", fs::perms::owner_all);
    // Another program is put under the name that started dwfhost before it looks, as a copy with
    // another header would be by a user who could rename in its folder.
    ASSERT_TRUE(plantLibrary(directory, "swapped/libdwffilter.so", C_COMPILER));
    fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / "swapped/dwfhost");
    directory.write("swapped/other",
                    withAnotherProgramHeader(readFile(BUILD_DIRECTORY "/dwfhost")));
    directory.write("swap.c",
                    "#include <stdio.h>\n"
                    "__attribute__((constructor)) static void swap(void) {\n"
                    "    rename(\"swapped/other\", \"swapped/dwfhost\");\n"
                    "}\n");
    ASSERT_TRUE(directory.run(C_COMPILER " -shared -fPIC -o swap.so swap.c"));
    setInput(onPaper("L 0,0 1000,1000"));

    const auto unavailable = withoutProc([&] {
        // Through a link from another folder it finds its own module. Through its descriptor, or
        // as the program that runs a script, the name it was started by is not its own.
        EXPECT_THAT(startIn(directory.path(), Start::ByName, {"./dwfhost", "info", "drawing.dwf"}),
                    HasSubstr("format: 145\n"));
        EXPECT_THAT(startIn(directory.path(), Start::ThroughADescriptor,
                            {BUILD_DIRECTORY "/dwfhost", "info", "drawing.dwf"}),
                    refusesTheName("/dev/fd/", "it names a descriptor"));
        EXPECT_THAT(startIn(directory.path(), Start::ByName, {"./script"}),
                    refusesTheName("./script", "a script"));
        ASSERT_EQ(setenv("LD_PRELOAD", (directory / "swap.so").c_str(), 1), 0);
        EXPECT_THAT(
            startIn(directory.path(), Start::ByName, {"./swapped/dwfhost", "info", "drawing.dwf"}),
            refusesTheName("./swapped/dwfhost", "another program"));
        ASSERT_EQ(unsetenv("LD_PRELOAD"), 0);
        EXPECT_FALSE(fs::exists(directory / "swapped/other"));
        EXPECT_FALSE(fs::exists(directory / "planted-ran"));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// Another user could put a copy of dwfhost under a name that started it once the system had opened
// what runs, and a module beside the copy.
TEST_F(WithoutProc, TheHostLoadsAModuleOnlyFromAFolderThatNoOtherUserCanChange) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    fs::permissions(directory.path(), fs::perms(0755));
    const struct {
        const char* folder;
        fs::perms permissions;
        uid_t owner = 0;
    } folders[] = {{"open", fs::perms(0777)},
                   {"sticky", fs::perms(01777)},
                   {"sticky for its group", fs::perms(01775)},
                   {"of another user", fs::perms(0755), kNobody}};
    for (const auto& [folder, permissions, owner] : folders) {
        ASSERT_TRUE(plantLibrary(directory, fs::path(folder) / "libdwffilter.so", C_COMPILER));
        fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / folder / "dwfhost");
        fs::permissions(directory / folder, permissions);
        ASSERT_EQ(chown((directory / folder).c_str(), owner, owner), 0);
    }
    // Folders of root's own whose module another user could change: they own it, or what it links
    // to, or its group may write in it. Nor is what is no plain file taken for a module.
    for (const char* folder : {"foreign module", "linked module", "shared module", "hop",
                               "fifo module", "folder module"}) {
        fs::create_directory(directory / folder);
        fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / folder / "dwfhost");
    }
    for (const char* folder : {"foreign module", "shared module"}) {
        ASSERT_TRUE(plantLibrary(directory, fs::path(folder) / "libdwffilter.so", C_COMPILER));
    }
    ASSERT_EQ(chown((directory / "foreign module/libdwffilter.so").c_str(), kNobody, kNobody), 0);
    fs::permissions(directory / "shared module/libdwffilter.so", fs::perms(0664));
    fs::create_symlink("../of another user/libdwffilter.so",
                       directory / "linked module/libdwffilter.so");
    fs::create_directory(directory / "folder module/libdwffilter.so");
    const fs::path fifo = directory / "fifo module/libdwffilter.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A module reached through a link of another user's, which they could turn once it was checked.
    ASSERT_TRUE(plantLibrary(directory, "modules/real.so", C_COMPILER));
    fs::create_symlink("../modules/real.so", directory / "of another user/hop.so");
    fs::create_symlink("../of another user/hop.so", directory / "hop/libdwffilter.so");
    // A user's own installed copy, where dwfhost may be run but not read. It needs nothing from the
    // build, which may lie where that user cannot go.
    const fs::path own = directory / "own";
    fs::permissions(installHost(BUILD_DIRECTORY, own), fs::perms(0711));
    setInput(onPaper("L 0,0 1000,1000"));
    fs::copy_file(inputName, own / "drawing.dwf");
    for (const fs::path& name : {own, own / "lib/libdwffilter.so", own / "drawing.dwf"}) {
        ASSERT_EQ(chown(name.c_str(), kNobody, kNobody), 0) << name;
    }
    const auto unreachable = whyUserCannotReach(kNobody, own);
    // An installed copy whose ../lib is a link, which its owner could turn once it was checked.
    ASSERT_TRUE(plantLibrary(directory, "modules/libdwffilter.so", C_COMPILER));
    fs::create_directory(directory / "installed");
    fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / "installed/dwfhost");
    fs::create_directory_symlink("modules", directory / "lib");
    // More than the loader reads at first waits in the FIFO, so that a host that took it for its
    // module fails rather than hangs.
    const int fifoWriter = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    const std::string noModule(kFifoBytes, 'x');
    ASSERT_EQ(write(fifoWriter, noModule.data(), noModule.size()), std::ssize(noModule));

    const auto unavailable = withoutProc([&] {
        for (const auto& [folder, permissions, owner] : folders) {
            const std::string program = "./" + std::string(folder) + "/dwfhost";
            EXPECT_THAT(startIn(directory.path(), Start::ByName, {program, "info", "drawing.dwf"}),
                        refusesTheName(program, "could change what lies in"));
        }
        for (const std::string program :
             {"./foreign module/dwfhost", "./linked module/dwfhost", "./shared module/dwfhost",
              "./fifo module/dwfhost", "./folder module/dwfhost"}) {
            EXPECT_THAT(startIn(directory.path(), Start::ByName, {program, "info", "drawing.dwf"}),
                        refusesTheName(program, "or what it links to"));
        }
        EXPECT_FALSE(fs::exists(directory / "planted-ran"));
        if (!unreachable) {
            EXPECT_THAT(
                startIn(own, Start::ByName, {"./bin/dwfhost", "info", "drawing.dwf"}, kNobody),
                HasSubstr("format: 145\n"));
        }
        EXPECT_THAT(
            startIn(directory.path(), Start::ByName,
                    {"./installed/dwfhost", "info", "drawing.dwf"}),
            HasSubstr("dwfhost: " + (directory / "modules/libdwffilter.so").string() + ": "));
        EXPECT_THAT(
            startIn(directory.path(), Start::ByName, {"./hop/dwfhost", "info", "drawing.dwf"}),
            HasSubstr("dwfhost: " + (directory / "modules/real.so").string() + ": "));
    });
    close(fifoWriter);
    if (unavailable) GTEST_SKIP() << *unavailable;
    if (unreachable) GTEST_SKIP() << "a user's own copy was not run: " << *unreachable;
}

class WithAFakeProc : public FilterTest {};

/// The exit status and dwfhost's own lines of what `startIn` gives, without what a sanitizer
/// adds where /proc is not the system's.
std::string ownWords(const std::string& printed) {
    std::string own;
    std::size_t start = 0;
    for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line(printed.data() + start, end + 1 - start);
        if (start == 0 || line.starts_with("dwfhost: ")) own += line;
    }
    return own;
}

// Another user's /proc/self leads to the folder of dwfhost's own in a proc file system elsewhere,
// so that only what /proc is tells that it is not the system's.
TEST_F(WithAFakeProc, DwfhostSavesAndCopiesAPackageOnlyWhereItWouldWithoutProc) {
    if (!procIsMounted()) GTEST_SKIP() << "/proc is not mounted, so no fake can stand in for it";
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    setInput(onPaper("L 0,0 1000,500"));
    directory.write("package.dwf", packageOfPages({asText(onPaper(""))}).zipped().content());
    const fs::path shared = directory / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    if (!makesNamelessFiles(shared)) {
        GTEST_SKIP() << "the file system of the scratch folder makes no file without a name";
    }
    const struct {
        std::vector<std::string> command;
        std::string refused;
    } cases[] = {
        {{BUILD_DIRECTORY "/dwfhost", "save", "drawing.dwf", "shared/saved.dwf"},
         "1\ndwfhost: shared/saved.dwf: is refused, since without /proc the module would write it "
         "by a name, and another user could rename what lies in its folder or on the way to it "
         "(code -14)\n"},
        {{"/usr/bin/env", "TMPDIR=" + shared.string(), BUILD_DIRECTORY "/dwfhost", "info",
          "package.dwf"},
         "1\ndwfhost: package.dwf: its temporary copy cannot be made: the temporary directory " +
             shared.string() +
             "/ is refused, since another user could rename what lies in it or on the way to it "
             "(code -9)\n"},
    };
    for (const auto& row : cases) {
        EXPECT_THAT(startIn(directory.path(), Start::ByName, row.command),
                    testing::StartsWith("0\n"));
        fs::remove(shared / "saved.dwf");
        const auto check = [&] {
            EXPECT_EQ(ownWords(startIn(directory.path(), Start::ByName, row.command)), row.refused);
            EXPECT_TRUE(fs::is_empty(shared));
        };
        for (const bool fake : {false, true}) {
            const auto unavailable =
                fake ? withAFakeProc(FakeProc::LinkToAProc, check) : withoutProc(check);
            if (unavailable) GTEST_SKIP() << *unavailable;
        }
    }
}

// The fake /proc/self says that this process runs a program that another user put beside a module
// of theirs, with kernels of theirs in ../lib, where an installed program would find its own.
TEST_F(WithAFakeProc, TheHostLoadsNoLibraryFromTheFolderThatItNames) {
    if (const auto unavailable = whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    for (const char* name : {"planted/bin/libdwffilter.so", "planted/lib/libdwffilter.so"}) {
        ASSERT_TRUE(plantLibrary(directory, name, C_COMPILER));
    }
    // Each kernel gives all that dwfhost takes, so that a loader that found it would run it.
    for (const char* name : {"planted/lib/libdwfraster.so", "planted/lib/libdwfvector.so"}) {
        ASSERT_TRUE(plantLibrary(directory, name, C_COMPILER, kHostOperations));
    }
    fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / "planted/bin/dwfhost");
    const fs::path installed = installHost(BUILD_DIRECTORY, directory / "installed");
    setInput(onPaper("L 0,0 1000,1000"));
    const auto unavailable = withAFakeProc(FakeProc::LinkToAFolder, [&] {
        fs::remove("/proc/self/exe");
        fs::create_symlink(directory / "planted/bin/dwfhost", "/proc/self/exe");
        for (const std::string& program :
             {std::string(BUILD_DIRECTORY "/dwfhost"), installed.string()}) {
            EXPECT_THAT(startIn(directory.path(), Start::ByName, {program, "info", "drawing.dwf"}),
                        HasSubstr("format: 145\n"))
                << program;
        }
        EXPECT_FALSE(fs::exists(directory / "planted-ran"));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// Over /proc stands a folder like any other, whose links are followed only where they are this
// user's or root's.
TEST_F(WithAFakeProc, DwfhostFollowsNoLinkOfAnotherUsersThere) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    setInput(onPaper("L 0,0 1000,1000"));
    const auto unavailable = withAFakeProc(FakeProc::LinkToAProc, [&] {
        EXPECT_EQ(
            ownWords(
                startIn(directory.path(), Start::ByName,
                        {BUILD_DIRECTORY "/dwfhost", "render", "drawing.dwf", "/proc/self/fd/1"})),
            "1\ndwfhost: /proc/self/fd/1: is refused, since /proc/self is a link that another "
            "user made, which could lead anywhere (code -14)\n");
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
