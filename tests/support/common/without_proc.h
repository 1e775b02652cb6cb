#pragma once

#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `body` in a child process that sees no /proc, with the assertions of the test that calls
/// this: a failure in the child fails that test, and the child prints it as it happens.
///
/// Where /proc is mounted, the child takes a mount namespace of its own, keeps its mounts from
/// those outside and mounts an empty file system over /proc there, which the body may change, so
/// that nothing outside the child changes. Where / is no mount point, as in a chroot, only the
/// mount of /proc is kept apart, so the body mounts nothing but over /proc. Where it may not (it
/// needs the right to administer the system, and a system that has namespaces), it runs nothing and
/// this gives why, for the test to skip, naming it. Where /proc is absent already, the child runs
/// the body as it is.
[[nodiscard]] std::optional<std::string> withoutProc(const std::function<void()>& body);

/// Gives this process a mount namespace of its own and keeps its mounts from those outside: all of
/// them, or where / is no mount point, as in a chroot, the mount of /proc alone, so that only what
/// is mounted over /proc stays inside. Why it cannot, or nothing once it has.
[[nodiscard]] std::optional<std::string> keepMountsApart();

/// Gives this process a user namespace of its own in which it is still itself, with the right to
/// mount there, as a user other than root needs for `keepMountsApart`. It maps the user through
/// /proc. Why it cannot, or nothing once it has.
[[nodiscard]] std::optional<std::string> enterAUserNamespace();

/// Why `withoutProc` cannot hide /proc here, asked once; nothing where it can. A test that checks
/// something with /proc only to compare it with what comes without asks first, so that it skips
/// before it checks anything.
[[nodiscard]] std::optional<std::string> whyProcCannotBeHidden();

/// Whether this process can read /proc/self, which is where what needs /proc looks. A test whose
/// very subject needs it skips where this is false.
[[nodiscard]] bool procIsMounted();

}  // namespace support
