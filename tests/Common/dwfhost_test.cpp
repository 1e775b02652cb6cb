#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/filter_test.h"
#include "support/installed_host.h"
#include "support/sample_package.h"
#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace {

using namespace support;
namespace fs = std::filesystem;
using testing::HasSubstr;

class Dwfhost : public FilterTest {
protected:
    /// The exit status, then all that was printed.
    std::string run(const std::string& arguments, const std::string& environment = "") {
        directory.run("{ " + environment + " " BUILD_DIRECTORY "/dwfhost " + arguments +
                      " 2>error; echo $? >status; } >output");
        return asText(
            bytes({directory.read("status"), directory.read("output"), directory.read("error")}));
    }
};

TEST_F(Dwfhost, RunsItsFourCommandsOnAPageOfAPackage) {
    const std::string second = asText(onPaper("(Layer 1 Walls)(Color 255,0,0,255) L 0,0 1000,500"));
    setInput(packageOfPages({asText(onPaper("")), second}).zipped().content());

    EXPECT_EQ(run("info drawing.dwf --page 5"),
              "0\nformat: 145\nwidth: 640\nheight: 320\nbits: 24\npage: 2\npages: 2\n");
    EXPECT_EQ(run("list drawing.dwf --page 2"),
              "0\nbackground\t#FFFFFF\nWalls\tline\t#FF0000\t0,0 1000,500\tstyle=0\n");
    EXPECT_EQ(run("save drawing.dwf saved.dwf --page 2"), "0\n");
    EXPECT_THAT(run("list saved.dwf"),
                testing::HasSubstr("Walls\tline\t#FF0000\t0.25,0.25 8.25,4.25"));

    EXPECT_EQ(run("render drawing.dwf out.png --page 2 --size 300x20"), "0\n");
    EXPECT_THAT(asText(directory.read("out.png")),
                testing::HasSubstr(asText(bytes({"IHDR", 0, 0, 1, 44, 0, 0, 0, 20}))));
}

TEST_F(Dwfhost, AFailureIsOneLineAndLeavesTheOutputAlone) {
    setInput("not a drawing");
    directory.write("out", "before");
    for (const char* command : {"info drawing.dwf", "list drawing.dwf", "render drawing.dwf out",
                                "save drawing.dwf out"}) {
        EXPECT_THAT(run(command),
                    testing::MatchesRegex("1\n[^\n]*drawing.dwf[^\n]*\\(code -9\\)\n"));
    }
    EXPECT_EQ(asText(directory.read("out")), "before");
    EXPECT_THAT(run("info missing.dwf"), testing::EndsWith("(code -14)\n"));
    EXPECT_THAT(run("render drawing.dwf"), testing::StartsWith("2\n"));
}

// The output is found as dwfhost starts, so that what its name means cannot change while the
// drawing is read: here the reading would wait for ever on a pipe that nobody writes.
TEST_F(Dwfhost, FindsTheOutputBeforeItReadsTheDrawing) {
    ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0600), 0);
    for (const char* command : {"render pipe missing/out", "save pipe missing/out"}) {
        EXPECT_EQ(run(command, "timeout 10"),
                  "1\ndwfhost: missing/out: cannot be opened (code -14)\n");
    }
}

/// Whether the loader, in what it printed with LD_DEBUG=libs, tried a file by an absolute name and
/// by no other.
testing::Matcher<std::string> triesOnlyAbsoluteNames() {
    return testing::AllOf(HasSubstr("trying file=/"),
                          testing::Not(testing::ContainsRegex("trying file=[^/]")));
}

// Where dwfhost starts may be anyone's folder: neither it nor the kernels look for libraries there,
// nor does the module in a host that has loaded nothing else.
TEST_F(Dwfhost, LooksForNoLibraryInTheFolderWhereItStarts) {
    setInput(packageOfPages({asText(onPaper("L 0,0 1000,1000"))}).zipped().content());
    ASSERT_THAT(run("info drawing.dwf", "LD_DEBUG=libs"), testing::StartsWith("0\nformat: 145\n"));
    EXPECT_THAT(asText(directory.read("error")), triesOnlyAbsoluteNames());

    // Installed, it looks in ../lib, which the loader tells from /proc or, without, from the
    // caller.
    const fs::path installed = installHost(BUILD_DIRECTORY, directory / "installed");
    ASSERT_TRUE(directory.run("LD_DEBUG=libs LD_ORIGIN_PATH='" + installed.parent_path().string() +
                              "' '" + installed.string() + "' info drawing.dwf >output 2>error"));
    EXPECT_THAT(asText(directory.read("output")), testing::StartsWith("format: 145\n"));
    EXPECT_THAT(asText(directory.read("error")), triesOnlyAbsoluteNames());

    directory.write("host.c",
                    "#include <dlfcn.h>\n"
                    "int main(int count, char** words) {\n"
                    "    return count == 2 && dlopen(words[1], RTLD_NOW) ? 0 : 1;\n"
                    "}\n");
    ASSERT_TRUE(directory.run(C_COMPILER " -o host host.c -ldl"));
    ASSERT_TRUE(directory.run("LD_DEBUG=libs ./host " BUILD_DIRECTORY "/libdwffilter.so 2>error"));
    EXPECT_THAT(asText(directory.read("error")), triesOnlyAbsoluteNames());
}

// A package is read from a temporary copy, and a copy that cannot be made gives -9 as well. What
// is no package is blamed alone.
TEST_F(Dwfhost, SaysWhenTheTemporaryCopyOfAPackageMayBeWhatFailed) {
    const std::string temporary = temporaryFiles.path().string() + "/";
    const std::string missing = (directory / "missing").string();
    const std::string plain = directory.write("plain", "a file").string();
    const struct {
        std::string content;
        std::string environment;
        std::string says;
    } cases[] = {
        {"(DWF V06.00)PK", "",
         "is not a DWF package, or its content is unusable, or its temporary copy in " + temporary +
             " cannot be made"},
        {packageOfPages({asText(onPaper(""))}).zipped().content(), "TMPDIR=" + missing,
         "its temporary copy cannot be made: the temporary directory " + missing +
             "/ does not exist"},
        {packageOfPages({asText(onPaper(""))}).zipped().content(), "TMPDIR=" + plain,
         "its temporary copy cannot be made: the temporary directory " + plain +
             "/ is not a directory"},
        {"not a drawing", "TMPDIR=" + missing, "is not a DWF file, or its content is unusable"},
    };
    for (const auto& [content, environment, says] : cases) {
        setInput(content);
        for (const char* command : {"info drawing.dwf", "list drawing.dwf"}) {
            EXPECT_EQ(run(command, environment),
                      "1\ndwfhost: drawing.dwf: " + says + " (code -9)\n");
        }
    }
}

// Without /proc the module would open the draft by its name, which the folder's owner could turn to
// another file.
TEST_F(Dwfhost, SavesIntoAFolderOfAnotherUsersOnlyWithProc) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    setInput(onPaper("L 0,0 1000,500"));
    const fs::path others = directory / "others";
    fs::create_directory(others);
    ASSERT_EQ(chown(others.c_str(), kNobody, kNobody), 0);
    if (procIsMounted()) {
        EXPECT_EQ(run("save drawing.dwf others/saved.dwf"), "0\n");
        EXPECT_THAT(run("list others/saved.dwf"),
                    HasSubstr("\tline\t#FFFFFF\t0.25,0.25 8.25,4.25\t"));
        EXPECT_EQ(std::distance(fs::directory_iterator(others), {}), 1);
        fs::remove(others / "saved.dwf");
    }

    const auto unavailable = withoutProc([&] {
        EXPECT_THAT(run("save drawing.dwf others/saved.dwf"),
                    testing::AllOf(testing::StartsWith("1\n"),
                                   HasSubstr("dwfhost: others/saved.dwf: is refused, since without "
                                             "/proc the module would write it by a name, and "
                                             "another user could rename what lies in its folder "
                                             "or on the way to it (code -14)\n")));
        EXPECT_TRUE(fs::is_empty(others));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// Where the temporary directory can be seen to be at fault, the words blame it alone.
class DwfhostWithoutACopy : public Dwfhost {
protected:
    void SetUp() override { setInput(packageOfPages({asText(onPaper(""))}).zipped().content()); }

    /// What dwfhost says when the copy cannot be made in `temporary`, for the reason `why`.
    static std::string blaming(const std::string& temporary, const std::string& why) {
        return "dwfhost: drawing.dwf: its temporary copy cannot be made: the temporary directory " +
               temporary + "/ " + why + " (code -9)\n";
    }
};

TEST_F(DwfhostWithoutACopy, SaysThatAnotherUserCouldRenameWhatLiesInTheTemporaryDirectory) {
    const std::string shared = (directory / "shared").string();
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(0777));
    const auto unavailable = withoutNamelessFiles([&] {
        EXPECT_EQ(run("info drawing.dwf", "TMPDIR=" + shared),
                  "1\n" + blaming(shared,
                                  "is refused, since another user could rename what lies in it or "
                                  "on the way to it"));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST_F(DwfhostWithoutACopy, SaysThatTheTemporaryDirectoryCannotBeWrittenIn) {
    if (!procIsMounted()) {
        GTEST_SKIP() << "the directory that cannot be written in is the file system that hides "
                        "/proc, and /proc is absent";
    }
    const auto unavailable = withoutProc([&] {
        ASSERT_EQ(mount(nullptr, "/proc", nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        EXPECT_THAT(run("info drawing.dwf", "TMPDIR=/proc"),
                    HasSubstr(blaming("/proc", "cannot be written in")));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
