// The tests that hide /proc run in a chroot too, where / is no mount point, and change no mount
// outside their own process there either.

#include "support/without_proc.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/scratch_directory.h"

namespace {

TEST(WithoutProc, HidesProcInAChrootWhoseRootIsNoMountPoint) {
    const support::ScratchDirectory root;
    const std::string proc = (root / "proc").string();
    std::filesystem::create_directory(proc);
    // The mount of /proc in the chroot is shared, so that one made over it where it was not kept
    // apart would show here.
    const auto enter = [&]() -> std::optional<std::string> {
        if (unshare(CLONE_NEWNS) != 0) return support::refusal("cannot make a mount namespace");
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("proc", proc.c_str(), "proc", 0, nullptr) != 0 ||
            mount(nullptr, proc.c_str(), nullptr, MS_SHARED, nullptr) != 0) {
            return support::refusal("cannot mount /proc in the chroot");
        }
        if (chroot(root.path().c_str()) != 0 || chdir("/") != 0) {
            return support::refusal("cannot change the root");
        }
        return std::nullopt;
    };
    const auto unavailable = support::inAChild(enter, [] {
        ASSERT_TRUE(support::procIsMounted());
        const auto refused = support::withoutProc([] { EXPECT_FALSE(support::procIsMounted()); });
        EXPECT_EQ(refused, std::nullopt);
        EXPECT_TRUE(support::procIsMounted());
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
