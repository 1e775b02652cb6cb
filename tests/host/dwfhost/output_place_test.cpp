#include "dwfhost/output_place.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "dwfhost/failure.h"
#include "output_writing.h"
#include "platform/finally.h"
#include "support/child_process.h"
#include "support/open_files.h"
#include "support/scratch_directory.h"
#include "support/swap_at_a_call.h"
#include "support/without_proc.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;
using namespace support;
using testing::HasSubstr;

constexpr std::string_view kAnotherUsersLink = "is a link that another user made";
constexpr std::string_view kLinkInTheirFolder =
    "is a link in a folder of another user's, who could have put it there";
constexpr std::string_view kLinkWithASecondName =
    "is a link with a second name that another user could have given it";
constexpr std::string_view kRoots = "root's own";
constexpr std::string_view kWritten = "written";

/// Gives `file`, not what it links to, to the user other than root, where this is root, so that
/// a child of this one that becomes that user owns it; where this is not root, it is theirs
/// already.
void giveToTheUser(const fs::path& file) {
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(file.c_str(), kNobody, kNobody), 0) << file;
    }
}

/// Writes through an output under `name`, whole, and says whether that went to `expected`.
void expectWrittenTo(const fs::path& name, Writer writer, const fs::path& expected) {
    {
        OutputFile output(name, writer);
        writeAsItsWriter(output, writer, kWritten);
        output.commit();
    }
    EXPECT_EQ(textOf(expected), kWritten) << name;
    fs::remove(expected);
}

/// Runs `body` in the working folder `folder`, with /proc or without, in a child of its own;
/// why it cannot, if it cannot.
std::optional<std::string> inFolder(const fs::path& folder, bool proc,
                                    const std::function<void()>& body) {
    const auto there = [&] {
        ASSERT_EQ(chdir(folder.c_str()), 0);
        body();
    };
    if (proc) {
        if (!procIsMounted()) return "/proc is not mounted";
        return inAChild([] { return std::optional<std::string>(); }, there);
    }
    return withoutProc(there);
}

/// Runs `body` without /proc in the working folder `folder`, in a child of its own, where the first
/// `getcwd` waits while `swap` runs: it comes as the walk for a name not from the root ends, once
/// every part is open and before the name of its folder is made. Why it cannot, if it cannot.
std::optional<std::string> withoutProcSwappingAsTheWalkEnds(const fs::path& folder,
                                                            const std::function<void()>& swap,
                                                            const std::function<void()>& body) {
    if (auto unavailable = whyProcCannotBeHidden()) return unavailable;
    return withASwapAtTheFirst(SYS_getcwd, swap,
                               [&] { EXPECT_EQ(inFolder(folder, false, body), std::nullopt); });
}

/// Why a writer by name is refused a name that, when it is handed over, could lead elsewhere: as
/// the leaf could, or the folder's name.
constexpr std::string_view kRenamedWithin = "and another user could rename it";
constexpr std::string_view kRenamedOnTheWay = "rename what lies in its folder or on the way to it";
/// Why a writer by name is refused without /proc where the working folder has no name.
constexpr std::string_view kNoName = "no name leads to its folder from the root";
/// Why a writer by name is refused a pipe without /proc, once its name is found sound.
constexpr std::string_view kCannotGoBack =
    "which a pipe cannot, and without /proc it cannot be written in memory first";

/// As `refusalOf` for a writer by name, which, where it is given a name, writes through it whole.
std::string refusalOfOrWrittenByName(const fs::path& name) {
    try {
        OutputFile output(name, Writer::ByName);
        writeAsItsWriter(output, Writer::ByName, kWritten);
        output.commit();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

// Another user's link anywhere on the way could lead to any folder of root's, whether in the name
// given or in the text of a link that is followed; this user's and root's lead where they point.
// Where the system does not protect hard links, another user may give a second name to any link of
// root's, in a folder of their own, where it then leads to what root's link leads to; a link with a
// second name is followed only where no other user could have made that name.
TEST(OutputPlace, FollowsEveryLinkOnTheWayOnlyWhereThisUserOrRootMadeIt) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    const ScratchDirectory root;
    fs::permissions(root.write("victims/out", kRoots), fs::perms(0600));
    fs::permissions(root / "victims", fs::perms(0700));
    fs::create_directories(root / "folder/inner");
    fs::create_directory_symlink(root / "victims", root / "theirs");
    giveToTheUser(root / "theirs");
    fs::create_directory_symlink("folder/../theirs/", root / "through");
    fs::create_directory_symlink(root / "folder", root / "mine");
    fs::create_directory_symlink("folder/inner", root / "deep");
    fs::create_directory_symlink(root / "victims", root / "roots");
    fs::create_symlink(root / "victims/out", root / "root's victim");
    fs::create_directory(root / "nobody's");
    giveToTheUser(root / "nobody's");
    fs::create_hard_link(root / "roots", root / "nobody's/roots");
    fs::create_hard_link(root / "root's victim", root / "nobody's/out");
    fs::create_directory_symlink("nobody's/roots", root / "through a second name");
    // A second name outlives the first, and in a folder that others may write in, it could be
    // theirs.
    fs::create_symlink(root / "victims/out", root / "gone");
    fs::create_hard_link(root / "gone", root / "nobody's/orphan");
    fs::remove(root / "gone");
    for (const auto& [folder, permissions] : {std::pair{"group", 0775}, {"shared", 01777}}) {
        fs::create_directory(root / folder);
        fs::permissions(root / folder, fs::perms(permissions));
        fs::create_hard_link(root / "roots", root / folder / "roots");
    }
    // A copy made with hard links, in a folder where only root makes names, gives root's own link
    // a second name that is root's too.
    fs::create_directory_symlink(root / "folder", root / "kept");
    fs::create_directory(root / "copy");
    fs::create_hard_link(root / "kept", root / "copy/kept");

    const struct {
        fs::path name;
        const char* leadsTo = nullptr;  ///< In the scratch folder; null where the name is refused.
        std::string_view refusedAs = kAnotherUsersLink;
        bool needsProc = false;
    } cases[] = {
        {"theirs/out"},
        {root / "theirs/out"},
        {"folder/../theirs/out"},
        {"through/out"},
        {root / "through/out"},
        {"nobody's/roots/out", nullptr, kLinkInTheirFolder},
        {"copy/kept/out", "folder/out"},
        {"kept/out", "folder/out"},
        {"through a second name/out", nullptr, kLinkInTheirFolder},
        {root / "nobody's/out", nullptr, kLinkInTheirFolder},
        {root / "nobody's/orphan", nullptr, kLinkInTheirFolder},
        {"group/roots/out", nullptr, kLinkWithASecondName},
        {"shared/roots/out", nullptr, kLinkWithASecondName},
        {"folder/out", "folder/out"},
        {root / "mine/out", "folder/out"},
        {"mine/inner/../out", "folder/out"},
        // As the system takes it, `..` leads above the folder that the link leads to.
        {"deep/../out", "folder/out"},
        {"deep/../../folder/out", "folder/out"},
        // Its link to the working folder is the thread's own.
        {"/proc/thread-self/cwd/out", "out", {}, true},
    };
    // A link refused after another is named, since the name given is not that link's.
    fs::create_symlink("theirs", root / "to theirs");
    EXPECT_EQ(refusalOf(root / "to theirs", Writer::ThisProcess),
              (root / "to theirs").string() + ": is refused, since " + (root / "theirs").string() +
                  " is a link that another user made, which could lead anywhere (code -14)");
    for (const bool proc : {false, true}) {
        const auto unavailable = inFolder(root.path(), proc, [&] {
            for (const Writer writer : kWriters) {
                for (const auto& [name, leadsTo, refusedAs, needsProc] : cases) {
                    if (needsProc && !proc) continue;
                    SCOPED_TRACE(name.string() + ", " + nameOf(writer) +
                                 (proc ? "" : ", without /proc"));
                    if (leadsTo) {
                        expectWrittenTo(name, writer, root / leadsTo);
                    } else {
                        EXPECT_THAT(refusalOf(name, writer), HasSubstr(refusedAs));
                    }
                }
            }
        });
        if (unavailable) GTEST_SKIP() << *unavailable;
        EXPECT_EQ(textOf(root / "victims/out"), kRoots);
        EXPECT_EQ(std::distance(fs::directory_iterator(root / "victims"), {}), 1);
    }
}

/// A process of the other user's that holds `folder` open for its path alone, until it is
/// destroyed.
/// One that may not be looked into, as one that has changed its user, has links that say that they
/// are root's.
class Holder {
public:
    Holder(const fs::path& folder, bool lookedInto) {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const bool became = setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
                                prctl(PR_SET_DUMPABLE, lookedInto ? 1 : 0) == 0;
            const int held = became ? open(folder.c_str(), O_PATH | O_DIRECTORY) : -1;
            if (write(ready[1], &held, sizeof held) != sizeof held) _exit(1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        int held = -1;
        if (pid_ > 0 && read(ready[0], &held, sizeof held) == sizeof held && held >= 0) {
            name_ = "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(held);
        }
        close(ready[0]);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    /// Its descriptor's name under /proc; empty where it could not be made.
    const fs::path& name() const { return name_; }

private:
    pid_t pid_ = -1;
    fs::path name_;
};

// Under /proc lie the descriptors of every process, each a link that leads to whatever that
// process opened, also for its path alone: another process's could lead anywhere, as the last part
// of the name or on the way.
TEST(OutputPlace, FollowsNoDescriptorOfAnotherProcess) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    if (!procIsMounted()) GTEST_SKIP() << "/proc is not mounted";
    const ScratchDirectory root;
    fs::permissions(root.path(), fs::perms(0711));
    fs::permissions(root.write("victims/out", kRoots), fs::perms(0600));
    fs::permissions(root / "victims", fs::perms(0700));
    const struct {
        bool lookedInto;
        std::string_view says;
    } cases[] = {
        {true, kAnotherUsersLink},
        {false, "is a link of another process's"},
    };
    for (const auto& [lookedInto, says] : cases) {
        const Holder holder(root / "victims", lookedInto);
        ASSERT_FALSE(holder.name().empty());
        for (const Writer writer : kWriters) {
            SCOPED_TRACE(nameOf(writer));
            EXPECT_THAT(refusalOf(holder.name(), writer),
                        HasSubstr("since it " + std::string(says)));
            EXPECT_THAT(refusalOf(holder.name() / "out", writer),
                        HasSubstr("since " + holder.name().string() + " " + std::string(says)));
        }
    }
    EXPECT_EQ(textOf(root / "victims/out"), kRoots);
    EXPECT_EQ(namesIn(root / "victims"), std::vector<std::string>{"out"});
}

// Root's links, as /dev/stdout is, lead where they point for every user.
TEST(OutputPlace, AUserWhoIsNotRootFollowsALinkOfRoots) {
    const bool rootsLink = geteuid() == 0;
    if (!rootsLink && !procIsMounted()) {
        GTEST_SKIP() << "only root may make a link of root's, and /proc is not mounted for "
                        "/dev/stdout to lead through";
    }
    const ScratchDirectory root;
    fs::permissions(root.path(), fs::perms(0755));
    fs::create_directory(root / "theirs");
    giveToTheUser(root / "theirs");
    if (rootsLink) fs::create_directory_symlink(root / "theirs", root / "roots");
    const auto unavailable = asAUserWhomModesConcern(root.path(), [&] {
        if (rootsLink) {
            for (const Writer writer : kWriters) {
                expectWrittenTo(root / "roots/out", writer, root / "theirs/out");
            }
        }
        if (!procIsMounted()) return;
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        const int standardOutput = dup(STDOUT_FILENO);
        ASSERT_EQ(dup2(ends[1], STDOUT_FILENO), STDOUT_FILENO);
        close(ends[1]);
        for (const Writer writer : kWriters) {
            OutputFile output("/dev/stdout", writer);
            writeAsItsWriter(output, writer, kWritten);
            output.commit();
        }
        ASSERT_EQ(dup2(standardOutput, STDOUT_FILENO), STDOUT_FILENO);
        std::array<char, 32> piped{};
        EXPECT_EQ(read(ends[0], piped.data(), piped.size()), 2 * std::ssize(kWritten));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// A link to itself, or a chain longer than the system follows, must end, not loop for ever.
TEST(OutputPlace, FollowsNoMoreLinksThanTheSystemDoes) {
    const ScratchDirectory root;
    fs::create_symlink("itself", root / "itself");
    constexpr int kFollowed = 40;
    for (int link = 1; link <= kFollowed + 1; ++link) {
        fs::create_symlink("chain" + std::to_string(link - 1),
                           root / ("chain" + std::to_string(link)));
    }
    constexpr unsigned kPatience = 60;  // Seconds, after which the child is killed.
    const auto unavailable = inAChild(
        [] {
            alarm(kPatience);
            return std::optional<std::string>();
        },
        [&] {
            for (const Writer writer : kWriters) {
                for (const char* name : {"itself", "chain41"}) {
                    EXPECT_THAT(refusalOf(root / name, writer),
                                HasSubstr("cannot be opened: Too many levels of symbolic links"))
                        << name;
                }
                expectWrittenTo(root / "chain40", writer, root / "chain0");
            }
        });
    EXPECT_EQ(unavailable, std::nullopt);
}

/// Runs `body` with /proc or without, as this process's user or as a user whom modes concern, who
/// must be able to reach `folder`, in a child of its own; why it cannot, if it cannot.
std::optional<std::string> asWhom(bool theUser, bool proc, const fs::path& folder,
                                  const std::function<void()>& body) {
    const auto run = [&] {
        if (theUser) {
            EXPECT_EQ(asAUserWhomModesConcern(folder, body), std::nullopt);
        } else {
            body();
        }
    };
    if (proc) {
        if (!procIsMounted()) return "/proc is not mounted";
        return inAChild([] { return std::optional<std::string>(); }, run);
    }
    return withoutProc(run);
}

// In a folder that others may write in and whose sticky bit keeps what they make theirs, another
// user may have put a pipe or a file where this one will write, as the system refuses to a
// program that makes the file, or given a second name there to a file that they may write, which
// the system lets them do also where it protects hard links. What the folder's owner put there is
// theirs to give. The sticky bit keeps a file from being replaced by any but its owner, the
// folder's and root; without it, anyone who may write in the folder may replace what lies there.
TEST(OutputPlace, RefusesWhatAnotherUserPutOrNamedInASharedStickyFolder) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    constexpr std::string_view kPlanted = "is refused, since it is another user's";
    constexpr std::string_view kNamed = "is refused, since it has more than one name, in a folder";
    constexpr std::string_view kNotReplaced =
        "it is replaced whole, and in a folder with the sticky bit only its owner";
    constexpr std::string_view kNotInTheFolder =
        "it is replaced whole, and this user may not write";
    enum class Whose { Roots, TheUsers };
    using enum Whose;
    const ScratchDirectory root;
    fs::permissions(root.path(), fs::perms(0755));
    const struct {
        fs::perms folder;
        Whose folderOwner;
        const char* output;  ///< A file or a pipe.
        Whose owner;
        bool secondName;
        std::string_view asRoot;  ///< What refuses it, or empty where it is taken.
        /// The same for the user; nothing where only root's group reaches the folder.
        std::optional<std::string_view> asTheUser;
    } rows[] = {
        {fs::perms(01777), Roots, "file", TheUsers, false, kPlanted, ""},
        {fs::perms(01777), Roots, "pipe", TheUsers, false, kPlanted, ""},
        {fs::perms(01770), Roots, "file", TheUsers, false, kPlanted, std::nullopt},
        {fs::perms(01755), Roots, "file", TheUsers, false, "", kNotInTheFolder},
        {fs::perms(01777), Roots, "file", Roots, false, "", kNotReplaced},
        {fs::perms(01777), TheUsers, "file", TheUsers, false, "", ""},
        {fs::perms(01777), TheUsers, "file", Roots, false, "", kPlanted},
        {fs::perms(01777), TheUsers, "pipe", Roots, false, "", kPlanted},
        {fs::perms(01755), TheUsers, "file", Roots, false, "", ""},
        {fs::perms(0777), Roots, "file", Roots, false, "", ""},
        {fs::perms(0777), Roots, "file", TheUsers, false, "", ""},
        {fs::perms(01777), Roots, "file", Roots, true, kNamed, kNamed},
        {fs::perms(01777), Roots, "pipe", Roots, true, kNamed, kNamed},
        {fs::perms(01777), Roots, "file", TheUsers, true, kPlanted, kNamed},
        {fs::perms(01777), TheUsers, "pipe", TheUsers, true, kNamed, kNamed},
        {fs::perms(0777), Roots, "file", Roots, true, "", ""},
    };
    std::vector<int> readers;
    const platform::Finally closed([&] {
        for (const int reader : readers) close(reader);
    });
    const auto folderOf = [&](std::size_t row) { return root / ("row " + std::to_string(row)); };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const auto& [permissions, folderOwner, output, owner, secondName, asRoot, asTheUser] =
            rows[row];
        const fs::path folder = folderOf(row);
        fs::create_directory(folder);
        // A second name is given in the folder to a file of the same owner's elsewhere.
        const fs::path made =
            secondName ? root / ("elsewhere " + std::to_string(row)) : folder / output;
        if (std::string_view(output) == "pipe") {
            ASSERT_EQ(mkfifo(made.c_str(), 0666), 0);
            // A reader, so that the pipe opens where it is taken.
            readers.push_back(open(made.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            ASSERT_GE(readers.back(), 0);
        } else {
            root.write(made.lexically_relative(root.path()), kRoots);
        }
        fs::permissions(made, fs::perms(0666));
        if (owner == TheUsers) giveToTheUser(made);
        if (secondName) fs::create_hard_link(made, folder / output);
        fs::permissions(folder, permissions);
        if (folderOwner == TheUsers) giveToTheUser(folder);
    }
    for (const bool proc : {false, true}) {
        for (const bool theUser : {false, true}) {
            const auto unavailable = asWhom(theUser, proc, root.path(), [&] {
                for (std::size_t row = 0; row < std::size(rows); ++row) {
                    const auto& expected = theUser ? rows[row].asTheUser : rows[row].asRoot;
                    if (!expected) continue;
                    const fs::path name = folderOf(row) / rows[row].output;
                    SCOPED_TRACE(name.string() + (theUser ? ", as the user" : ", as root") +
                                 (proc ? "" : ", without /proc"));
                    const std::string words = refusalOf(name, Writer::ThisProcess);
                    if (expected->empty()) {
                        EXPECT_EQ(words, "");
                        if (proc) {
                            EXPECT_EQ(refusalOf(name, Writer::ByName), "");
                        }
                    } else {
                        EXPECT_THAT(words, HasSubstr(*expected));
                        EXPECT_EQ(refusalOf(name, Writer::ByName), words);
                    }
                }
            });
            if (unavailable) GTEST_SKIP() << *unavailable;
        }
    }
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const fs::path name = folderOf(row) / rows[row].output;
        if (fs::is_regular_file(name)) {
            EXPECT_EQ(textOf(name), kRoots) << name;
        }
    }
}

// Without /proc a writer by name is handed the output's name again, through the folders that the
// walk passed. Where that name leads elsewhere by the time it is handed over, to another folder on
// the way or another file under the leaf, it is refused, and nothing is written there. A pipe that
// still stands there is refused then, since it cannot go back to what was written.
TEST(OutputPlace, HandsAWriterByNameOnlyANameThatStillLeadsToWhatWasOpened) {
    const struct {
        const char* name;
        const char* says;
        std::function<void(const ScratchDirectory&)> swap;
        std::ptrdiff_t leftInFolder;  ///< What the swap left under the folder's name.
        std::string_view unswapped;   ///< What is said without the swap; empty where it is written.
    } cases[] = {
        {"folder/out", kRenamedOnTheWay.data(),
         [](const ScratchDirectory& root) {
             fs::rename(root / "folder", root / "away");
             fs::create_directory(root / "folder");
         },
         0, ""},
        {"folder/pipe", kRenamedWithin.data(),
         [](const ScratchDirectory& root) {
             fs::rename(root / "folder/pipe", root / "folder/away");
             fs::permissions(root.write("folder/pipe", kRoots), fs::perms(0666));
         },
         2, kCannotGoBack},
    };
    for (const auto& row : cases) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (swapped ? ", swapped" : ""));
            const ScratchDirectory root;
            fs::create_directory(root / "folder");
            ASSERT_EQ(mkfifo((root / "folder/pipe").c_str(), 0666), 0);
            // A reader, so that the pipe opens where it is taken.
            const int reader =
                open((root / "folder/pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
            const platform::Finally closed([&] { close(reader); });
            const auto unavailable = withoutProcSwappingAsTheWalkEnds(
                root.path(),
                [&] {
                    if (swapped) row.swap(root);
                },
                [&] {
                    const std::string words = refusalOfOrWrittenByName(row.name);
                    if (swapped) {
                        EXPECT_THAT(words, HasSubstr(row.says));
                    } else if (row.unswapped.empty()) {
                        EXPECT_EQ(words, "");
                    } else {
                        EXPECT_THAT(words, HasSubstr(row.unswapped));
                    }
                });
            if (unavailable) GTEST_SKIP() << *unavailable;
            if (!swapped) continue;
            // Nothing more than the swap left, there or in the folder held: no draft, nothing
            // written.
            EXPECT_EQ(std::distance(fs::directory_iterator(root / "folder"), {}), row.leftInFolder);
            if (fs::is_directory(root / "away")) {
                EXPECT_EQ(std::distance(fs::directory_iterator(root / "away"), {}), 1);
            } else {
                EXPECT_EQ(textOf(root / "folder/pipe"), kRoots);
            }
        }
    }
}

// Without /proc a writer by name is handed the output's name from the root, made of the name of the
// working folder and the folders passed since. A removed working folder has no name, nor has
// anything found from it.
TEST(OutputPlace, HandsAWriterByNameWithoutProcTheNameOfTheFoldersThatItPassed) {
    const ScratchDirectory root;
    fs::create_directory(root / "folder");
    fs::permissions(root.write("sticky/file", kRoots), fs::perms(0666));
    fs::permissions(root / "sticky", fs::perms(01777));
    const struct {
        const char* name;
        bool removed;         ///< Whether the working folder has been removed.
        const char* leadsTo;  ///< In the scratch folder; null where the name is refused.
        std::string_view refusedAs = {};
    } cases[] = {
        {"../out.dwf", false, "out.dwf"},
        {"../sticky/file", false, "sticky/file"},
        {"../out.dwf", true, nullptr, kNoName},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + (row.removed ? ", from a removed folder" : ""));
        const auto unavailable = inFolder(root / "folder", false, [&] {
            if (row.removed) {
                ASSERT_EQ(rmdir((root / "folder").c_str()), 0);
            }
            const std::string words = refusalOfOrWrittenByName(row.name);
            if (row.leadsTo) {
                EXPECT_EQ(words, "");
                EXPECT_EQ(textOf(root / row.leadsTo), kWritten);
            } else {
                EXPECT_THAT(words, HasSubstr(row.refusedAs));
            }
        });
        if (unavailable) GTEST_SKIP() << *unavailable;
        fs::create_directory(root / "folder");
    }
    EXPECT_EQ(namesIn(root.path()), (std::vector<std::string>{"folder", "out.dwf", "sticky"}));
}

// Another user's pipe in a sticky folder that only its owner writes in is theirs to rename only
// while no one else may write there. A folder opened to others while the output is being made lets
// them rename the pipe and put a link in its place, so a writer by name is refused it then. In the
// folder kept, it is refused only since a pipe cannot go back to what was written.
TEST(OutputPlace, RefusesAWriterByNameAnotherUsersPipeOnceItsFolderIsShared) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "kept");
        const ScratchDirectory root;
        const fs::path folder = root / "sticky";
        fs::create_directory(folder);
        ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0666), 0);
        const int reader = open((folder / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        const platform::Finally closed([&] { close(reader); });
        giveToTheUser(folder / "pipe");
        fs::permissions(folder, fs::perms(01755));
        const auto unavailable = withoutProcSwappingAsTheWalkEnds(
            root.path(),
            [&] {
                if (shared) fs::permissions(folder, fs::perms(01777));
            },
            [&] {
                EXPECT_THAT(refusalOfOrWrittenByName("sticky/pipe"),
                            HasSubstr(shared ? kRenamedWithin : kCannotGoBack));
            });
        if (unavailable) GTEST_SKIP() << *unavailable;
    }
}

// Each cause that refuses an output is named, as a program that copies files names it.
TEST(OutputPlace, SaysWhyAnOutputIsRefused) {
    const ScratchDirectory root;
    fs::create_directory(root / "folder");
    root.write("plain", "");
    fs::create_directory_symlink("folder", root / "to the folder");
    const std::string tooLong(NAME_MAX + 1, 'x');
    std::string longWay;
    while (longWay.size() < PATH_MAX) longWay += "./";
    const struct {
        fs::path name;
        std::string says;
    } cases[] = {
        {root / "missing/out", "the folder " + (root / "missing").string() + " does not exist"},
        {root / "folder", "it is a folder"},
        {root / "folder/..", "it is a folder"},
        {root / "folder/", "it is a folder"},
        {root / "to the folder/", "it is a folder"},
        {root / "out/", "its name ends in a slash, as only a folder's may"},
        {root / "plain/", "its name ends in a slash, as only a folder's may"},
        {root / tooLong, "File name too long"},
        {root / (longWay + "plain"), "File name too long"},
        {root / "plain/out", (root / "plain").string() + " is not a folder"},
        {"", "No such file or directory"},
    };
    for (const Writer writer : kWriters) {
        for (const auto& [name, says] : cases) {
            EXPECT_EQ(refusalOf(name, writer),
                      name.string() + ": cannot be opened: " + says + " (code -14)");
        }
    }
    fs::create_directory(root / "removed");
    const auto inRemoved = inAChild(
        [&]() -> std::optional<std::string> {
            if (chdir((root / "removed").c_str()) != 0) return refusal("cannot enter a folder");
            if (rmdir((root / "removed").c_str()) != 0) return refusal("cannot remove a folder");
            return std::nullopt;
        },
        [] {
            for (const Writer writer : kWriters) {
                EXPECT_EQ(refusalOf("out", writer),
                          "out: cannot be opened: the working folder has been removed (code -14)");
            }
        });
    EXPECT_EQ(inRemoved, std::nullopt);
    if (!procIsMounted()) return;
    // A link of this process's own under /proc that leads elsewhere than to a descriptor.
    for (const Writer writer : kWriters) {
        EXPECT_THAT(refusalOf("/proc/self/exe", writer),
                    HasSubstr("is a link under /proc to no descriptor of this process's"));
    }
    // Until something is opened, standard output has no descriptor for /dev/stdout to name.
    const auto unavailable = inAChild([] { return std::optional<std::string>(); },
                                      [] {
                                          close(STDOUT_FILENO);
                                          EXPECT_THAT(refusalOf("/dev/stdout", Writer::ThisProcess),
                                                      HasSubstr("standard output is closed"));
                                      });
    EXPECT_EQ(unavailable, std::nullopt);
}

// Root may write anything, so what this user may not write is seen only as a user who is not root.
TEST(OutputPlace, SaysWhatAUserWhoIsNotRootMayNotWrite) {
    const ScratchDirectory root;
    fs::permissions(root.path(), fs::perms(0755));
    const fs::path folder = root / "theirs";
    fs::create_directory(folder);
    fs::permissions(root.write("theirs/read only", kRoots), fs::perms(0444));
    fs::create_directory(folder / "closed");
    fs::create_directory(folder / "shut");
    root.write("theirs/closed/writable", kRoots);
    for (const char* file : {"", "read only", "closed", "closed/writable", "shut"}) {
        giveToTheUser(folder / file);
    }
    fs::permissions(folder / "closed/writable", fs::perms(0666));
    fs::permissions(folder / "closed", fs::perms(0555));
    fs::permissions(folder / "shut", fs::perms(0600));
    const platform::Finally removable([&] {
        fs::permissions(folder / "closed", fs::perms(0755));
        fs::permissions(folder / "shut", fs::perms(0755));
    });
    // Only where the test runs as root is the shared file the folder owner's and not the user's.
    const bool othersFile = geteuid() == 0;
    const fs::path shared = root / "sticky/shared";
    fs::permissions(root.write("sticky/shared", kRoots), fs::perms(0666));
    fs::permissions(root / "sticky", fs::perms(01777));
    const auto unavailable = asAUserWhomModesConcern(folder, [&] {
        const struct {
            const char* name;
            std::string says;
        } cases[] = {
            {"read only", "this user may not write it"},
            {"closed/writable", "it is replaced whole, and this user may not write in the folder " +
                                    (folder / "closed").string()},
            {"closed/new", "this user may not write in the folder " + (folder / "closed").string()},
            {"shut/new", "this user may not look in the folder " + (folder / "shut").string()},
        };
        for (const Writer writer : kWriters) {
            for (const auto& [name, says] : cases) {
                EXPECT_EQ(refusalOf(folder / name, writer),
                          (folder / name).string() + ": cannot be opened: " + says + " (code -14)");
            }
            // A name of one part lies in the working folder, which the words call so.
            ASSERT_EQ(chdir((folder / "closed").c_str()), 0);
            EXPECT_EQ(refusalOf("new", writer),
                      "new: cannot be opened: this user may not write in the working folder "
                      "(code -14)");
            ASSERT_EQ(chdir("/"), 0);
            if (!othersFile) continue;
            EXPECT_EQ(refusalOf(shared, writer),
                      shared.string() +
                          ": cannot be opened: it is replaced whole, and in a folder with the "
                          "sticky bit only its owner, the folder's or root may replace it "
                          "(code -14)");
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(textOf(shared), kRoots);
    EXPECT_EQ(textOf(folder / "read only"), kRoots);
    EXPECT_EQ(textOf(folder / "closed/writable"), kRoots);
}

// A file system mounted read-only says so, here in a mount namespace of the test's own.
TEST(OutputPlace, SaysWhenTheFileSystemIsReadOnly) {
    const ScratchDirectory root;
    root.write("folder/file", kRoots);
    const auto unavailable = inAChild(
        [&]() -> std::optional<std::string> {
            if (auto apart = keepMountsApart()) return apart;
            const fs::path folder = root / "folder";
            if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                      nullptr) != 0) {
                return refusal("cannot mount a folder read-only");
            }
            return std::nullopt;
        },
        [&] {
            for (const char* name : {"folder/file", "folder/new"}) {
                EXPECT_THAT(refusalOf(root / name, Writer::ThisProcess),
                            HasSubstr("cannot be opened: Read-only file system"));
            }
        });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// Descriptor 0 is one like any other where standard input is closed.
TEST(OutputPlace, IsFoundWithStandardInputClosed) {
    const ScratchDirectory root;
    const auto unavailable = inAChild([] { return std::optional<std::string>(); },
                                      [&] {
                                          close(STDIN_FILENO);
                                          for (const Writer writer : kWriters) {
                                              expectWrittenTo(root / "out", writer, root / "out");
                                          }
                                      });
    EXPECT_EQ(unavailable, std::nullopt);
}

// A program that the host starts inherits nothing of the output, and each link followed on the way
// leaves no descriptor open.
TEST(OutputPlace, KeepsOnlyWhatItHoldsAndClosesItOnExec) {
    const ScratchDirectory root;
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    const int reader = open((root / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    root.write("file", "");
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    fs::create_symlink("pipe", root / "to the pipe");
    fs::create_symlink(root / "to the pipe", root / "and on");
    fs::create_symlink("file", root / "to the file");
    fs::create_directory_symlink(root.path(), root / "here");
    fs::create_directory(root / "folder");
    const struct {
        fs::path name;
        std::size_t held;  ///< The folder, and the device or the file replaced.
        bool needsProc = false;
        bool needsRoot = false;  ///< To make a file in `/`.
    } cases[] = {
        {root / "here/here/and on", 2},
        {root / "here/to the file", 2},
        {root / "here/new", 1},
        {"new", 1},
        {"folder/../new", 1},
        {"/dwfhost-test-" + std::to_string(getpid()), 1, false, true},
        {"/proc/self/fd/" + std::to_string(ends[1]), 2, true},
    };
    const auto unavailable = inFolder(root.path(), procIsMounted(), [&] {
        for (const auto& [name, held, needsProc, needsRoot] : cases) {
            if ((needsProc && !procIsMounted()) || (needsRoot && geteuid() != 0)) continue;
            const std::vector<int> before = openDescriptors();
            {
                const OutputPlace place = findOutputPlace(name);
                EXPECT_EQ(inheritedSince(before), std::vector<int>()) << name;
                EXPECT_EQ(openDescriptors().size(), before.size() + held) << name;
            }
            EXPECT_EQ(openDescriptors(), before) << name;
        }
    });
    EXPECT_EQ(unavailable, std::nullopt);
    close(ends[0]);
    close(ends[1]);
    close(reader);
}

}  // namespace
}  // namespace dwfhost
