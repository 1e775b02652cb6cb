// A /proc that is not the proc file system, as a chroot's plain folder or a file system mounted
// over it that others may write in, names nothing, however convincingly it answers: another user
// could put links there that lead anywhere.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/fake_proc.h"
#include "support/scratch_directory.h"
#include "support/temporary_files.h"
#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using support::FakeProc;

/// Whether `name` leads to the very file that `descriptor` holds.
bool leadsTo(const std::string& name, int descriptor) {
    struct stat named {};
    struct stat held {};
    return stat(name.c_str(), &named) == 0 && fstat(descriptor, &held) == 0 &&
           sameFile(named, held);
}

// Without a name for a file that has none, a temporary file is made only where nobody else could
// rename it, as where /proc is absent.
TEST(AFakeProc, NamesNoDescriptorNorThisProgramAndMakesTemporaryFilesAsWithoutProc) {
    if (!support::procIsMounted()) GTEST_SKIP() << "/proc is not mounted";
    const support::TemporaryFiles temporary;
    const fs::path shared = temporary.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    if (!support::makesNamelessFiles(shared)) {
        GTEST_SKIP() << "the file system of the temporary directory makes no file without a name";
    }
    const support::ScratchDirectory directory;
    ASSERT_EQ(setenv("TMPDIR", shared.c_str(), 1), 0);
    const File file = openFile(directory.write("file", "abc").u16string(), "rb");
    ASSERT_TRUE(file);
    const int held = fileno(file.get());
    const std::string name = "/proc/self/fd/" + std::to_string(held);
    EXPECT_EQ(nameOfDescriptor(held), name);
    EXPECT_EQ(nameOfThisProgram(), fs::read_symlink("/proc/self/exe").string());
    EXPECT_TRUE(createTemporaryFile(u"DWF"));

    const struct {
        FakeProc fake;
        const char* name;
        bool namesTheProgram;
    } fakes[] = {
        {FakeProc::LinkToAProc, "a link to a proc file system", false},
        {FakeProc::LinkToAFolder, "a link to a plain folder", false},
        {FakeProc::OverTheDescriptors, "over the descriptors", true},
    };
    for (const auto& row : fakes) {
        SCOPED_TRACE(row.name);
        const auto unavailable = support::withAFakeProc(row.fake, [&] {
            if (!fs::exists(name)) fs::create_symlink(directory / "file", name);
            ASSERT_TRUE(leadsTo(name, held));
            EXPECT_EQ(nameOfDescriptor(held), std::nullopt);
            EXPECT_EQ(nameOfThisProgram().has_value(), row.namesTheProgram);
            EXPECT_FALSE(createTemporaryFile(u"DWF"));
            EXPECT_TRUE(fs::is_empty(shared));
        });
        if (unavailable) GTEST_SKIP() << *unavailable;
    }
}

}  // namespace
}  // namespace platform
