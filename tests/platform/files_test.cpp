#include "platform/files.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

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

}  // namespace
}  // namespace platform
