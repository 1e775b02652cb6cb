#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

#include <gmock/gmock.h>

#include "dwfhost/arguments.h"
#include "dwfhost/failure.h"
#include "dwfhost/interruption.h"
#include "dwfhost/listing.h"
#include "dwfhost/output_file.h"
#include "dwfhost/text.h"
#include "output_writing.h"
#include "platform/finally.h"
#include "support/child_process.h"
#include "support/drawing.h"
#include "support/file_settings.h"
#include "support/jpeg.h"
#include "support/linked_kernels.h"
#include "support/mount_point.h"
#include "support/open_files.h"
#include "support/scratch_directory.h"
#include "support/swap_at_a_call.h"
#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;
using namespace support;
using Words = std::vector<std::string_view>;
using testing::HasSubstr;

TEST(Arguments, OptionsMayStandAnywhereAfterTheCommand) {
    const Arguments arguments =
        parseArguments(Words{"render", "--size", "30x20", "in", "--page", "2", "out"});
    EXPECT_EQ(arguments.command, Command::Render);
    EXPECT_EQ(arguments.input, "in");
    EXPECT_EQ(arguments.output, "out");
    EXPECT_EQ(std::tuple(arguments.width, arguments.height, arguments.page), std::tuple(30, 20, 2));
}

TEST(Arguments, TwoDashesEndTheOptions) {
    const struct {
        Words words;
        const char* input;
        const char* output;
        std::int32_t page;
    } cases[] = {
        {{"render", "in", "--", "-out.png"}, "in", "-out.png", 1},
        {{"info", "--page", "2", "--", "--help"}, "--help", "", 2},
        {{"save", "--", "--page", "--outlines"}, "--page", "--outlines", 1},
        {{"save", "--", "in", "--"}, "in", "--", 1},
    };
    for (const auto& [words, input, output, page] : cases) {
        const Arguments arguments = parseArguments(words);
        EXPECT_EQ(std::tuple(arguments.input, arguments.output, arguments.page, arguments.outlines),
                  std::tuple(input, output, page, false))
            << testing::PrintToString(words);
    }
    EXPECT_EQ(parseArguments(Words{"info", "in", "--help", "--"}).command, Command::Help);
}

TEST(Arguments, BadUsageIsRefused) {
    const Words cases[] = {
        {},
        {"show", "in"},
        {"info"},
        {"list", "in", "out"},
        {"save", "in"},
        {"info", "in", "--page"},
        {"info", "in", "--page", "1st"},
        {"info", "in", "--page", "0"},
        {"list", "in", "--page", "-1"},
        {"info", "--", "in", "--page", "2"},
        {"info", "in", "--size", "1x1"},
        {"render", "in", "out", "--outlines"},
        {"render", "in", "out", "--size", "640"},
        {"render", "in", "out", "--size", "0x480"},
    };
    for (const Words& words : cases) {
        EXPECT_THROW(parseArguments(words), BadUsage) << testing::PrintToString(words);
    }
}

TEST(Listing, PrintsALineForEachObject) {
    Drawing drawing(u"Türen");
    vkSetBackground(&drawing, 0x030201);
    drawing.add(ObjectKind::Polyline, {at(1.0 / 3, -0.0), at(2e10, 5)},
                pen(kRed, 1, PenStyle::Dot));
    drawing.addArc(at(1, 2), 3, 300, 120);
    drawing.rotate(drawing.addEllipse(at(0, 0), 4, 2), 30, at(0, 0));
    drawing.addImage(at(0, 1), at(2, 3), fourColorJpeg());
    const ObjectHandle text = drawing.addText(at(0, 0), u"a\tb\n\xD800", 2.5);
    const LinkRecord link = {0, u"https://example.org/", 0};
    vkSetObjectLink(&drawing, &text, &link);

    testing::internal::CaptureStdout();
    EXPECT_EQ(printListing(linkedKernels(), drawing, stdout), HostResult::Success);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "background\t#010203\n"
              "Türen\tpolyline\t#FF0000\t0.333333333,0 2e+10,5\tstyle=2\n"
              "Türen\tarc\t#000000\t1,2\tradius=3\tstart=300\tsweep=120\tstyle=0\n"
              "Türen\tellipse\t#000000\t0,0\tmajor=4\tminor=2\trotation=30\tstyle=0\n"
              "Türen\timage\t#000000\t0,1 2,3\n"
              "Türen\ttext\t#000000\t0,0\trotation=0\tstyle=0\theight=2.5"
              "\tlink=https://example.org/\ttext=a\\tb\\n\uFFFD\n");
}

// A field is one line of printable characters, in which what was escaped stays apart from what
// looked so before, whether it came as UTF-16 or as UTF-8, well-formed or not.
TEST(OneField, EscapesWhatCouldBreakALineOrATerminal) {
    const struct {
        std::u16string_view wide;
        std::string_view utf8;
        std::string_view field;
    } cases[] = {
        {u"a\\nb", "a\\nb", "a\\\\nb"},
        {u"a\tb\nc\rd", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::u16string_view(u"\x1B[1m\x7F\x85\x00", 7),
         std::string_view("\x1B[1m\x7F\xC2\x85\x00", 8), "\uFFFD[1m\uFFFD\uFFFD\uFFFD"},
        {u"T\u00FCr \U0001F6AA", "T\xC3\xBCr \xF0\x9F\x9A\xAA", "T\u00FCr \U0001F6AA"},
        {u"\xD800.", "\xED\xA0\x80.", "\uFFFD."},
        {u"\uFFFD\uFFFD/", "\xFF\xC3/", "\uFFFD\uFFFD/"},
        // What would end the line, or show what follows it right to left.
        {u"a\u2028b\u2029\u202Egnp.exe\u2066\u200F",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9\xE2\x80\xAEgnp.exe\xE2\x81\xA6\xE2\x80\x8F",
         "a\uFFFDb\uFFFD\uFFFDgnp.exe\uFFFD\uFFFD"},
        {u"\u061C\u200E\u202A\u2069", "\xD8\x9C\xE2\x80\x8E\xE2\x80\xAA\xE2\x81\xA9",
         "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {u"\u200B\u202F", "\xE2\x80\x8B\xE2\x80\xAF", "\u200B\u202F"},
    };
    for (const auto& [wide, utf8, field] : cases) {
        EXPECT_EQ(oneField(wide), field) << field;
        EXPECT_EQ(oneField(utf8), field) << field;
    }
}

/// A FIFO under `name` whose ends the test holds, so that reading what has not come gives EAGAIN.
struct HeldFifo {
    explicit HeldFifo(const fs::path& name)
        : made(mkfifo(name.c_str(), 0600)),
          reader(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          writer(open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) {}

    /// All that the pipe holds.
    std::string read() const {
        std::array<char, 64> bytes{};
        const ssize_t count = ::read(reader.get(), bytes.data(), bytes.size());
        return count < 0 ? systemWords(errno)
                         : std::string(bytes.data(), static_cast<std::size_t>(count));
    }

    int made;
    Descriptor reader;
    Descriptor writer;
};

// Telling whether a file that failed is a package reads it again, which a pipe whose writer has
// gone must not hold up.
TEST(Failure, APipeIsNotWaitedOnToTellWhetherItHoldsAPackage) {
    const ScratchDirectory folder;
    const fs::path pipe = folder / "drawing.dwf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    constexpr unsigned kPatience = 60;  // Seconds, after which the child is killed.
    const auto unavailable = inAChild(
        [] {
            alarm(kPatience);
            return std::optional<std::string>();
        },
        [&] {
            try {
                checkInput(HostResult::NotDwf, pipe);
                ADD_FAILURE() << "no failure";
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.message(),
                            testing::EndsWith(": is a pipe, which cannot be read from its start "
                                              "twice, as a drawing must be (code -9)"));
            }
        });
    EXPECT_EQ(unavailable, std::nullopt);
}

/// What `checkInput` says of `input` after the module gave `result`.
std::string saidOf(HostResult result, const fs::path& input) {
    try {
        checkInput(result, input);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return "no failure";
}

// A draft in memory lies on a file system without a size, which is never full, and a device is
// written directly only where it can go back to what was written.
TEST(Failure, BlamesNothingButTheModuleForASaveIntoMemoryOrADevice) {
    const ScratchDirectory folder;
    const HeldFifo fifo(folder / "fifo");
    ASSERT_EQ(fifo.made, 0);
    const Descriptor memory(memfd_create("draft", MFD_CLOEXEC));
    ASSERT_TRUE(memory);
    for (const int descriptor : {memory.get(), fifo.writer.get()}) {
        try {
            checkSaved(HostResult::WriteFailed, "out", descriptor);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(), "out: cannot be written (code -5)");
        }
    }
}

TEST(Failure, SaysWhatThisUserMayNotReadOrSearch) {
    const ScratchDirectory folder;
    fs::permissions(folder.path(), fs::perms(0755));
    fs::permissions(folder.write("unreadable", "(DWF V06.00)PK"), fs::perms::none);
    fs::permissions(folder.write("package", "(DWF V06.00)PK"), fs::perms(0644));
    const fs::path shut = folder / "shut";
    fs::create_directories(shut / "inner");
    fs::permissions(shut, fs::perms::none);
    const platform::Finally reopened([&] {
        std::error_code ignored;
        fs::permissions(shut, fs::perms::owner_all, ignored);
    });
    const auto unavailable = asAUserWhomModesConcern(folder.path(), [&] {
        EXPECT_EQ(
            saidOf(HostResult::CannotOpen, folder / "unreadable"),
            (folder / "unreadable").string() + ": cannot be opened: Permission denied (code -14)");
        EXPECT_EQ(saidOf(HostResult::CannotOpen, shut / "inner/drawing.dwf"),
                  (shut / "inner/drawing.dwf").string() + ": cannot be opened: the folder " +
                      shut.string() + " may not be searched by this user (code -14)");
        ASSERT_EQ(setenv("TMPDIR", shut.c_str(), 1), 0);
        EXPECT_EQ(saidOf(HostResult::NotDwf, folder / "package"),
                  (folder / "package").string() +
                      ": its temporary copy cannot be made: the temporary directory " +
                      shut.string() +
                      "/ is closed to this user: it, or a folder on the way to it, may not be "
                      "searched (code -9)");
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

class OutputFileIn : public InEachSetting {};

INSTANTIATE_TEST_SUITE_P(, OutputFileIn, testing::ValuesIn(kSettings), nameOfSetting);

TEST_P(OutputFileIn, ReplacesWhatALinkPointsToOnlyWhenCommitted) {
    run([] {
        const mode_t former = umask(022);
        const platform::Finally restored([&] { umask(former); });
        const ScratchDirectory folder;
        fs::create_symlink("file", folder / "link");
        for (const Writer writer : kWriters) {
            SCOPED_TRACE(nameOf(writer));
            // The copy is this user's, so the right to run it as the file's owner is not passed on.
            fs::permissions(folder.write("file", "old"), fs::perms(06640));
            for (const bool committed : {false, true}) {
                {
                    OutputFile output(folder / "link", writer);
                    writeAsItsWriter(output, writer, "new");
                    if (committed) output.commit();
                }
                EXPECT_EQ(asText(folder.read("file")), committed ? "new" : "old");
                EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"file", "link"}));
            }
            EXPECT_EQ(modeOf(folder / "file"), 0640U);
            {
                OutputFile output(folder / "new", writer);
                writeAsItsWriter(output, writer, "made");
                output.commit();
            }
            EXPECT_EQ(asText(folder.read("new")), "made");
            EXPECT_EQ(modeOf(folder / "new"), 0644U);
            EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"file", "link", "new"}));
            fs::remove(folder / "new");
        }
    });
}

// Where the output is a mount point, the system lets no other file take its name.
TEST_P(OutputFileIn, LeavesTheOutputAndNoDraftWhereItsCopyCannotTakeItsPlace) {
    const ScratchDirectory folder;
    const fs::path out = folder.write("out", "old");
    if (const auto unavailable = withAMountPointAt(out, [] {})) GTEST_SKIP() << *unavailable;
    const auto refused = [&] {
        for (const Writer writer : kWriters) {
            SCOPED_TRACE(nameOf(writer));
            {
                OutputFile output(out, writer);
                writeAsItsWriter(output, writer, "new");
                EXPECT_EQ(commitRefusalOf(output),
                          out.string() +
                              ": cannot be written: its new copy cannot take its place: "
                              "Device or resource busy (code -5)");
            }
            EXPECT_EQ(textOf(out), "old");
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out"});
        }
    };
    run([&] { EXPECT_EQ(withAMountPointAt(out, refused), std::nullopt); });
}

// A signal that comes as the draft is made waits until the draft is known to the handler, which
// then removes it: a draft was made, since the folder changed, but only the output is left.
TEST_P(OutputFileIn, ASignalAsTheDraftIsMadeRemovesIt) {
    if (!GetParam().namesTheDraft()) GTEST_SKIP() << "the draft has no name here";
    const SystemCall makingTheDraft = {SYS_openat, 2, O_CREAT | O_EXCL};
    if (const auto unavailable = withASwapAtTheFirst(
            makingTheDraft, [] {}, [] {})) {
        GTEST_SKIP() << *unavailable;
    }
    run([&] {
        const ScratchDirectory folder;
        folder.write("out", "old");
        const struct timespec longAgo[] = {{1, 0}, {1, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.path().c_str(), longAgo, 0), 0);
        // Known once `fork` returns, which may be after the process waits in the open.
        std::atomic<pid_t> making = 0;
        const auto interrupt = [&] {
            pid_t pid = 0;
            while ((pid = making) == 0) std::this_thread::yield();
            if (pid > 0) kill(pid, SIGTERM);
        };
        const auto made = withASwapAtTheFirst(makingTheDraft, interrupt, [&] {
            const pid_t child = startProcess({}, [&](char**) {
                interruption::catchSignals();
                // A failure ends it, as the signal did not.
                try {
                    const OutputFile output(folder / "out", Writer::ThisProcess);
                } catch (...) {
                }
            });
            making = child;
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        });
        EXPECT_EQ(made, std::nullopt);
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out"});
        EXPECT_EQ(textOf(folder / "out"), "old");
        struct stat status {};
        ASSERT_EQ(stat(folder.path().c_str(), &status), 0);
        EXPECT_NE(status.st_mtim.tv_sec, 1) << "no draft was made";
    });
}

/// What another user may change while root writes an output in their folder.
enum class Swap {
    Draft,          ///< The draft's name becomes a link to a file of root's.
    DraftToItself,  ///< The draft takes another name, and its own becomes a link to it.
    Folder,         ///< The folder becomes a link to a folder of root's.
};

std::string nameOf(Swap swap) {
    switch (swap) {
        case Swap::Draft: return "the draft";
        case Swap::DraftToItself: return "the draft, for a link to itself";
        case Swap::Folder: return "the folder";
    }
    return {};
}

enum class Moment { BeforeWriting, BeforeCommit };

constexpr std::string_view kRoots = "root's own";
constexpr std::string_view kWhole = "the output, whole";

/// A folder of nobody's on the way to another of nobody's, where the output goes, and what root
/// alone may reach: a file, and a folder that holds an `out` of its own.
class Scene {
public:
    Scene() {
        fs::permissions(root_.write("victim", kRoots), fs::perms(0600));
        fs::permissions(root_.write("victims/out", kRoots), fs::perms(0600));
        fs::permissions(root_ / "victims", fs::perms(0700));
        fs::create_directories(folder());
        for (const fs::path& owned : {root_ / "nobody", folder()}) {
            fs::permissions(owned, fs::perms(0755));
            if (chown(owned.c_str(), kNobody, kNobody) != 0)
                throw std::system_error(errno, std::generic_category());
        }
    }

    fs::path folder() const { return root_ / "nobody/folder"; }
    fs::path moved() const { return root_ / "nobody/moved"; }

    /// Where the output was written: the folder that was opened, wherever it is now.
    fs::path written() const { return swapped_ == Swap::Folder ? moved() : folder(); }

    /// Makes the swap, as nobody may; false where the draft has no name to take.
    bool swap(Swap swap) {
        swapped_ = swap;
        if (swap == Swap::Folder) {
            fs::rename(folder(), moved());
            fs::create_directory_symlink(root_ / "victims", folder());
            return true;
        }
        for (const auto& entry : fs::directory_iterator(folder())) {
            draft_ = entry.path();
            fs::rename(draft_, folder() / "taken");
            fs::create_symlink(swap == Swap::Draft ? root_ / "victim" : "taken", draft_);
            return true;
        }
        return false;
    }

    /// Whether the link that took the draft's name is still there.
    bool keepsTheLink() const { return fs::is_symlink(draft_); }

    void expectRootsFilesAsTheyWere() const {
        for (const fs::path& file : {root_ / "victim", root_ / "victims/out"}) {
            EXPECT_EQ(textOf(file), kRoots) << file;
            EXPECT_EQ(modeOf(file), 0600U) << file;
        }
        EXPECT_EQ(namesIn(root_ / "victims"), std::vector<std::string>{"out"});
    }

private:
    ScratchDirectory root_;
    std::optional<Swap> swapped_;
    fs::path draft_;
};

// Root writes into a folder of another user's, who swaps what it can at the moment that matters.
TEST_P(OutputFileIn, NoOtherUserTurnsItToAnotherFile) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    const Setting setting = GetParam();
    run([&] {
        for (const Writer writer : kWriters) {
            for (const Swap swap : {Swap::Draft, Swap::DraftToItself, Swap::Folder}) {
                for (const Moment moment : {Moment::BeforeWriting, Moment::BeforeCommit}) {
                    SCOPED_TRACE(
                        nameOf(writer) + ", " + nameOf(swap) +
                        (moment == Moment::BeforeWriting ? " before writing" : " before commit"));
                    Scene scene;
                    if (writer == Writer::ByName && !setting.proc) {
                        // Were a draft made and removed, the folder would have changed since.
                        const struct timespec long_ago[] = {{1, 0}, {1, 0}};
                        ASSERT_EQ(utimensat(AT_FDCWD, scene.folder().c_str(), long_ago, 0), 0);
                        try {
                            OutputFile refused(scene.folder() / "out", writer);
                            ADD_FAILURE() << "not refused";
                        } catch (const Failure& failure) {
                            EXPECT_THAT(failure.reason, HasSubstr("without /proc"));
                        }
                        EXPECT_TRUE(fs::is_empty(scene.folder()));
                        struct stat status {};
                        ASSERT_EQ(stat(scene.folder().c_str(), &status), 0);
                        EXPECT_EQ(status.st_mtim.tv_sec, 1) << "something was made there";
                        continue;
                    }
                    const std::vector<int> before = openDescriptors();
                    std::optional<OutputFile> output(std::in_place, scene.folder() / "out", writer);
                    EXPECT_EQ(inheritedSince(before), std::vector<int>());
                    bool tookTheDraft = false;
                    const auto swapAt = [&](Moment now) {
                        if (now != moment) return;
                        const bool swapped = scene.swap(swap);
                        if (swap != Swap::Folder) {
                            EXPECT_EQ(swapped, setting.namesTheDraft());
                            tookTheDraft = swapped;
                        }
                    };
                    swapAt(Moment::BeforeWriting);
                    writeAsItsWriter(*output, writer, kWhole);
                    swapAt(Moment::BeforeCommit);
                    if (tookTheDraft) {
                        EXPECT_THAT(commitRefusalOf(*output),
                                    HasSubstr("another file has taken the name of its draft"));
                    } else {
                        EXPECT_NO_THROW(output->commit());
                    }
                    output.reset();
                    scene.expectRootsFilesAsTheyWere();
                    if (tookTheDraft) {
                        EXPECT_TRUE(scene.keepsTheLink());
                        continue;
                    }
                    EXPECT_EQ(textOf(scene.written() / "out"), kWhole);
                    EXPECT_EQ(namesIn(scene.written()), std::vector<std::string>{"out"});
                }
            }
        }
    });
}

// A link that another user made could lead to any file of root's, also in a folder with the
// sticky bit; one of this user's is followed, also to where nothing stands yet.
TEST(OutputFile, FollowsALinkOnlyWhereThisUserOrRootMadeIt) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    constexpr std::string_view kAnotherUsers = "is a link that another user made";
    const ScratchDirectory root;
    fs::permissions(root.write("victim", kRoots), fs::perms(0600));
    const struct {
        const char* folder;
        fs::perms permissions;
        uid_t owner;
    } folders[] = {{"shared", fs::perms(0777), 0},
                   {"sticky", fs::perms(01777), 0},
                   {"nobody's", fs::perms(0755), kNobody}};
    for (const auto& [name, permissions, owner] : folders) {
        const fs::path folder = root / name;
        fs::create_directory(folder);
        fs::create_symlink(root / "victim", folder / "out");
        ASSERT_EQ(lchown((folder / "out").c_str(), kNobody, kNobody), 0);
        fs::permissions(folder, permissions);
        ASSERT_EQ(chown(folder.c_str(), owner, owner), 0);
        for (const Writer writer : kWriters) {
            EXPECT_THAT(refusalOf(folder / "out", writer), HasSubstr(kAnotherUsers)) << name;
        }
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"out"}) << name;
    }
    EXPECT_EQ(textOf(root / "victim"), kRoots);
    EXPECT_EQ(modeOf(root / "victim"), 0600U);

    fs::create_symlink("made", root / "sticky/own");
    fs::create_symlink("missing/made", root / "sticky/astray");
    for (const Writer writer : kWriters) {
        {
            OutputFile output(root / "sticky/own", writer);
            writeAsItsWriter(output, writer, "made");
            output.commit();
        }
        EXPECT_EQ(textOf(root / "sticky/made"), "made");
        fs::remove(root / "sticky/made");
        EXPECT_THROW(OutputFile(root / "sticky/astray", writer), Failure);
    }
    EXPECT_EQ(namesIn(root / "sticky"), (std::vector<std::string>{"astray", "out", "own"}));
}

// Between looking at the link and reading where it leads, another user may put a link of theirs
// under its name, in a folder without the sticky bit.
TEST(OutputFile, FollowsTheVeryLinkWhoseOwnerItLookedAt) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    const ScratchDirectory root;
    fs::permissions(root.write("victim", kRoots), fs::perms(0600));
    root.write("harmless", "");
    const fs::path shared = root / "shared";
    fs::create_directory(shared);
    fs::create_symlink(root / "harmless", shared / "out");
    fs::create_symlink(root / "victim", shared / "theirs");
    ASSERT_EQ(lchown((shared / "theirs").c_str(), kNobody, kNobody), 0);
    fs::permissions(shared, fs::perms(0777));
    const auto exchange = [&] {
        ASSERT_EQ(renameat2(AT_FDCWD, (shared / "out").c_str(), AT_FDCWD,
                            (shared / "theirs").c_str(), RENAME_EXCHANGE),
                  0);
    };
    for (const Writer writer : kWriters) {
        const auto unavailable = withASwapAtTheFirst(SYS_readlinkat, exchange, [&] {
            OutputFile output(shared / "out", writer);
            writeAsItsWriter(output, writer, "written");
            output.commit();
        });
        if (unavailable) GTEST_SKIP() << *unavailable;
        EXPECT_EQ(textOf(root / "victim"), kRoots) << nameOf(writer);
        EXPECT_EQ(modeOf(root / "victim"), 0600U);
        EXPECT_EQ(textOf(root / "harmless"), "written");
        exchange();
    }
}

// Between looking at a FIFO and opening it, another user may put a link in its place, which could
// lead to any device: the very name that was looked at is opened, and no link is followed.
TEST(OutputFile, OpensNoLinkPutInTheDevicesPlaceAsItIsOpened) {
    const ScratchDirectory devices;
    int readers[2];
    for (int fifo = 0; const char* name : {"out", "victim"}) {
        ASSERT_EQ(mkfifo((devices / name).c_str(), 0600), 0);
        readers[fifo] = open((devices / name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(readers[fifo++], 0);
    }
    const platform::Finally closed([&] {
        for (const int reader : readers) close(reader);
    });
    fs::create_symlink("victim", devices / "link");
    const auto exchange = [&] {
        ASSERT_EQ(renameat2(AT_FDCWD, (devices / "out").c_str(), AT_FDCWD,
                            (devices / "link").c_str(), RENAME_EXCHANGE),
                  0);
    };
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        const auto unavailable =
            withASwapAtTheFirst({SYS_openat, 2, O_WRONLY | O_NOCTTY}, exchange, [&] {
                try {
                    OutputFile output(devices / "out", writer);
                    writeAsItsWriter(output, writer, "gone");
                    output.commit();
                    ADD_FAILURE() << "opened";
                } catch (const Failure& failure) {
                    EXPECT_EQ(failure.message(), (devices / "out").string() +
                                                     ": cannot be opened: it changed while it was "
                                                     "opened (code -14)");
                }
            });
        if (unavailable) GTEST_SKIP() << *unavailable;
        for (const int reader : readers) {
            std::array<char, 16> piped{};
            EXPECT_LE(read(reader, piped.data(), piped.size()), 0) << "written";
        }
        EXPECT_TRUE(fs::is_symlink(devices / "out"));
        EXPECT_TRUE(fs::is_fifo(devices / "victim"));
        exchange();
    }
}

// A file is replaced by a second name of a draft without a name, which another user may exchange
// for a file of theirs before the move.
TEST(OutputFile, ReplacesNothingWhereTheSecondNameOfTheDraftIsTaken) {
    if (!procIsMounted()) GTEST_SKIP() << "/proc is not mounted";
    if (!makesNamelessFiles(fs::temp_directory_path())) {
        GTEST_SKIP() << "the file system of the temporary directory makes no file without a name";
    }
    const ScratchDirectory folder;
    const fs::path out = folder.write("out", "old");
    folder.write("theirs", "theirs");
    OutputFile output(out, Writer::ThisProcess);
    writeAsItsWriter(output, Writer::ThisProcess, "new");
    const auto secondName = [&] {
        for (const std::string& name : namesIn(folder.path())) {
            if (name.starts_with(".dwfhost-")) return name;
        }
        return std::string();
    };
    const auto exchange = [&] {
        const std::string second = secondName();
        ASSERT_FALSE(second.empty());
        ASSERT_EQ(renameat2(AT_FDCWD, (folder / second).c_str(), AT_FDCWD,
                            (folder / "theirs").c_str(), RENAME_EXCHANGE),
                  0);
    };
    // The look at the second name, once it is made, before the move.
    const auto unavailable =
        withASwapAtTheFirst({SYS_newfstatat, 3, AT_SYMLINK_NOFOLLOW}, exchange, [&] {
            EXPECT_EQ(commitRefusalOf(output),
                      out.string() +
                          ": cannot be written: its new copy cannot take its place: another "
                          "file has taken the name of its draft (code -5)");
        });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(textOf(out), "old");
    const std::string second = secondName();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(textOf(folder / second), "theirs");
    EXPECT_EQ(textOf(folder / "theirs"), "new");
}

constexpr unsigned kNull = 3;  ///< Among the memory devices: what is written goes nowhere.
constexpr unsigned kFull = 7;  ///< Every write fails, as on a full disk.

/// Makes `name` a memory device of the test's own, such as `kNull`, where this user may make one,
/// which root alone may, so that a fault in what writes it harms no device of the system's. Why one
/// that may be made cannot be used, or nothing.
std::optional<std::string> makeMemoryDevice(const fs::path& name, unsigned kind) {
    constexpr unsigned kMemoryDevices = 1;
    if (mknod(name.c_str(), S_IFCHR | 0600, makedev(kMemoryDevices, kind)) != 0) {
        return errno == EPERM ? std::nullopt : std::optional(refusal("cannot make a device"));
    }
    const int device = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (device < 0) {
        return refusal(
            "cannot open a device where the tests' files lie, as where they are "
            "mounted without devices");
    }
    close(device);
    return std::nullopt;
}

// What it cannot harm: a FIFO whose reader the test holds, and a null device of its own.
TEST(OutputFile, WritesADeviceDirectlyAndRefusesWhatIsNoFile) {
    const ScratchDirectory devices;
    const fs::path fifo = devices / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const platform::Finally closed([&] { close(reader); });
    const fs::path null = devices / "null";
    const auto unusable = makeMemoryDevice(null, kNull);
    const bool device = !unusable && fs::exists(null);
    std::vector<std::string> names = {"fifo"};
    if (device) names.push_back("null");
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        // Without /proc, a writer by name, which goes back in what it writes, is refused both.
        const bool refused = writer == Writer::ByName && !procIsMounted();
        for (const std::string& name : names) {
            if (refused) {
                EXPECT_THAT(refusalOf(devices / name, writer),
                            HasSubstr("cannot, and without /proc it cannot be written in memory"));
                continue;
            }
            OutputFile output(devices / name, writer);
            writeAsItsWriter(output, writer, "gone");
            output.commit();
        }
        std::array<char, 16> piped{};
        if (refused) {
            EXPECT_LE(read(reader, piped.data(), piped.size()), 0);
        } else {
            EXPECT_EQ(read(reader, piped.data(), piped.size()), 4);
            EXPECT_EQ(std::string_view(piped.data()), "gone");
        }
        EXPECT_EQ(namesIn(devices.path()), names);
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_EQ(modeOf(fifo), 0600U);
        if (device) {
            EXPECT_TRUE(fs::is_character_file(null));
            EXPECT_EQ(modeOf(null), 0600U);
        }

        const ScratchDirectory folder;
        EXPECT_THROW(OutputFile(folder.path(), writer), Failure);
        EXPECT_THROW(OutputFile(folder / "missing/file", writer), Failure);
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
    if (unusable) GTEST_SKIP() << "no device was written: " << *unusable;
}

/// Writes by name what the module writes as it saves: the start, and then, going back, its header.
void writeAsASave(const OutputFile& output) {
    const int file = open(output.name().c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(file, 0) << output.name();
    EXPECT_EQ(write(file, "(W2D V06.01)body", 16), 16);
    EXPECT_EQ(pwrite(file, "DWF V00.55", 10, 1), 10);
    close(file);
}

// The module goes back to finish what it saves, which a pipe cannot: the pipe gets the finished
// file at commit, or nothing.
TEST(OutputFile, GivesAPipeWhatAWriterByNameWroteWholeAtCommitOrNothing) {
    if (!procIsMounted()) GTEST_SKIP() << "a draft in memory is named through /proc, not mounted";
    const ScratchDirectory folder;
    const HeldFifo fifo(folder / "fifo");
    ASSERT_EQ(fifo.made, 0);
    const std::string nothing = systemWords(EAGAIN);
    for (const bool committed : {false, true}) {
        const std::vector<int> before = openDescriptors();
        OutputFile output(folder / "fifo", Writer::ByName);
        // The pipe, and the draft in memory that the writer opens by its name.
        EXPECT_EQ(inheritedSince(before), std::vector<int>());
        EXPECT_THAT(output.name(), testing::StartsWith("/proc/"));
        writeAsASave(output);
        EXPECT_EQ(fifo.read(), nothing);
        if (committed) output.commit();
    }
    EXPECT_EQ(fifo.read(), "(DWF V00.55)body");
    EXPECT_EQ(fifo.read(), nothing);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"fifo"});

    // Through /proc, a file that one read of the draft does not take whole.
    const std::string large(200'000, 'x');
    const Descriptor file(open(folder.write("file", "").c_str(), O_WRONLY | O_CLOEXEC));
    {
        OutputFile output("/proc/self/fd/" + std::to_string(file.get()), Writer::ByName);
        writeAsItsWriter(output, Writer::ByName, large);
        output.commit();
    }
    EXPECT_EQ(textOf(folder / "file"), large);

    const auto unusable = makeMemoryDevice(folder / "full", kFull);
    if (unusable) GTEST_SKIP() << "no device was written: " << *unusable;
    if (!fs::exists(folder / "full")) return;
    OutputFile full(folder / "full", Writer::ByName);
    writeAsASave(full);
    EXPECT_EQ(commitRefusalOf(full), (folder / "full").string() +
                                         ": cannot be written: No space left on device (code -5)");
}

// Without /proc no draft in memory can be named, so a writer by name is refused what cannot go
// back before anything is written; this process writes it directly, as it renders.
TEST(OutputFile, RefusesAWriterByNameWithoutProcWhatCannotGoBack) {
    const ScratchDirectory folder;
    const HeldFifo fifo(folder / "fifo");
    ASSERT_EQ(fifo.made, 0);
    const auto unusable = makeMemoryDevice(folder / "null", kNull);
    std::vector<std::pair<std::string, std::string>> cases = {{"fifo", "a pipe"}};
    if (!unusable && fs::exists(folder / "null")) cases.emplace_back("null", "this device");
    const auto unavailable = withoutProc([&] {
        for (const auto& [name, what] : cases) {
            EXPECT_EQ(refusalOf(folder / name, Writer::ByName),
                      (folder / name).string() +
                          ": is refused, since a save goes back to what it wrote, which " + what +
                          " cannot, and without /proc it cannot be written in memory first "
                          "(code -14)");
            OutputFile output(folder / name, Writer::ThisProcess);
            writeAsItsWriter(output, Writer::ThisProcess, "direct");
            output.commit();
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(fifo.read(), "direct");
    EXPECT_EQ(namesIn(folder.path()).size(), cases.size());
    if (unusable) GTEST_SKIP() << "no device was written: " << *unusable;
}

// A pipe or a removed file has no name in a folder, but /proc has a link to it, which only the
// system can follow. Without /proc such a link leads nowhere, and is left as it is. What lies
// under /proc and is no link, as the name of this process, is written directly too.
TEST(OutputFile, WritesWhatOnlyTheSystemCanFollowALinkToDirectly) {
    if (!procIsMounted()) GTEST_SKIP() << "/proc is not mounted";
    const ScratchDirectory folder;
    for (const Writer writer : kWriters) {
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        const int removed =
            open(folder.write("removed", "what was there").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(removed, 0);
        fs::remove(folder / "removed");
        const std::pair<const char*, int> descriptors[] = {{"/proc/self/fd/", ends[1]},
                                                           {"/proc/thread-self/fd/", removed}};
        for (const auto& [under, descriptor] : descriptors) {
            OutputFile output(under + std::to_string(descriptor), writer);
            writeAsItsWriter(output, writer, "through");
            output.commit();
        }
        close(ends[1]);
        std::array<char, 16> piped{};
        std::array<char, 16> kept{};
        EXPECT_EQ(read(ends[0], piped.data(), piped.size()), 7) << nameOf(writer);
        EXPECT_EQ(pread(removed, kept.data(), kept.size(), 0), 7) << nameOf(writer);
        EXPECT_EQ(std::string_view(piped.data()), "through");
        EXPECT_EQ(std::string_view(kept.data()), "through");
        close(ends[0]);
        close(removed);
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
    const auto renamed = inAChild([] { return std::optional<std::string>(); },
                                  [] {
                                      for (const Writer writer : kWriters) {
                                          const std::string name =
                                              writer == Writer::ByName ? "by name" : "directly";
                                          OutputFile output("/proc/self/comm", writer);
                                          writeAsItsWriter(output, writer, name);
                                          output.commit();
                                          EXPECT_EQ(textOf("/proc/self/comm"), name + "\n");
                                      }
                                  });
    EXPECT_EQ(renamed, std::nullopt);

    fs::create_symlink("/proc/self/fd/1", folder / "standard output");
    const auto unavailable = withoutProc([&] {
        for (const Writer writer : kWriters) {
            EXPECT_THAT(refusalOf(folder / "standard output", writer),
                        HasSubstr("cannot be opened: the folder /proc/self does not exist"));
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"standard output"});
    EXPECT_TRUE(fs::is_symlink(folder / "standard output"));
}

}  // namespace
}  // namespace dwfhost
