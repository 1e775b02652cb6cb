#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace support {

/// A system call that a test stops at: any call numbered `number`, or where `bits` are given, only
/// one whose argument numbered `argument` has every one of them in its low half, as
/// `{SYS_openat, 2, O_CREAT | O_EXCL}` is an open that makes a file and fails where one stands.
struct SystemCall {
    SystemCall(long numbered) : number(numbered) {}
    SystemCall(long numbered, std::size_t at, std::uint32_t having)
        : number(numbered), argument(at), bits(having) {}

    long number;
    std::size_t argument = 0;
    std::uint32_t bits = 0;
};

/// Runs `body` in a child process where the first time that it makes `call`, the call waits while
/// `swap` runs, and then goes on as if nothing had come between: what another process could do at
/// that very moment, done without a race. The processes that the child starts stop at it too, and
/// `swap` runs in another thread of the child. The assertions are those of the test that calls
/// this. Where the child cannot be made to wait so, it runs nothing and this gives why, for the
/// test to skip, naming it.
[[nodiscard]] std::optional<std::string> withASwapAtTheFirst(SystemCall call,
                                                             const std::function<void()>& swap,
                                                             const std::function<void()>& body);

}  // namespace support
