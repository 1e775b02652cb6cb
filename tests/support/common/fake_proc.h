#pragma once

#include <functional>
#include <optional>
#include <string>

namespace support {

/// What stands in for the system's /proc in `withAFakeProc`. In each, `/proc/self/fd/N` leads to
/// the very file that descriptor N holds, where the proc file system makes that link or the body
/// makes it, so that only what /proc is tells it from the system's.
enum class FakeProc {
    /// Another file system over /proc, which others may write in, and in it `self`, a link to the
    /// folder `self` of a proc file system that is mounted at /proc/system.
    LinkToAProc,
    /// The same, where `self` is a link to /proc/folder, a plain folder of links to what the folder
    /// `self` of that proc file system holds, which the body may change, but for `fd`, an empty
    /// folder for the body's links.
    LinkToAFolder,
    /// The proc file system, with another file system over the folder of this process's own
    /// descriptors, empty for the body's links; the processes that it starts see their own.
    OverTheDescriptors,
};

/// Runs `body` in a child process, with the assertions of the test that calls this, where /proc
/// is `fake`, in a mount namespace of the child's own so that nothing outside changes. The link
/// `self` belongs to another user where `whyNoOtherUser` allows, else to this one. Where the child
/// may not mount, or /proc is absent, it runs nothing and this gives why, for the test to skip.
[[nodiscard]] std::optional<std::string> withAFakeProc(FakeProc fake,
                                                       const std::function<void()>& body);

}  // namespace support
