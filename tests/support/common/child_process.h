#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// Runs `body` in a child process, with the assertions of the test that calls this: a failure in
/// the child fails that test, and the child prints it as it happens. The child first calls
/// `prepare`, which changes what it must in the child alone and gives why it cannot, if it cannot;
/// then the child runs nothing and this gives that reason, for the test to skip, naming it. The
/// child ends without destroying what it inherited.
[[nodiscard]] std::optional<std::string> inAChild(
    const std::function<std::optional<std::string>()>& prepare, const std::function<void()>& body);

/// Starts a process that calls `run` with `command`'s words in the form that the `exec` calls take,
/// ending in a null, and ends with status 127 where `run` returns. Its process id, or -1.
pid_t startProcess(std::vector<std::string> command, const std::function<void(char** argv)>& run);

/// The user whom a test plays where it needs one other than root and this one.
constexpr uid_t kNobody = 65534;

/// Why a test cannot play `kNobody` here, nothing where it can: giving them a file and becoming
/// them in a child both need root, and the user that runs the tests must be another. Asked once.
[[nodiscard]] const std::optional<std::string>& whyNoOtherUser();

/// Whether `check` holds in a child process, which is `user` where one is given; false also where
/// it cannot become that user.
[[nodiscard]] bool holdsInAChild(std::optional<uid_t> user, const std::function<bool()>& check);

/// Why `user` cannot reach `folder`, where a test gives them what they need: it cannot become
/// them, or a folder on the way is closed to them. Nothing where they can.
[[nodiscard]] std::optional<std::string> whyUserCannotReach(uid_t user,
                                                            const std::filesystem::path& folder);

/// Runs `body` as `inAChild` does, as a user whom the modes of files concern: this one where it is
/// not root, and else the other user, who must be able to reach `folder`; why it cannot, if it
/// cannot.
[[nodiscard]] std::optional<std::string> asAUserWhomModesConcern(
    const std::filesystem::path& folder, const std::function<void()>& body);

/// Why something cannot be done here: what was tried, and what the system said of it in `errno`;
/// where it did not permit a user other than root, that it is so.
std::string refusal(const char* step);

}  // namespace support
