#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>

#include "dwfhost/descriptor.h"
#include "support/child_process.h"
#include "support/filter_test.h"
#include "support/installed_host.h"
#include "support/mount_point.h"
#include "support/planted_library.h"
#include "support/sample_package.h"
#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace {

using namespace support;
namespace fs = std::filesystem;
using dwfhost::Descriptor;
using testing::HasSubstr;

class Dwfhost : public FilterTest {
protected:
    /// The exit status, then all that was printed. Standard output goes as `into` says, and ends
    /// in the file "output".
    std::string run(const std::string& arguments, const std::string& environment = "",
                    const std::string& into = ">output") {
        directory.run("{ " + environment + " " BUILD_DIRECTORY "/dwfhost " + arguments +
                      " 2>error; echo $? >status; } " + into);
        return asText(
            bytes({directory.read("status"), directory.read("output"), directory.read("error")}));
    }
};

TEST_F(Dwfhost, RunsItsFourCommandsOnAPageOfAPackage) {
    const std::string second = asText(onPaper("(Layer 1 Walls)(Color 255,0,0,255) L 0,0 1000,500"));
    setInput(packageOfPages({asText(onPaper("")), second}).zipped().content());

    EXPECT_EQ(run("info drawing.dwf --page 2"),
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

// Any user may name a folder, and what its name holds reaches the terminal only as printable
// characters, in the cause as at the head: a line feed, an ESC or a byte of no UTF-8 could make a
// second line that looks like dwfhost's own, or change what the terminal shows.
TEST_F(Dwfhost, SaysAFailureInOneLineWhateverTheNamesHold) {
    setInput(onPaper("L 0,0 1000,500"));
    const std::string bold = "x\n\x1B[1mdwfhost: done (code 0)\x1B[0m";
    const std::string shown = "x\\n\uFFFD[1mdwfhost: done (code 0)\uFFFD[0m";
    const fs::path folder = directory / bold;
    fs::create_directory(folder);
    const std::string here = fs::canonical(directory.path()).string() + "/";
    fs::create_directory(directory / "a\\n");
    const std::optional<std::string> noOtherUser = whyNoOtherUser();
    if (!noOtherUser) {
        fs::create_directory_symlink(".", folder / "theirs");
        ASSERT_EQ(lchown((folder / "theirs").c_str(), kNobody, kNobody), 0);
    }
    const std::optional<std::string> noProc =
        procIsMounted() ? std::nullopt : std::optional<std::string>("/proc is not mounted");
    const std::string missing = ": cannot be opened: the folder ";
    const struct {
        std::string arguments;
        std::string environment;
        std::string says;
        std::optional<std::string> unavailable;
    } cases[] = {
        {"render drawing.dwf '" + bold + "/missing/out.png'", "",
         "1\ndwfhost: " + shown + "/missing/out.png" + missing + shown +
             "/missing does not exist (code -14)\n",
         std::nullopt},
        // A backslash is one too, so that a name cannot pass for one that holds a line feed.
        {"render drawing.dwf 'a\\n/missing/out.png'", "",
         "1\ndwfhost: a\\\\n/missing/out.png" + missing +
             "a\\\\n/missing does not exist (code -14)\n",
         std::nullopt},
        {"save drawing.dwf '\xFF\xC3/out.dwf'", "",
         "1\ndwfhost: \uFFFD\uFFFD/out.dwf" + missing + "\uFFFD\uFFFD does not exist (code -14)\n",
         std::nullopt},
        {"info '" + bold + "/missing/drawing.dwf'", "",
         "1\ndwfhost: " + shown + "/missing/drawing.dwf" + missing + shown +
             "/missing does not exist (code -14)\n",
         std::nullopt},
        {"render drawing.dwf '" + bold + "/theirs/out.png'", "",
         "1\ndwfhost: " + shown + "/theirs/out.png: is refused, since " + shown +
             "/theirs is a link that another user made, which could lead anywhere (code -14)\n",
         noOtherUser},
        // The working folder's name comes from the text of a link of the system's.
        {"render ../drawing.dwf /proc/self/cwd/missing/out.png", "env -C '" + bold + "'",
         "1\ndwfhost: /proc/self/cwd/missing/out.png" + missing + here + shown +
             "/missing does not exist (code -14)\n",
         noProc},
        {"'show" + bold + "' drawing.dwf", "",
         "2\ndwfhost: unknown command show" + shown + "; see dwfhost --help\n", std::nullopt},
        {"render drawing.dwf out.png '--" + bold + "'", "",
         "2\ndwfhost: render has no option --" + shown + "; see dwfhost --help\n", std::nullopt},
    };
    std::string skipped;
    for (const auto& [arguments, environment, says, unavailable] : cases) {
        if (unavailable) {
            skipped += *unavailable + "; ";
            continue;
        }
        EXPECT_EQ(run(arguments, environment), says);
    }

    // The loader's words name the module, and the name, the folder that holds dwfhost.
    fs::copy_file(BUILD_DIRECTORY "/dwfhost", folder / "dwfhost");
    directory.write(folder / "libdwffilter.so", "short");
    directory.run("'" + (folder / "dwfhost").string() + "' info drawing.dwf 2>error");
    EXPECT_EQ(asText(directory.read("error")),
              "dwfhost: " + here + shown +
                  "/libdwffilter.so: cannot be opened: file too short (code -14)\n");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// The output is found as dwfhost starts, so that what its name means cannot change while the
// drawing is read: here the reading would wait for ever on a pipe that nobody writes.
TEST_F(Dwfhost, FindsTheOutputBeforeItReadsTheDrawing) {
    ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0600), 0);
    for (const char* command : {"render pipe missing/out", "save pipe missing/out"}) {
        EXPECT_EQ(run(command, "timeout 10"),
                  "1\ndwfhost: missing/out: cannot be opened: the folder missing does not exist "
                  "(code -14)\n");
    }
}

// An output that is the drawing itself, under any name, would take its place, or empty it where it
// is written directly; `cp` refuses the same. The shell opens a descriptor on the drawing for
// /proc to name, without emptying it.
TEST_F(Dwfhost, RefusesAnOutputThatIsTheDrawingThatItReads) {
    setInput(onPaper("L 0,0 1000,500"));
    const Bytes drawing = directory.read("drawing.dwf");
    fs::create_symlink("drawing.dwf", directory / "link");
    fs::create_hard_link(directory / "drawing.dwf", directory / "again");
    const struct {
        const char* output;
        const char* before;  ///< What the shell does first.
        bool needsProc = false;
        const char* input = "drawing.dwf";
    } cases[] = {
        {"drawing.dwf", ""},
        {"drawing.dwf", "", false, "link"},
        {"./link", ""},
        {"again", ""},
        {"/dev/stdout", "1<>drawing.dwf", true},
        {"/proc/self/fd/3", "3<>link", true},
    };
    const auto refuseEach = [&](bool proc) {
        for (const auto& [output, before, needsProc, input] : cases) {
            if (needsProc && !proc) continue;
            for (const char* command : {"render", "save"}) {
                SCOPED_TRACE(std::string(command) + " " + input + " " + output +
                             (proc ? "" : ", without /proc"));
                const std::string says = "dwfhost: " + std::string(output) +
                                         ": is refused, since it is the very file that the "
                                         "drawing is read from (code -14)\n";
                const std::string printed =
                    run(std::string(command) + " " + input + " " + output, before);
                // The sanitizers, where they are built in, add words of their own without /proc.
                if (proc) {
                    EXPECT_EQ(printed, "1\n" + says);
                } else {
                    EXPECT_THAT(printed,
                                testing::AllOf(testing::StartsWith("1\n"), HasSubstr(says)));
                }
                EXPECT_EQ(directory.read("drawing.dwf"), drawing);
            }
        }
    };
    if (procIsMounted()) refuseEach(true);
    const auto unavailable = withoutProc([&] { refuseEach(false); });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(namesIn(directory.path()), (std::vector<std::string>{"again", "drawing.dwf", "error",
                                                                   "link", "output", "status"}));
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

    // Installed, it loads the module from ../lib, and the module its kernels from beside it.
    const fs::path installed = installHost(BUILD_DIRECTORY, directory / "installed");
    ASSERT_TRUE(directory.run("LD_DEBUG=libs '" + installed.string() +
                              "' info drawing.dwf >output 2>error"));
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

// A package is read from a temporary copy, and a copy that cannot be made gives -9 as well. Where
// a file can be made in the temporary directory, with room for the copy, the package is blamed
// alone; where the copy would outgrow this process's limit on a file's size, both are named. What
// is no package is blamed alone.
TEST_F(Dwfhost, SaysWhenTheTemporaryCopyOfAPackageMayBeWhatFailed) {
    constexpr int kLimit = 1000;  // Bytes: more than the words, less than the package.
    const std::string noArchive = "(DWF V06.00)PK" + std::string(2 * kLimit, ' ');
    const std::string temporary = temporaryFiles.path().string() + "/";
    const std::string missing = (directory / "missing").string();
    const std::string plain = directory.write("plain", "a file").string();
    const std::string loop = (directory / "loop").string();
    fs::create_symlink("loop", loop);
    const struct {
        std::string content;
        std::string environment;
        std::string says;
    } cases[] = {
        {noArchive, "", "is not a DWF package, or its content is unusable"},
        {noArchive, "prlimit --fsize=" + std::to_string(kLimit),
         "is not a DWF package, or its content is unusable, or its temporary copy in " + temporary +
             " cannot be made"},
        {packageOfPages({asText(onPaper(""))}).zipped().content(), "TMPDIR=" + missing,
         "its temporary copy cannot be made: the temporary directory " + missing +
             "/ does not exist"},
        {packageOfPages({asText(onPaper(""))}).zipped().content(), "TMPDIR=" + plain,
         "its temporary copy cannot be made: the temporary directory " + plain +
             "/ is not a directory"},
        {packageOfPages({asText(onPaper(""))}).zipped().content(), "TMPDIR=" + loop,
         "its temporary copy cannot be made: the temporary directory " + loop +
             "/ leads through too many symbolic links, as a loop of them does"},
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

/// Makes a socket under `name`, which stays once its descriptor is closed; whether it could.
bool makeSocket(const fs::path& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.native().size() >= sizeof address.sun_path) return false;
    name.native().copy(address.sun_path, name.native().size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound =
        bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return bound;
}

TEST_F(Dwfhost, SaysWhyAnInputCannotBeOpenedOrRead) {
    setInput(onPaper("L 0,0 1000,500"));
    ASSERT_TRUE(makeSocket(directory / "socket"));
    fs::create_directory(directory / "folder");
    fs::create_symlink("nowhere", directory / "astray");
    ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0600), 0);
    const struct {
        std::string input;
        std::string before;  ///< What the shell starts first.
        std::string says;
    } cases[] = {
        {"missing.dwf", "", "cannot be opened: No such file or directory (code -14)"},
        {"missing/drawing.dwf", "",
         "cannot be opened: the folder missing does not exist (code -14)"},
        {"drawing.dwf/drawing.dwf", "", "cannot be opened: drawing.dwf is not a folder (code -14)"},
        {"folder", "", "cannot be opened: Is a directory (code -14)"},
        {"socket", "",
         "cannot be opened: it is a socket, which cannot be opened as a file (code -14)"},
        {"astray", "", "cannot be opened: it is a link to nothing (code -14)"},
        {"astray/drawing.dwf", "", "cannot be opened: astray is a link to nothing (code -14)"},
        {"pipe", "cat drawing.dwf >pipe &",
         "is a pipe, which cannot be read from its start twice, as a drawing must be (code -9)"},
    };
    for (const auto& [input, before, says] : cases) {
        for (const std::string command : {"info ", "list "}) {
            EXPECT_EQ(run(command + input, before), "1\ndwfhost: " + input + ": " + says + "\n");
        }
    }
    if (!procIsMounted()) GTEST_SKIP() << "/dev/stdin leads through /proc, which is not mounted";
    EXPECT_EQ(run("info /dev/stdin", "cat drawing.dwf |"),
              "1\ndwfhost: /dev/stdin: is a pipe, which cannot be read from its start twice, as a "
              "drawing must be (code -9)\n");
}

// dwfhost ignores the signal of a file that outgrows its limit, so the write fails. The picture is
// small enough to wait in the stream's buffer, so that only closing the stream fails.
TEST_F(Dwfhost, SaysWhyARenderOrASaveCannotBeWrittenAndLeavesTheOutputAlone) {
    constexpr int kLimit = 200;      // Bytes: more than the words, less than either output.
    constexpr int kBuffered = 4096;  // Bytes that a stream holds before it writes.
    std::string lines;
    for (int line = 0; line < 100; ++line)
        lines += " L 0," + std::to_string(line * 7) + " 1000,500";
    setInput(onPaper(lines));
    ASSERT_EQ(run("render drawing.dwf picture.png --size 400x300"), "0\n");
    ASSERT_EQ(run("save drawing.dwf saved.dwf"), "0\n");
    ASSERT_GT(directory.read("picture.png").size(), std::size_t{kLimit});
    ASSERT_LT(directory.read("picture.png").size(), std::size_t{kBuffered});
    ASSERT_GT(directory.read("saved.dwf").size(), std::size_t{kLimit});
    ASSERT_EQ(run("render drawing.dwf picture.png --size 1000x1000"), "0\n");
    ASSERT_GT(directory.read("picture.png").size(), std::size_t{kBuffered});

    directory.write("out", "before");
    const std::string limited = "prlimit --fsize=" + std::to_string(kLimit);
    // The larger picture outgrows the buffer, so that a write fails before the close.
    for (const char* command :
         {"render drawing.dwf out --size 400x300", "render drawing.dwf out --size 1000x1000",
          "save drawing.dwf out"}) {
        EXPECT_EQ(
            run(command, limited),
            "1\ndwfhost: out: cannot be written: it would outgrow this process's limit on the "
            "size of a file, " +
                std::to_string(kLimit) + " bytes (code -5)\n");
        EXPECT_EQ(asText(directory.read("out")), "before");
    }
}

// The module goes back to what it saved to finish it. Into a pipe, a FIFO or what lies under /proc
// the save is written only once it is finished: the very bytes of a save into a file, or none.
TEST_F(Dwfhost, SavesIntoAPipeTheWholeFileOrNothing) {
    if (!procIsMounted()) GTEST_SKIP() << "a save into a pipe is held in memory through /proc";
    constexpr int kLimit = 200;  // Bytes: more than the words, less than the save.
    std::string lines = "(Layer 1 Walls)";
    for (int line = 0; line < 100; ++line)
        lines += " L 0," + std::to_string(line * 7) + " 1000,500";
    setInput(onPaper(lines));
    ASSERT_EQ(run("save drawing.dwf saved.dwf"), "0\n");
    ASSERT_GT(directory.read("saved.dwf").size(), std::size_t{kLimit});
    ASSERT_THAT(asText(directory.read("saved.dwf")), testing::StartsWith("(DWF V00.55)"));
    ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0600), 0);
    const std::string into = BUILD_DIRECTORY "/dwfhost save drawing.dwf fifo 2>error";
    const char* const received[] = {"| cat >output", ">output"};
    for (const char* const way : received) {
        run("save drawing.dwf /dev/stdout", "", way);
        EXPECT_EQ(asText(bytes({directory.read("status"), directory.read("error")})), "0\n");
        EXPECT_TRUE(directory.run("cmp saved.dwf output")) << way;
    }
    ASSERT_TRUE(directory.run("{ cat fifo >output & " + into + " && wait $!; }"));
    EXPECT_TRUE(directory.run("cmp saved.dwf output"));
    // A file reached under /proc is emptied only as it is written: one that was longer holds what
    // was written alone, and one that a failure comes before keeps what it held.
    const std::string longer(directory.read("saved.dwf").size() * 100, 'x');
    ASSERT_EQ(run("render drawing.dwf rendered.png"), "0\n");
    for (const auto& [command, written] :
         {std::pair{"save", "saved.dwf"}, {"render", "rendered.png"}}) {
        directory.write("kept", longer);
        run(std::string(command) + " drawing.dwf /dev/stdout", "", "1<>kept");
        EXPECT_EQ(asText(directory.read("status")), "0\n");
        EXPECT_TRUE(directory.run(std::string("cmp kept ") + written)) << command;
        directory.write("kept", longer);
        run(std::string(command) + " drawing.dwf /proc/self/fd/3 --page 2", "", "3<>kept");
        EXPECT_EQ(asText(directory.read("status")), "1\n");
        EXPECT_EQ(asText(directory.read("kept")), longer) << command;
    }

    const std::string prefix = "1\ndwfhost: ";
    EXPECT_EQ(run("save drawing.dwf /dev/stdout", "prlimit --fsize=" + std::to_string(kLimit),
                  "| cat >output"),
              prefix +
                  "/dev/stdout: cannot be written: it would outgrow this process's limit on "
                  "the size of a file, " +
                  std::to_string(kLimit) + " bytes (code -5)\n");
    EXPECT_EQ(run("save drawing.dwf /dev/stdout --page 2", "", "| cat >output"),
              prefix + "drawing.dwf: has no page 2: it has one page (code -14)\n");
    setInput("not a drawing");
    EXPECT_EQ(run("save drawing.dwf /dev/stdout", "", "| cat >output"),
              prefix + "drawing.dwf: is not a DWF file, or its content is unusable (code -9)\n");
    directory.run("{ cat fifo >output & " + into + "; wait $!; }");
    EXPECT_EQ(asText(directory.read("output")), "");
}

// Without /proc no draft in memory can be named: what cannot go back is refused before anything is
// read, here a pipe that nobody writes, while a render is written into it directly. The sanitizers,
// where they are built in, add words of their own without /proc, and may change the status.
TEST_F(Dwfhost, RefusesWithoutProcToSaveIntoWhatCannotGoBack) {
    setInput(onPaper("L 0,0 1000,500"));
    ASSERT_EQ(mkfifo((directory / "unwritten").c_str(), 0600), 0);
    const struct {
        std::string output;
        std::string what;
        bool read;  ///< Whether a reader waits at the pipe; without one, dwfhost does not wait.
    } outputs[] = {
        {"fifo", "a pipe", true}, {"unread", "a pipe", false}, {"null", "this device", false}};
    for (const char* fifo : {"fifo", "unread"}) {
        ASSERT_EQ(mkfifo((directory / fifo).c_str(), 0600), 0);
    }
    const bool device = mknod((directory / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const auto unavailable = withoutProc([&] {
        for (const auto& [output, what, read] : outputs) {
            if (output == "null" && !device) continue;
            SCOPED_TRACE(output);
            const Descriptor reader(
                read ? open((directory / output).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
            EXPECT_THAT(run("save unwritten " + output, "timeout 10"),
                        testing::AllOf(
                            testing::StartsWith("1\n"),
                            HasSubstr("\ndwfhost: " + output +
                                      ": is refused, since a save goes back to what it wrote, "
                                      "which " +
                                      what +
                                      " cannot, and without /proc it cannot be written in memory "
                                      "first (code -14)\n")));
            if (reader) {
                char received = 0;
                EXPECT_LE(::read(reader.get(), &received, 1), 0);
            }
        }
        run("render drawing.dwf fifo", "cat fifo >received &", ">output; wait");
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_THAT(asText(directory.read("received")), testing::StartsWith("\x89PNG"));
}

TEST_F(Dwfhost, RefusesAPageThatTheFileDoesNotHave) {
    const std::string page = asText(onPaper("L 0,0 1000,500"));
    const struct {
        std::string content;
        const char* page;
        const char* says;
    } cases[] = {
        {packageOfPages({page, page, page}).zipped().content(), "4",
         "has no page 4: it has 3 pages"},
        {page, "2", "has no page 2: it has one page"},
    };
    for (const auto& [content, number, says] : cases) {
        setInput(content);
        for (const std::string command : {"info drawing.dwf", "list drawing.dwf",
                                          "render drawing.dwf out", "save drawing.dwf out"}) {
            EXPECT_EQ(run(command + " --page " + number),
                      "1\ndwfhost: drawing.dwf: " + std::string(says) + " (code -14)\n");
        }
    }
    EXPECT_FALSE(fs::exists(directory / "out"));
    for (const char* number : {"0", "-1"}) {
        EXPECT_EQ(run("render drawing.dwf out --page " + std::string(number)),
                  "2\ndwfhost: --page needs a number from 1; see dwfhost --help\n");
    }
}

TEST_F(Dwfhost, TakesANameThatStartsWithADashAfterTwoDashes) {
    setInput(onPaper("L 0,0 1000,500"));
    EXPECT_EQ(run("render drawing.dwf -out.png"),
              "2\ndwfhost: render has no option -out.png; see dwfhost --help\n");
    EXPECT_EQ(run("render drawing.dwf -- -out.png"), "0\n");
    EXPECT_THAT(asText(directory.read("-out.png")), testing::StartsWith("\x89PNG"));
}

/// Mounts a file system with no room over `folder`, in a mount namespace of this process's own.
std::optional<std::string> mountAFullFileSystem(const fs::path& folder) {
    if (auto refused = keepMountsApart()) return refused;
    // Where only /proc could be kept apart, a mount elsewhere would be seen outside.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return refusal("cannot keep the mounts of / apart");
    }
    if (mount("none", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") != 0) {
        return refusal("cannot mount a small file system");
    }
    std::ofstream(folder / "out") << "before";  // It takes the one block there is.
    return std::nullopt;
}

TEST_F(Dwfhost, SaysThatAFileSystemIsFullAndLeavesTheOutputAlone) {
    setInput(onPaper("L 0,0 1000,500"));
    const fs::path full = directory / "full";
    fs::create_directory(full);
    const auto unavailable = inAChild(
        [&] { return mountAFullFileSystem(full); },
        [&] {
            for (const char* command :
                 {"render drawing.dwf full/out", "save drawing.dwf full/out"}) {
                EXPECT_EQ(
                    run(command),
                    "1\ndwfhost: full/out: cannot be written: No space left on device (code -5)\n");
                EXPECT_EQ(asText(readFile(full / "out")), "before");
                EXPECT_EQ(std::distance(fs::directory_iterator(full), {}), 1);
            }
        });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// A temporary directory without room keeps the copy of a package from being made, which the
// module's result does not tell from a package that is unusable: both are named.
TEST_F(Dwfhost, NamesBothCausesWhereTheTemporaryDirectoryHasNoRoom) {
    setInput("(DWF V06.00)PK");
    const fs::path full = directory / "full";
    const fs::path noFiles = directory / "no files";
    fs::create_directory(full);
    fs::create_directory(noFiles);
    const auto unavailable = inAChild(
        [&]() -> std::optional<std::string> {
            if (auto refused = mountAFullFileSystem(full)) return refused;
            // Its root is the one file that it may hold.
            if (mount("none", noFiles.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                      "size=4k,nr_inodes=1") != 0) {
                return refusal("cannot mount a small file system");
            }
            return std::nullopt;
        },
        [&] {
            for (const fs::path& temporary : {full, noFiles}) {
                EXPECT_EQ(run("info drawing.dwf", "TMPDIR='" + temporary.string() + "'"),
                          "1\ndwfhost: drawing.dwf: is not a DWF package, or its content is "
                          "unusable, or its temporary copy in " +
                              temporary.string() + "/ cannot be made (code -9)\n");
            }
        });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// Where the output is a mount point, the system lets no other file take its name.
TEST_F(Dwfhost, SaysThatItsCopyCannotTakeTheOutputsPlaceAndLeavesNoDraft) {
    setInput(onPaper("L 0,0 1000,500"));
    const fs::path out = directory.write("out", "before");
    const auto unavailable = withAMountPointAt(out, [&] {
        for (const char* command : {"render drawing.dwf out", "save drawing.dwf out"}) {
            SCOPED_TRACE(command);
            const auto refused = [&] {
                EXPECT_EQ(run(command),
                          "1\ndwfhost: out: cannot be written: its new copy cannot take its place: "
                          "Device or resource busy (code -5)\n");
                EXPECT_EQ(asText(directory.read("out")), "before");
                EXPECT_THAT(namesIn(directory.path()),
                            testing::Each(testing::Not(testing::StartsWith(".dwfhost-"))));
            };
            refused();
            // Where the draft has a name until it is moved.
            EXPECT_EQ(withoutNamelessFiles(refused), std::nullopt);
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST_F(Dwfhost, SaysWhereItLooksForAMissingModule) {
    setInput(onPaper("L 0,0 1000,500"));
    fs::create_directory(directory / "alone");
    fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / "alone/dwfhost");
    const std::string says = "dwfhost: " + (directory / "alone/libdwffilter.so").string() +
                             ": cannot be opened: No such file or directory: dwfhost loads its "
                             "module from its own folder, or from ../lib beside it where it is "
                             "installed (code -14)\n";
    const auto runAlone = [&] {
        directory.run("alone/dwfhost info drawing.dwf 2>error; echo $? >status");
        return asText(bytes({directory.read("status"), directory.read("error")}));
    };
    EXPECT_EQ(runAlone(), "1\n" + says);
    // The sanitizers, where they are built in, add words of their own without /proc.
    const auto unavailable = withoutProc([&] {
        EXPECT_THAT(runAlone(), testing::AllOf(testing::StartsWith("1\n"), HasSubstr(says)));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// The kernels' operations come from the module too, through the libraries that it needs.
TEST_F(Dwfhost, NamesAnOperationThatTheModuleDoesNotGive) {
    setInput(onPaper("L 0,0 1000,500"));
    for (const char* missing : {"fltFreeData", "rkOpenFile", "vkGetObjectLink"}) {
        std::vector<std::string> given = kHostOperations;
        std::erase(given, missing);
        const fs::path planted = directory / missing / "libdwffilter.so";
        ASSERT_TRUE(plantLibrary(directory, planted, C_COMPILER, given));
        fs::copy_file(BUILD_DIRECTORY "/dwfhost", directory / missing / "dwfhost");
        directory.run(std::string(missing) + "/dwfhost info drawing.dwf 2>error; echo $? >status");
        EXPECT_EQ(asText(bytes({directory.read("status"), directory.read("error")})),
                  "1\ndwfhost: " + planted.string() +
                      ": cannot be opened: undefined symbol: " + missing + " (code -14)\n");
    }
}

}  // namespace
