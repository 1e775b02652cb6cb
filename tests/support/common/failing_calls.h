#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// Runs `body` in a child process where each system call numbered as one of `calls` fails with
/// `error`, a value of `errno`, without being made, as where a file system answers so; also in the
/// programs that the child starts. The assertions are those of the test that calls this. Where the
/// child cannot be kept from the calls, it runs nothing and this gives why, for the test to skip,
/// naming it.
[[nodiscard]] std::optional<std::string> withCallsThatFail(const std::vector<long>& calls,
                                                           int error,
                                                           const std::function<void()>& body);

}  // namespace support
