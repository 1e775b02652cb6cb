#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "dwfhost/descriptor.h"
#include "dwfhost/file_attributes.h"
#include "dwfhost/output_file.h"
#include "output_writing.h"
#include "platform/finally.h"
#include "support/child_process.h"
#include "support/failing_calls.h"
#include "support/file_settings.h"
#include "support/file_system_without_attributes.h"
#include "support/scratch_directory.h"
#include "support/swap_at_a_call.h"
#include "support/without_proc.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;
using namespace support;

constexpr const char* kNote = "user.note";
/// An attribute that only root may give, and which is not passed on.
constexpr const char* kTrusted = "trusted.note";

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

/// What a shell command prints on its standard output.
std::string outputOf(const std::string& command) {
    const std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    std::string printed;
    char block[256];
    for (std::size_t count; pipe && (count = std::fread(block, 1, sizeof block, pipe.get())) > 0;)
        printed.append(block, count);
    return printed;
}

std::string quoted(const fs::path& file) {
    std::string quoted = file.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

/// The file's ACL as `getfacl` shows it, without the lines that name the file and its owners.
std::string aclOf(const fs::path& file) {
    return outputOf("getfacl --omit-header --absolute-names --numeric " + quoted(file) + " 2>&1");
}

bool setAcl(const std::string& options, const fs::path& file) {
    return std::system(("setfacl " + options + " " + quoted(file) + " 2>/dev/null").c_str()) == 0;
}

std::string attribute(const fs::path& file, const char* name = kNote) {
    std::string value(64, '\0');
    const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

/// Why files in `folder` cannot be given ACLs and user attributes here, if they cannot.
std::optional<std::string> whyNoAttributes(const ScratchDirectory& folder) {
    if (std::system("command -v getfacl >/dev/null && command -v setfacl >/dev/null") != 0) {
        return "getfacl and setfacl are not installed";
    }
    const fs::path probe = folder.write("probe", "");
    const platform::Finally removed([&] { fs::remove(probe); });
    if (!setAcl("-m u:" + std::to_string(kNobody) + ":r--", probe)) {
        return "the file system of the temporary directory has no ACLs";
    }
    if (setxattr(probe.c_str(), kNote, "", 0, 0) != 0) {
        return "the file system of the temporary directory has no user extended attributes: " +
               refusal("setxattr");
    }
    return std::nullopt;
}

class FileAttributesIn : public InEachSetting {
protected:
    void SetUp() override {
        if (const auto unavailable = whyNoAttributes(folder_)) GTEST_SKIP() << *unavailable;
    }

    const ScratchDirectory folder_;
};

INSTANTIATE_TEST_SUITE_P(, FileAttributesIn, testing::ValuesIn(kSettings), nameOfSetting);

/// The permissions of the draft that `stream` writes, which lies in `folder`, as others see it:
/// by its hidden name in the folder where it has one.
mode_t draftMode(const Setting& setting, const fs::path& folder, std::FILE& stream) {
    if (setting.namesTheDraft()) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".dwfhost-"))
                return modeOf(entry.path());
        }
        ADD_FAILURE() << "no draft in " << folder;
        return 0;
    }
    struct stat status {};
    return fstat(fileno(&stream), &status) == 0 ? status.st_mode & 07777 : 0;
}

/// Writes `content` as the output `name`, and checks that nobody but this user may read the draft
/// while it is written.
void writeOutput(const Setting& setting, const fs::path& name, std::string_view content) {
    OutputFile output(name, OutputFile::Writer::ThisProcess);
    {
        const platform::File stream = output.stream();
        ASSERT_TRUE(stream);
        EXPECT_EQ(draftMode(setting, name.parent_path(), *stream), 0600U) << name;
        ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), stream.get()), content.size());
    }
    output.commit();
}

/// An ACL entry that lets the user whom tests play read and write.
std::string nobodyMay(const char* permissions) {
    return "u:" + std::to_string(kNobody) + ":" + permissions;
}

// The file is replaced whole, so a hard link to it keeps what it held.
TEST_P(FileAttributesIn,
       AReplacedFileKeepsItsAclAndUserAttributesButNotItsSetIdBitsNorOtherAttributes) {
    const Setting setting = GetParam();
    const ScratchDirectory& folder = folder_;
    run([&] {
        // So that a draft made readable by others shows.
        const mode_t former = umask(0);
        const platform::Finally restored([&] { umask(former); });
        // A file without an ACL keeps none, also where its folder gives a new one an ACL.
        ASSERT_TRUE(setAcl("-d -m " + nobodyMay("rw-"), folder.path()));
        const struct {
            const char* name;
            mode_t mode;
            bool acl;
        } files[] = {
            {"shared", 0640, true},
            {"plain", 0640, false},
            {"set-id", 06750, false},
        };
        for (const auto& [name, mode, acl] : files) {
            const fs::path file = folder.write(name, "old");
            ASSERT_TRUE(setAcl("-b", file));
            fs::permissions(file, fs::perms(mode));
            // The group's bits become the mask, and the group keeps its own entry.
            if (acl) {
                ASSERT_TRUE(setAcl("-m " + nobodyMay("rw-"), file));
            }
            ASSERT_EQ(setxattr(file.c_str(), kNote, name, std::strlen(name), 0), 0);
            const bool trusted = setxattr(file.c_str(), kTrusted, name, std::strlen(name), 0) == 0;
            const fs::path link = folder / (std::string(name) + ".link");
            fs::create_hard_link(file, link);
            const std::string before = aclOf(file);
            const mode_t kept = modeOf(file) & ~mode_t{S_ISUID | S_ISGID};

            writeOutput(setting, file, "new");
            EXPECT_EQ(textOf(file), "new") << name;
            EXPECT_EQ(textOf(link), "old") << name;
            EXPECT_EQ(aclOf(file), before) << name;
            EXPECT_EQ(modeOf(file), kept) << name;
            EXPECT_EQ(attribute(file), name);
            if (trusted) {
                EXPECT_EQ(attribute(file, kTrusted), "") << name;
            }
        }
        EXPECT_THAT(aclOf(folder / "shared"),
                    testing::AllOf(testing::HasSubstr("group::r--\n"),
                                   testing::HasSubstr(":" + std::to_string(kNobody) + ":rw-\n")));
    });
}

// Until it has the file's ACL, whose mask lets the group's members read and the group no one, the
// draft must not take the group's bits, which would let the group read it. The order is the same
// in every setting.
TEST(FileAttributes, ADraftLetsNoMoreUsersReadItThanItsFileWhileItIsGivenWhatThatHad) {
    const ScratchDirectory folder;
    if (const auto unavailable = whyNoAttributes(folder)) GTEST_SKIP() << *unavailable;
    const fs::path file = folder.write("shared", "old");
    ASSERT_TRUE(setAcl("--set u::rw-,g::---,o::---,m::r--," + nobodyMay("r--"), file));
    const std::string before = aclOf(file);
    std::optional<OutputFile> output(std::in_place, file, OutputFile::Writer::ThisProcess);
    const platform::File stream = output->stream();
    ASSERT_TRUE(stream);
    ASSERT_GE(std::fputs("new", stream.get()), 0);
    ASSERT_EQ(std::fflush(stream.get()), 0);
    const auto draftMode = [&] {
        struct stat status {};
        return fstat(fileno(stream.get()), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    // The swap runs in the same child as the body, which looks at what it saw.
    std::optional<mode_t> whenGivenTheAcl;
    const auto unavailable = withASwapAtTheFirst(
        SYS_fsetxattr, [&] { whenGivenTheAcl = draftMode(); },
        [&] {
            output->commit();
            EXPECT_EQ(whenGivenTheAcl, 0600U);
        });
    if (unavailable) GTEST_SKIP() << *unavailable;
    EXPECT_EQ(textOf(file), "new");
    EXPECT_EQ(aclOf(file), before);
}

// The folder's default ACL, which gives no right to run and overrides the umask, or else the umask.
TEST_P(FileAttributesIn, ANewFileGetsWhatItsFolderGivesOneAsTouchDoes) {
    const Setting setting = GetParam();
    const ScratchDirectory& folder = folder_;
    run([&] {
        const mode_t former = umask(027);
        const platform::Finally restored([&] { umask(former); });
        const struct {
            const char* name;
            std::string defaults;
        } folders[] = {
            {"named", "u::rwx,g::r-x,o::---,m::rwx," + nobodyMay("rw-")},
            {"narrow mask", "u::rw-,g::rwx,o::rw-,m::r--," + nobodyMay("rwx")},
            {"minimal", "u::rwx,g::r-x,o::r--"},
            {"none", ""},
        };
        for (const auto& [name, defaults] : folders) {
            const fs::path in = folder / name;
            fs::create_directory(in);
            if (!defaults.empty()) {
                ASSERT_TRUE(setAcl("-d --set " + defaults, in)) << name;
            }
            writeOutput(setting, in / "made", "made");
            ASSERT_EQ(std::system(("touch " + quoted(in / "touched")).c_str()), 0);
            EXPECT_EQ(aclOf(in / "made"), aclOf(in / "touched")) << name;
            EXPECT_EQ(modeOf(in / "made"), modeOf(in / "touched")) << name;
        }
        EXPECT_EQ(modeOf(folder / "none/made"), 0640U);
    });
}

/// Groups that the user whom tests play belongs to, and does not.
constexpr gid_t kTheirGroup = 4242;
constexpr gid_t kAnotherGroup = 4343;

/// Becomes that user, in a group of theirs beside their own.
std::optional<std::string> becomeNobody() {
    if (setgroups(1, &kTheirGroup) != 0) return refusal("setgroups");
    if (setgid(kNobody) != 0) return refusal("setgid");
    if (setuid(kNobody) != 0) return refusal("setuid");
    return std::nullopt;
}

struct Owner {
    uid_t user;
    gid_t group;
    bool operator==(const Owner&) const = default;
};

void PrintTo(const Owner& owner, std::ostream* out) {
    *out << owner.user << ':' << owner.group;
}

Owner ownerOf(const fs::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) return {};
    return {status.st_uid, status.st_gid};
}

// Root gives both; another user keeps the group where they belong to it, and else gives their own.
// Giving a file its owner keeps its set-gid bit where its group may not run it, so the permissions
// passed on must never hold that bit, whichever is given first.
TEST_P(FileAttributesIn, AReplacedFileKeepsItsOwnerAndGroupWhereThisUserMayGiveThem) {
    if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
    const Setting setting = GetParam();
    const ScratchDirectory& folder = folder_;
    fs::permissions(folder.path(), fs::perms(0755));
    if (const auto unreachable = whyUserCannotReach(kNobody, folder.path()))
        GTEST_SKIP() << *unreachable;
    const fs::path theirs = folder / "theirs";
    fs::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
    const struct {
        fs::path file;
        Owner before;
        Owner after;
        mode_t mode = 0666;
        mode_t kept = 0666;
    } files[] = {
        {folder / "nobody's", {kNobody, kNobody}, {kNobody, kNobody}},
        {folder / "nobody's, set-id", {kNobody, kNobody}, {kNobody, kNobody}, 06640, 0640},
        {theirs / "their group", {kNobody, kTheirGroup}, {kNobody, kTheirGroup}},
        {theirs / "root's, their group", {0, kTheirGroup}, {kNobody, kTheirGroup}},
        {theirs / "another group", {0, kAnotherGroup}, {kNobody, kNobody}},
    };
    // Root replaces the first of them, and that user the rest.
    constexpr std::size_t kRoots = 2;
    for (const auto& row : files) {
        folder.write(row.file.lexically_relative(folder.path()), "old");
        // Giving a file away takes its set-id bits.
        ASSERT_EQ(chown(row.file.c_str(), row.before.user, row.before.group), 0);
        fs::permissions(row.file, fs::perms(row.mode));
        ASSERT_EQ(modeOf(row.file), row.mode) << row.file;
    }
    run([&] {
        for (const auto& row : std::span(files).first(kRoots))
            writeOutput(setting, row.file, "root's");
        const auto unavailable = inAChild(becomeNobody, [&] {
            for (const auto& row : std::span(files).subspan(kRoots))
                writeOutput(setting, row.file, "theirs");
        });
        if (unavailable) ADD_FAILURE() << *unavailable;
        for (const auto& row : files) {
            EXPECT_EQ(ownerOf(row.file), row.after) << row.file;
            EXPECT_EQ(modeOf(row.file), row.kept) << row.file;
        }
        EXPECT_EQ(textOf(theirs / "their group"), "theirs");
    });
}

/// The words that refuse `file` as an output, since what its draft must be given cannot be read.
std::string refusedAsUnreadable(const fs::path& file) {
    return file.string() +
           ": cannot be written, since what it must be given (its owner, ACL and attributes, or "
           "what its folder gives a new file) cannot be read (code -14)";
}

// Without /proc, what a replaced file had is read through a descriptor opened by its name, for
// reading or else for writing. Its user attributes need the right to read it.
TEST_P(FileAttributesIn, AUsersOwnWriteOnlyFileIsReplacedAndKeepsItsModeUnlessItHasUserAttributes) {
    const Setting setting = GetParam();
    const ScratchDirectory& folder = folder_;
    const fs::path theirs = folder / "theirs";
    fs::create_directory(theirs);
    if (geteuid() == 0) {
        if (const auto& why = whyNoOtherUser()) GTEST_SKIP() << *why;
        fs::permissions(folder.path(), fs::perms(0755));
        if (const auto unreachable = whyUserCannotReach(kNobody, folder.path()))
            GTEST_SKIP() << *unreachable;
        ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
    }
    run([&] {
        const auto unavailable = asAUserWhomModesConcern(folder.path(), [&] {
            const fs::path plain = folder.write("theirs/write-only", "old");
            const fs::path noted = folder.write("theirs/noted", "old");
            ASSERT_EQ(setxattr(noted.c_str(), kNote, "noted", 5, 0), 0);
            for (const fs::path& file : {plain, noted}) fs::permissions(file, fs::perms(0200));

            writeOutput(setting, plain, "new");
            EXPECT_EQ(refusalOf(noted, Writer::ThisProcess), refusedAsUnreadable(noted));
            EXPECT_EQ(modeOf(plain), 0200U);
            for (const fs::path& file : {plain, noted}) fs::permissions(file, fs::perms(0600));
            EXPECT_EQ(textOf(plain), "new");
            EXPECT_EQ(textOf(noted), "old");
        });
        EXPECT_EQ(unavailable, std::nullopt);
    });
}

// As where a file system fails to answer: then nothing is made, and the output stays as it was.
TEST_P(FileAttributesIn, AnOutputIsRefusedWhereWhatItMustBeGivenCannotBeRead) {
    const ScratchDirectory& folder = folder_;
    if (const auto unavailable = withCallsThatFail({}, EIO, [] {})) GTEST_SKIP() << *unavailable;
    // Through the name that /proc gives a descriptor, or else through a descriptor.
    const struct {
        const char* name;
        bool replaced;
        std::vector<long> calls;
    } outputs[] = {
        {"its ACL", true, {SYS_getxattr, SYS_fgetxattr}},
        {"its attributes", true, {SYS_listxattr, SYS_flistxattr}},
        {"its folder's default ACL", false, {SYS_getxattr, SYS_fgetxattr}},
    };
    // Without a user attribute, whose value would be read through the same calls.
    for (const auto& output : outputs) {
        if (output.replaced) folder.write(output.name, "old");
    }
    run([&] {
        for (const auto& output : outputs) {
            const fs::path file = folder / output.name;
            const auto unavailable = withCallsThatFail(output.calls, EIO, [&] {
                EXPECT_EQ(refusalOf(file, Writer::ThisProcess), refusedAsUnreadable(file));
            });
            EXPECT_EQ(unavailable, std::nullopt);
            if (output.replaced) {
                EXPECT_EQ(textOf(file), "old") << output.name;
            }
        }
        EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"its ACL", "its attributes"}));
    });
}

// The old output stays, and no draft, where its new copy cannot take what it had.
TEST_P(FileAttributesIn, AnOutputStaysAsItWasWhereWhatItHadCannotBeGivenToItsNewCopy) {
    const Setting setting = GetParam();
    const ScratchDirectory& folder = folder_;
    if (const auto unavailable = withCallsThatFail({}, EIO, [] {})) GTEST_SKIP() << *unavailable;
    const struct {
        const char* name;
        bool acl;
        bool note;
        long call;
    } outputs[] = {
        {"with an ACL", true, false, SYS_fsetxattr},
        {"with an attribute", false, true, SYS_fsetxattr},
        // The draft loses what ACL its folder gave it, which is none here.
        {"with neither", false, false, SYS_fremovexattr},
    };
    for (const auto& output : outputs) {
        const fs::path file = folder.write(output.name, "old");
        if (output.acl) {
            ASSERT_TRUE(setAcl("-m " + nobodyMay("r--"), file));
        }
        if (output.note) {
            ASSERT_EQ(setxattr(file.c_str(), kNote, "old", 3, 0), 0);
        }
    }
    run([&] {
        for (const auto& output : outputs) {
            const fs::path file = folder / output.name;
            const std::string acl = aclOf(file);
            const auto unavailable = withCallsThatFail({output.call}, EIO, [&] {
                try {
                    writeOutput(setting, file, "new");
                    ADD_FAILURE() << "committed " << file;
                } catch (const Failure& failure) {
                    EXPECT_EQ(failure.message(),
                              file.string() +
                                  ": cannot be written: its new copy cannot take its place: what "
                                  "the file had cannot be given to it: Input/output error (code "
                                  "-5)");
                }
            });
            EXPECT_EQ(unavailable, std::nullopt);
            EXPECT_EQ(textOf(file), "old") << output.name;
            EXPECT_EQ(aclOf(file), acl) << output.name;
        }
        EXPECT_EQ(namesIn(folder.path()),
                  (std::vector<std::string>{"with an ACL", "with an attribute", "with neither"}));
    });
}

// Without /proc, what the file had is read through a descriptor of its own, opened by its name,
// which must then hold the very file that was looked at, not another put under the name since.
TEST(FileAttributes, AreNotReadWithoutProcFromAnotherFileThatHasTakenTheName) {
    const ScratchDirectory folder;
    if (const auto unavailable = whyNoAttributes(folder)) GTEST_SKIP() << *unavailable;
    const fs::path file = folder.write("file", "old");
    const fs::path other = folder.write("other", "other");
    ASSERT_EQ(setxattr(other.c_str(), kNote, "other", 5, 0), 0);
    const auto unavailable = withoutProc([&] {
        const Descriptor held(open(folder.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        const Descriptor looked(open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        ASSERT_TRUE(held && looked);
        EXPECT_TRUE(FileAttributes::ofReplaced(held.get(), "file", looked.get(), 0644).has_value());
        fs::rename(other, file);
        EXPECT_FALSE(
            FileAttributes::ofReplaced(held.get(), "file", looked.get(), 0644).has_value());
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

class OnAFileSystemWithoutAttributes : public InEachSetting {};

INSTANTIATE_TEST_SUITE_P(, OnAFileSystemWithoutAttributes, testing::ValuesIn(kSettings),
                         nameOfSetting);

// There is nothing to pass on, and no ACL to take from the draft, which is no failure.
TEST_P(OnAFileSystemWithoutAttributes, AFileIsReplacedOrMadeWithTheModeThatIsDue) {
    const Setting setting = GetParam();
    const ScratchDirectory folder;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    if (const auto unavailable = withAFileSystemWithoutAttributes(disk, [] {}))
        GTEST_SKIP() << *unavailable;
    run([&] {
        const auto unavailable = withAFileSystemWithoutAttributes(disk, [&] {
            umask(027);
            const fs::path replaced = folder.write("disk/replaced", "old");
            fs::permissions(replaced, fs::perms(0604));
            writeOutput(setting, replaced, "new");
            writeOutput(setting, disk / "made", "made");
            EXPECT_EQ(textOf(replaced), "new");
            EXPECT_EQ(modeOf(replaced), 0604U);
            EXPECT_EQ(textOf(disk / "made"), "made");
            EXPECT_EQ(modeOf(disk / "made"), 0640U);
            EXPECT_EQ(namesIn(disk), (std::vector<std::string>{"made", "replaced"}));
        });
        EXPECT_EQ(unavailable, std::nullopt);
    });
}

}  // namespace
}  // namespace dwfhost
