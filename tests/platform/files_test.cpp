#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/finally.h"
#include "platform/unicode.h"
#include "support/child_process.h"
#include "support/file_system_without_modes.h"
#include "support/scratch_directory.h"
#include "support/temporary_files.h"
#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace platform {
namespace {

/// Programs that the host starts must not inherit the file.
bool closesOnExec(std::FILE& file) {
    const int flags = fcntl(fileno(&file), F_GETFD);
    return flags >= 0 && (flags & FD_CLOEXEC) != 0;
}

/// EOF also when the file cannot be opened.
int firstByte(std::u16string_view name) {
    const File file = openFile(name, "rb");
    return file ? std::fgetc(file.get()) : EOF;
}

TEST(Files, WideNamesReachTheSystemAsUtf8) {
    const support::ScratchDirectory directory;
    const std::u16string name = directory.path().u16string() + u"/pl\u00E4ne\U0001F600";

    EXPECT_FALSE(openFile(name, "rb"));
    const File made = openFile(name, "wb");
    ASSERT_TRUE(made);
    EXPECT_TRUE(closesOnExec(*made));
    EXPECT_TRUE(exists(directory / "pl\xC3\xA4ne\xF0\x9F\x98\x80"));
    EXPECT_FALSE(openFile(name + u'\0' + u".dwf", "rb"));
    EXPECT_TRUE(removeFile(name));
    EXPECT_FALSE(removeFile(name));
}

// The host opens and removes files by these names, written into an array on its stack.
TEST(Files, ANameReachesTheSystemWholeOrNotAtAll) {
    using namespace std::string_literals;
    const std::size_t longest = SystemName().size() - 1;  // And its NUL.
    const struct {
        std::u16string name;
        bool taken;
    } cases[] = {
        {std::u16string(longest, u'a'), true},
        {std::u16string(longest + 1, u'a'), false},
        {std::u16string(longest - 2, u'a') + u'\u00E4', true},
        {std::u16string(longest - 1, u'a') + u'\u00E4', false},
        {std::u16string(longest - 3, u'a') + u"\U0001F600", false},
        {u"a\0b"s, false},
        {u"", true},
    };
    for (const auto& [name, taken] : cases) {
        struct {
            SystemName path;
            std::array<char, 8> after;
        } stack{};
        stack.after.fill('x');
        EXPECT_EQ(toSystemName(name, stack.path), taken) << name.size();
        if (taken) {
            EXPECT_EQ(toUtf16(stack.path.data()), name);
        }
        EXPECT_EQ(std::string_view(stack.after.data(), stack.after.size()), "xxxxxxxx");
    }
}

TEST(Files, ADuplicateReachesTheVeryFileWhateverBecameOfItsName) {
    const support::ScratchDirectory directory;
    const std::u16string name = directory.path().u16string() + u"/file";
    const File original = openFile(name, "w+b");
    ASSERT_TRUE(original);
    ASSERT_TRUE(removeFile(name));
    directory.write("file", "other");

    const File copy = duplicate(*original, "wb");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(closesOnExec(*copy));
    ASSERT_GE(std::fputs("abc", copy.get()), 0);
    ASSERT_EQ(std::fflush(copy.get()), 0);
    EXPECT_EQ(lseek(fileno(original.get()), 0, SEEK_CUR), 3);
    std::rewind(original.get());
    EXPECT_EQ(std::fgetc(original.get()), 'a');
    EXPECT_EQ(firstByte(name), 'o');
}

TEST(Files, ATemporaryFileHasNoNameAndGoesWithItsHandle) {
    namespace fs = std::filesystem;
    if (!support::procIsMounted()) {
        GTEST_SKIP() << "a file without a name is reached through /proc, which is not mounted";
    }
    const support::TemporaryFiles directory;

    auto first = createTemporaryFile(u"D\u00C4F");
    const auto second = createTemporaryFile(u"D\u00C4F");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->name, second->name);
    EXPECT_EQ(directory.count(), 0U);
    EXPECT_EQ(fs::status(first->name).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(closesOnExec(*first->file));

    std::fputs("abc", first->file.get());
    std::fflush(first->file.get());
    const File reading = openFile(first->name, "rb");
    ASSERT_TRUE(reading);
    EXPECT_EQ(fileSize(*reading), 3U);
    EXPECT_EQ(std::fgetc(reading.get()), 'a');
    EXPECT_EQ(std::fgetc(openFile(first->name, "rb").get()), 'a');

    const std::u16string name = first->name;
    first.reset();
    EXPECT_FALSE(openFile(name, "rb"));
}

TEST(Files, WithoutProcATemporaryFileHasANameUntilItsOwnerGoes) {
    namespace fs = std::filesystem;
    const support::TemporaryFiles directory;

    const auto unavailable = support::withoutProc([&] {
        auto first = createTemporaryFile(u"D\u00C4F");
        auto second = createTemporaryFile(u"D\u00C4F");
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->name, second->name);
        EXPECT_TRUE(first->name.starts_with(directory.path().u16string() + u"/D\u00C4F"));
        EXPECT_EQ(fs::status(first->name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        // Its folder is its own, so nobody else can put a link or another file under its name
        // where the temporary directory has the sticky bit.
        const fs::path folder = fs::path(first->name).parent_path();
        EXPECT_EQ(folder.parent_path(), directory.path());
        EXPECT_EQ(fs::symlink_status(folder).permissions(), fs::perms::owner_all);
        EXPECT_EQ(directory.count(), 2U);
        EXPECT_TRUE(closesOnExec(*first->file));

        std::fputs("abc", first->file.get());
        std::fflush(first->file.get());
        EXPECT_EQ(firstByte(first->name), 'a');

        // A file that is moved keeps its name until its last owner goes.
        TemporaryFile moved = std::move(*first);
        first.reset();
        EXPECT_EQ(directory.count(), 2U);
        EXPECT_EQ(firstByte(moved.name), 'a');
        const std::u16string name = moved.name;
        moved = std::move(*second);
        EXPECT_FALSE(openFile(name, "rb"));
        second.reset();
        EXPECT_EQ(directory.count(), 1U);
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(directory.count(), 0U);
}

// Where another user could rename what it makes in the temporary directory, they could choose what
// a name there opens.
TEST(Files, WithoutProcATemporaryFileIsMadeOnlyWhereNobodyElseCanRenameIt) {
    namespace fs = std::filesystem;
    const support::TemporaryFiles directory;
    struct Folder {
        const char* name;
        fs::perms permissions;
        bool ofAnotherUser;
        bool serves;
    };
    const Folder folders[] = {
        {"private", fs::perms(0700), false, true},
        {"sticky", fs::perms(01777), false, true},
        {"shared", fs::perms(0777), false, false},
        {"of a group", fs::perms(0770), false, false},
        {"of others", fs::perms(0757), false, false},
        {"of another user", fs::perms(0755), true, false},
    };
    fs::permissions(directory.path(), fs::perms(0755));
    const auto& noOtherUser = support::whyNoOtherUser();
    const auto unreachable = support::whyUserCannotReach(support::kNobody, directory.path());
    const auto unavailable = support::withoutProc([&] {
        for (const Folder& folder : folders) {
            if (folder.ofAnotherUser && noOtherUser) continue;
            const fs::path path = directory.path() / folder.name;
            fs::create_directory(path);
            fs::permissions(path, folder.permissions);
            if (folder.ofAnotherUser) {
                ASSERT_EQ(chown(path.c_str(), support::kNobody, support::kNobody), 0);
            }
            ASSERT_EQ(setenv("TMPDIR", path.c_str(), 1), 0);

            const auto made = createTemporaryFile(u"DWF");
            EXPECT_EQ(made.has_value(), folder.serves) << folder.name;
            EXPECT_EQ(fs::is_empty(path), !folder.serves) << folder.name;
        }

        // Nor may anyone else rename a folder on the way to it, and a link on the way is followed
        // once, when the file is made.
        fs::create_directories(directory.path() / "open" / "private");
        fs::permissions(directory.path() / "open", fs::perms(0777));
        fs::permissions(directory.path() / "open" / "private", fs::perms(0700));
        fs::create_directory_symlink("private", directory.path() / "link");
        const std::pair<fs::path, bool> ways[] = {{"open/private", false}, {"link", true}};
        for (const auto& [way, serves] : ways) {
            ASSERT_EQ(setenv("TMPDIR", (directory.path() / way).c_str(), 1), 0);
            for (const TemporaryLife life :
                 {TemporaryLife::WithItsOwner, TemporaryLife::UntilRemoved}) {
                const auto made = createTemporaryFile(u"DWF", life);
                ASSERT_EQ(made.has_value(), serves) << way;
                if (!made) continue;
                // One that is kept lies in the directory itself, the other in a folder of its own.
                const fs::path parent = fs::path(made->name).parent_path();
                EXPECT_EQ(life == TemporaryLife::UntilRemoved ? parent : parent.parent_path(),
                          directory.path() / "private")
                    << way;
            }
        }

        // For a user other than root, a folder of their own serves, and so does one of root's.
        if (unreachable) return;
        const fs::path own = directory.path() / "of nobody";
        fs::create_directory(own);
        ASSERT_EQ(chown(own.c_str(), support::kNobody, support::kNobody), 0);
        fs::permissions(own, fs::perms(0700));
        for (const fs::path& folder : {own, directory.path() / "sticky"}) {
            EXPECT_TRUE(support::holdsInAChild(support::kNobody, [&] {
                return setenv("TMPDIR", folder.c_str(), 1) == 0 &&
                       createTemporaryFile(u"DWF").has_value();
            })) << folder;
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
    if (noOtherUser) GTEST_SKIP() << "a folder of another user's was not tried: " << *noOtherUser;
    if (unreachable) GTEST_SKIP() << *unreachable;
}

// Nor may they rename a folder at the top, or what lies in the root. The child's root is a folder
// of the test's, where /proc is absent as well.
TEST(Files, WithoutProcATemporaryFileIsMadeOnlyWhereNobodyElseCanRenameAFolderAtTheTop) {
    namespace fs = std::filesystem;
    const support::ScratchDirectory root;
    const auto enter = [&]() -> std::optional<std::string> {
        if (chroot(root.path().c_str()) != 0 || chdir("/") != 0) {
            return support::refusal("cannot change the root");
        }
        return std::nullopt;
    };
    const auto unavailable = support::inAChild(enter, [] {
        fs::create_directories("/top/private");
        fs::permissions("/top/private", fs::perms(0700));
        fs::permissions("/top", fs::perms(0777));
        ASSERT_EQ(setenv("TMPDIR", "/top/private", 1), 0);
        EXPECT_FALSE(createTemporaryFile(u"DWF"));
        fs::permissions("/top", fs::perms(01777));
        EXPECT_TRUE(createTemporaryFile(u"DWF"));

        // Nor the root itself.
        fs::permissions("/", fs::perms(0777));
        EXPECT_FALSE(createTemporaryFile(u"DWF"));
        fs::permissions("/", fs::perms(01777));
        EXPECT_TRUE(createTemporaryFile(u"DWF"));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// On a file system that cannot make a file without a name, the file has one for an instant.
TEST(Files, WithoutNamelessFilesATemporaryFileIsNamedOnlyInAFolderOfItsOwnWhereNobodyCanRenameIt) {
    namespace fs = std::filesystem;
    const support::TemporaryFiles directory;
    const bool reachable = support::procIsMounted();
    const auto unavailable = support::withoutNamelessFiles([&] {
        ASSERT_FALSE(support::makesNamelessFiles(directory.path()));

        auto made = createTemporaryFile(u"DWF");
        ASSERT_TRUE(made);
        // Where /proc reaches the file, its name and its folder go at once.
        EXPECT_EQ(made->name.starts_with(u"/proc/self/fd/"), reachable);
        EXPECT_EQ(directory.count(), reachable ? 0U : 1U);
        EXPECT_TRUE(closesOnExec(*made->file));
        std::fputs("abc", made->file.get());
        std::fflush(made->file.get());
        EXPECT_EQ(firstByte(made->name), 'a');
        made.reset();
        EXPECT_EQ(directory.count(), 0U);

        const fs::path shared = directory.path() / "shared";
        fs::create_directory(shared);
        fs::permissions(shared, fs::perms(0777));
        ASSERT_EQ(setenv("TMPDIR", shared.c_str(), 1), 0);
        for (const TemporaryLife life :
             {TemporaryLife::WithItsOwner, TemporaryLife::UntilRemoved}) {
            EXPECT_FALSE(createTemporaryFile(u"DWF", life));
        }
        EXPECT_TRUE(fs::is_empty(shared));
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST(Files, TheTemporaryDirectorySaysWhyItServesNoFile) {
    namespace fs = std::filesystem;
    using enum TemporaryDirectoryFault;
    const support::TemporaryFiles directory;
    fs::permissions(directory.path(), fs::perms(0755));
    const fs::path shared = directory.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(0777));
    const fs::path closed = directory.path() / "closed";
    fs::create_directory(closed);
    fs::permissions(closed, fs::perms(0555));
    const fs::path file = directory.path() / "file";
    std::ofstream(file) << "a file";
    const fs::path loop = directory.path() / "loop";
    fs::create_symlink("loop", loop);
    // Closed to all but root, and open to writing but not to searching.
    const fs::path shut = directory.path() / "shut";
    fs::create_directories(shut / "inner");
    fs::permissions(shut, fs::perms::none);
    const platform::Finally reopened([&] {
        std::error_code ignored;
        fs::permissions(shut, fs::perms::owner_all, ignored);
    });
    const fs::path unsearchable = directory.path() / "unsearchable";
    fs::create_directory(unsearchable);
    fs::permissions(unsearchable, fs::perms(0666));
    const bool root = geteuid() == 0;
    const struct {
        fs::path directory;
        std::optional<TemporaryDirectoryFault> fault;
        bool asAnotherUser = false;
    } cases[] = {
        {directory.path(), std::nullopt},
        {directory.path() / "missing", Missing},
        {file, NotADirectory},
        {file / "below", Missing},
        {shared, Refused},
        {loop, Loop},
        // Root may write and search where the mode forbids it.
        {closed, NotWritable, root},
        {shut, NotSearchable, root},
        {shut / "inner", NotSearchable, root},
        {unsearchable, NotSearchable, root},
    };
    // Where a file without a name can be made, such a directory serves.
    if (support::procIsMounted() && support::makesNamelessFiles(shared)) {
        ASSERT_EQ(setenv("TMPDIR", shared.c_str(), 1), 0);
        EXPECT_EQ(temporaryDirectoryFault(), std::nullopt);
    }
    const auto unavailable = support::withoutNamelessFiles([&] {
        for (const auto& row : cases) {
            const auto user = row.asAnotherUser ? std::optional(support::kNobody) : std::nullopt;
            EXPECT_TRUE(support::holdsInAChild(user, [&] {
                return setenv("TMPDIR", row.directory.c_str(), 1) == 0 &&
                       temporaryDirectoryFault() == row.fault;
            })) << row.directory;
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

/// Which lives of temporary file a file system serves.
struct Serves {
    bool withItsOwner;
    bool untilRemoved;
};

/// Makes a file of each life in the temporary directory, on a file system that cannot make one
/// without a name and keeps a removed open file under a hidden name, and checks that it serves
/// where `serves` says, and that it leaves nothing behind.
void checkTemporaryFilesOnAFileSystemWithoutModes(const std::filesystem::path& directory,
                                                  Serves serves) {
    namespace fs = std::filesystem;
    ASSERT_LT(open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600), 0);
    EXPECT_EQ(errno, EOPNOTSUPP);
    const std::pair<TemporaryLife, bool> lives[] = {
        {TemporaryLife::WithItsOwner, serves.withItsOwner},
        {TemporaryLife::UntilRemoved, serves.untilRemoved},
    };
    for (const auto& [life, served] : lives) {
        auto made = createTemporaryFile(u"DWF", life);
        ASSERT_EQ(made.has_value(), served) << static_cast<int>(life);
        if (!made) {
            EXPECT_TRUE(fs::is_empty(directory)) << static_cast<int>(life);
            continue;
        }
        EXPECT_EQ(made->name.starts_with(u"/proc/self/fd/"),
                  support::procIsMounted() && life == TemporaryLife::WithItsOwner);
        std::fputs("abc", made->file.get());
        std::fflush(made->file.get());
        File reading = openFile(made->name, "rb");
        ASSERT_TRUE(reading);
        EXPECT_EQ(std::fgetc(reading.get()), 'a');
        if (life == TemporaryLife::UntilRemoved) {
            EXPECT_TRUE(removeFile(made->name));
        }
        reading.reset();
        made.reset();
        EXPECT_TRUE(fs::is_empty(directory)) << static_cast<int>(life);
    }
    const auto fault = serves.withItsOwner
                           ? std::nullopt
                           : std::optional(TemporaryDirectoryFault::KeepsNoPermissions);
    EXPECT_EQ(temporaryDirectoryFault(), fault);
    EXPECT_TRUE(fs::is_empty(directory));
}

// On a file system whose modes come from how it is mounted, as on a removable disk, what is made
// there may be anyone's to read whatever mode was asked. A file that is kept lies in the directory
// itself, the other in a folder of its own.
TEST(Files, OnAFileSystemWithoutModesATemporaryFileIsMadeOnlyWhereItIsPrivateAndLeavesNothing) {
    namespace fs = std::filesystem;
    if (const auto unavailable = support::whyProcCannotBeHidden()) GTEST_SKIP() << *unavailable;
    const support::ScratchDirectory directory;
    const fs::path mounted = directory / "mounted";
    fs::create_directory(mounted);
    const struct {
        support::MountMasks masks;
        Serves serves;
    } cases[] = {
        {{022, 022}, {false, false}},
        {{022, 077}, {false, true}},
        {{077, 022}, {false, false}},
        {{077, 077}, {true, true}},
    };
    for (const auto& row : cases) {
        for (const bool withProc : {true, false}) {
            const auto unavailable = support::withAFileSystemWithoutModes(mounted, row.masks, [&] {
                ASSERT_EQ(setenv("TMPDIR", mounted.c_str(), 1), 0);
                const auto check = [&] {
                    checkTemporaryFilesOnAFileSystemWithoutModes(mounted, row.serves);
                };
                if (withProc) {
                    check();
                } else {
                    EXPECT_EQ(support::withoutProc(check), std::nullopt);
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

TEST(Files, ATemporaryFileThatIsKeptHasANameOfItsOwner) {
    namespace fs = std::filesystem;
    const support::TemporaryFiles directory;

    const auto kept = createTemporaryFile(u"D\u00C4F", TemporaryLife::UntilRemoved);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->name.starts_with(directory.path().u16string() + u"/D\u00C4F"));
    EXPECT_EQ(fs::status(kept->name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(closesOnExec(*kept->file));
    EXPECT_EQ(directory.count(), 1U);
    EXPECT_TRUE(removeFile(kept->name));
}

TEST(Files, ATemporaryFileNeedsAPlainPrefixAndADirectory) {
    const support::TemporaryFiles directory;
    for (const TemporaryLife life : {TemporaryLife::WithItsOwner, TemporaryLife::UntilRemoved}) {
        EXPECT_FALSE(createTemporaryFile(u"./DWF", life));
    }
    std::filesystem::remove_all(directory.path());
    for (const TemporaryLife life : {TemporaryLife::WithItsOwner, TemporaryLife::UntilRemoved}) {
        EXPECT_FALSE(createTemporaryFile(u"DWF", life));
    }
}

}  // namespace
}  // namespace platform
