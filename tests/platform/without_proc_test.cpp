// The tests that hide /proc run in a chroot too, where / is no mount point, and change no mount
// outside their own process there either.

#include "support/without_proc.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/child_process.h"

namespace {

/// Enters a chroot whose root is a folder on a file system of the child's own, with a mount of
/// /proc there that is shared, so that one made over it where it was not kept apart would show.
/// The file system stands over /proc, since where / is no mount point only that is kept apart.
std::optional<std::string> enterAChroot() {
    using support::refusal;
    if (auto refused = support::keepMountsApart()) return refused;
    if (mount("none", "/proc", "tmpfs", 0, "size=64k") != 0 || mkdir("/proc/root", 0700) != 0 ||
        mkdir("/proc/root/proc", 0555) != 0 ||
        mount("proc", "/proc/root/proc", "proc", 0, nullptr) != 0 ||
        mount(nullptr, "/proc/root/proc", nullptr, MS_SHARED, nullptr) != 0) {
        return refusal("cannot mount /proc in the chroot");
    }
    if (chroot("/proc/root") != 0 || chdir("/") != 0) return refusal("cannot change the root");
    return std::nullopt;
}

TEST(WithoutProc, RunsInAChrootWhoseRootIsNoMountPoint) {
    const auto hides = [] {
        const auto refused = support::withoutProc([] { EXPECT_FALSE(support::procIsMounted()); });
        EXPECT_EQ(refused, std::nullopt);
    };
    // Where /proc is absent already, nothing needs hiding, wherever the root stands.
    if (!support::procIsMounted()) {
        hides();
        return;
    }

    const auto unavailable = support::inAChild(enterAChroot, [&] {
        ASSERT_TRUE(support::procIsMounted());
        hides();
        EXPECT_TRUE(support::procIsMounted());
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
