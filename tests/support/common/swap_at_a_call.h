#pragma once

#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `body` in a child process where the first time that it makes the system call numbered
/// `call`, the call waits while `swap` runs, and then goes on as if nothing had come between: what
/// another process could do at that very moment, done without a race. The assertions are those of
/// the test that calls this. Where the child cannot be made to wait so, it runs nothing and this
/// gives why, for the test to skip, naming it.
[[nodiscard]] std::optional<std::string> withASwapAtTheFirst(long call,
                                                             const std::function<void()>& swap,
                                                             const std::function<void()>& body);

}  // namespace support
