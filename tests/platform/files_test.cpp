#include "platform/files.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"
#include "support/temporary_files.h"

namespace platform {
namespace {

TEST(Files, WideNamesReachTheSystemAsUtf8) {
    const support::ScratchDirectory directory;
    const std::u16string name = directory.path().u16string() + u"/pl\u00E4ne\U0001F600";

    EXPECT_FALSE(openFile(name, "rb"));
    EXPECT_TRUE(openFile(name, "wb"));
    EXPECT_TRUE(exists(directory / "pl\xC3\xA4ne\xF0\x9F\x98\x80"));
    EXPECT_FALSE(openFile(name + u'\0' + u".dwf", "rb"));
    EXPECT_TRUE(removeFile(name));
    EXPECT_FALSE(removeFile(name));
}

TEST(Files, ATemporaryFileIsNewAndItsOwnersAlone) {
    namespace fs = std::filesystem;
    const support::TemporaryFiles directory;

    const auto first = createTemporaryFile(u"D\u00C4F");
    const auto second = createTemporaryFile(u"D\u00C4F");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->name, second->name);
    EXPECT_TRUE(first->name.starts_with(directory.path().u16string() + u"/D\u00C4F"));
    EXPECT_EQ(fs::status(first->name).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    std::fputs("abc", first->file.get());
    std::fflush(first->file.get());
    EXPECT_EQ(fileSize(*openFile(first->name, "rb")), 3U);

    EXPECT_FALSE(createTemporaryFile(u"./DWF"));
    EXPECT_EQ(directory.count(), 2U);
    fs::remove_all(directory.path());
    EXPECT_FALSE(createTemporaryFile(u"DWF"));
}

}  // namespace
}  // namespace platform
