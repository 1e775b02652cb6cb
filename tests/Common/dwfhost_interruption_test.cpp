// SIGINT, SIGTERM, SIGHUP and the other signals that end a program end dwfhost as they would any
// program, and leave its output as it was and no draft beside it.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/filter_test.h"
#include "support/scratch_directory.h"
#include "support/swap_at_a_call.h"
#include "support/without_nameless_files.h"
#include "support/without_proc.h"

namespace {

using namespace support;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

/// Every signal that dwfhost catches: those that a user sends most, those that end a program with a
/// core, that a timer, a pipe or the system sends, the first and last of those left to programs,
/// and those that the system sends for a fault, here sent by another process. SIGXFSZ, of a file
/// that outgrows its limit, is ignored: the write fails instead, which dwfhost cleans up after.
const std::vector<int>& caughtSignals() {
    static const std::vector<int> signals = {
        SIGINT,  SIGTERM,  SIGHUP,    SIGQUIT, SIGTRAP,   SIGABRT, SIGUSR1, SIGUSR2,
        SIGPIPE, SIGALRM,  SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
        SIGSYS,  SIGRTMIN, SIGRTMAX,  SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,
    };
    return signals;
}

std::string nameOf(int signal) {
    if (signal == SIGRTMIN) return "RTMIN";
    if (signal == SIGRTMAX) return "RTMAX";
    return sigabbrev_np(signal);
}

constexpr const char* kCommands[] = {"render", "save"};

/// What each command's output begins with.
std::string beginningOf(const std::string& command) {
    return command == "render" ? "\x89PNG" : "(DWF V";
}

/// Whether a process's wait status says that `signal` ended it.
bool endedBy(int status, int signal) {
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

/// This process's environment, but that a sanitizer built into dwfhost leaves the faults to
/// dwfhost: it would handle them itself from the start, also where they were ignored, and take one
/// sent by another process for one of dwfhost's own. It reads this through /proc alone.
std::vector<std::string> environmentOfDwfhost() {
    std::string sanitizer = "ASAN_OPTIONS=";
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (entry.starts_with(sanitizer)) {
            sanitizer = std::string(entry) + ':';
        } else {
            environment.emplace_back(entry);
        }
    }
    environment.push_back(sanitizer + "handle_segv=0:handle_sigbus=0:handle_sigfpe=0");
    return environment;
}

/// A dwfhost that this process started, and kills where it has not ended.
class Started {
public:
    /// Runs `dwfhost command input out` in `folder`, with `ignored` ignored where one is given.
    Started(const ScratchDirectory& folder, const std::string& command, const std::string& input,
            std::optional<int> ignored = std::nullopt)
        : environment_(environmentOfDwfhost()) {
        // Made before the process starts, which may not allocate: another thread of this one may
        // hold the allocator's lock.
        std::vector<char*> variables;
        for (std::string& variable : environment_) variables.push_back(variable.data());
        variables.push_back(nullptr);
        const std::vector<int>& signals = caughtSignals();
        pid_ = startProcess({BUILD_DIRECTORY "/dwfhost", command, folder / input, folder / "out"},
                            [&](char** argv) {
                                // What the tests run under may ignore some. A core would be written
                                // where the system keeps them.
                                for (const int signal : signals) std::signal(signal, SIG_DFL);
                                const struct rlimit noCore = {0, 0};
                                setrlimit(RLIMIT_CORE, &noCore);
                                if (ignored) std::signal(*ignored, SIG_IGN);
                                execve(argv[0], argv, variables.data());
                            });
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    ~Started() {
        if (running()) kill(pid_, SIGKILL);
        status();
    }

    pid_t pid() const { return pid_; }

    void interrupt(int signal) {
        if (running()) kill(pid_, signal);
    }

    bool running() {
        if (status_ || pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        status_ = status;
        return false;
    }

    /// Waits until it ends, and gives its wait status, or -1.
    int status() {
        if (!status_ && pid_ > 0) {
            int status = -1;
            waitpid(pid_, &status, 0);
            status_ = status;
        }
        return status_.value_or(-1);
    }

private:
    std::vector<std::string> environment_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

/// Waits until the folder holds a draft, made by `dwfhost`; false where it ended first.
bool waitForADraft(const ScratchDirectory& folder, Started& dwfhost) {
    while (dwfhost.running()) {
        if (std::ranges::any_of(namesIn(folder.path()), [](const std::string& name) {
                return name.starts_with(".dwfhost-");
            })) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// Lets `dwfhost`, where it waits to open the pipe as its drawing, open it and find it empty.
void release(const fs::path& pipe, Started& dwfhost) {
    // A pipe refuses a writer that will not wait for a reader, while it has none.
    int end = -1;
    while ((end = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO &&
           dwfhost.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (end >= 0) close(end);
}

/// Runs `body` where the draft has a name in the folder, for a while at least; why it cannot, if
/// it cannot.
using Setting = std::optional<std::string> (*)(const std::function<void()>& body);

struct NamedSetting {
    const char* name;
    Setting run;
};

void PrintTo(const NamedSetting& setting, std::ostream* out) {
    *out << setting.name;
}

class DwfhostInterrupted : public testing::TestWithParam<NamedSetting> {};

INSTANTIATE_TEST_SUITE_P(
    , DwfhostInterrupted,
    testing::Values(NamedSetting{"WithoutProc", withoutProc},
                    NamedSetting{"WithoutNamelessFiles", withoutNamelessFiles}),
    [](const testing::TestParamInfo<NamedSetting>& setting) { return setting.param.name; });

// dwfhost waits for ever to open the drawing, a pipe that nobody writes, with its draft made.
TEST_P(DwfhostInterrupted, LeavesTheOutputAsItWasAndNoDraft) {
    const auto unavailable = GetParam().run([] {
        for (const char* command : kCommands) {
            for (const int signal : caughtSignals()) {
                for (const bool existed : {false, true}) {
                    SCOPED_TRACE(std::string(command) + ", " + nameOf(signal) +
                                 (existed ? ", replacing" : ", new"));
                    const ScratchDirectory folder;
                    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
                    if (existed) folder.write("out", "old");
                    Started dwfhost(folder, command, "pipe");
                    EXPECT_TRUE(waitForADraft(folder, dwfhost));
                    dwfhost.interrupt(signal);
                    EXPECT_TRUE(endedBy(dwfhost.status(), signal));
                    EXPECT_EQ(namesIn(folder.path()),
                              existed ? (Names{"out", "pipe"}) : (Names{"pipe"}));
                    if (existed) {
                        EXPECT_EQ(asText(folder.read("out")), "old");
                    }
                }
            }
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

/// Waits until `signal` waits for process `pid`, or has ended it: the call that the process waits
/// in goes on only then.
void waitUntilPendingOrEnded(pid_t pid, int signal) {
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    const unsigned long bit = 1UL << (signal - 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream lines(status);
        if (!lines) return;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t value = line.find_first_not_of(" \t", line.find(':') + 1);
            if (value == std::string::npos) continue;
            if (line.starts_with("State:") && (line[value] == 'Z' || line[value] == 'X')) return;
            if (line.starts_with("ShdPnd:") && (std::stoul(line.substr(value), nullptr, 16) & bit))
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "process " << pid << " neither ended nor held the signal";
}

/// With /proc and files without a name, the draft is named only during the move, by its second
/// name.
std::optional<std::string> withNamelessFiles(const std::function<void()>& body) {
    if (!procIsMounted()) return "/proc is not mounted";
    if (!makesNamelessFiles(fs::temp_directory_path())) {
        return "the file system of the temporary directory makes no file without a name";
    }
    body();
    return std::nullopt;
}

class DwfhostInterruptedAtTheMove : public DwfhostInterrupted {};

INSTANTIATE_TEST_SUITE_P(
    , DwfhostInterruptedAtTheMove,
    testing::Values(NamedSetting{"WithASecondName", withNamelessFiles},
                    NamedSetting{"WithoutNamelessFiles", withoutNamelessFiles}),
    [](const testing::TestParamInfo<NamedSetting>& setting) { return setting.param.name; });

// The signal comes as the draft is moved over the old output, and acts once the new one is whole.
TEST_P(DwfhostInterruptedAtTheMove, EndsOnceTheNewOutputIsInPlace) {
    if (const auto unavailable = withASwapAtTheFirst(
            SYS_renameat, [] {}, [] {})) {
        GTEST_SKIP() << *unavailable;
    }
    const auto unavailable = GetParam().run([&] {
        for (const char* command : kCommands) {
            for (const int signal : caughtSignals()) {
                SCOPED_TRACE(std::string(command) + ", " + nameOf(signal));
                const ScratchDirectory folder;
                folder.write("drawing.dwf", onPaper("L 0,0 1000,500"));
                folder.write("out", "old");
                // Known once `fork` returns, which may be after dwfhost waits in the move.
                std::atomic<pid_t> moving = 0;
                const auto interrupt = [&] {
                    pid_t pid = 0;
                    while ((pid = moving) == 0) std::this_thread::yield();
                    if (pid < 0) return;
                    kill(pid, signal);
                    waitUntilPendingOrEnded(pid, signal);
                };
                EXPECT_EQ(withASwapAtTheFirst(SYS_renameat, interrupt,
                                              [&] {
                                                  Started dwfhost(folder, command, "drawing.dwf");
                                                  moving = dwfhost.pid();
                                                  EXPECT_TRUE(endedBy(dwfhost.status(), signal));
                                              }),
                          std::nullopt);
                EXPECT_EQ(namesIn(folder.path()), (Names{"drawing.dwf", "out"}));
                EXPECT_THAT(asText(folder.read("out")), testing::StartsWith(beginningOf(command)));
            }
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

// As under nohup: a signal that was ignored as dwfhost started does not end it, and it goes on to
// read the drawing, which here is empty.
TEST(DwfhostSignals, StayIgnoredWhereTheyWereIgnoredAsItStarted) {
    const auto unavailable = withoutNamelessFiles([] {
        for (const char* command : kCommands) {
            for (const int signal : caughtSignals()) {
                SCOPED_TRACE(std::string(command) + ", " + nameOf(signal));
                const ScratchDirectory folder;
                ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
                Started dwfhost(folder, command, "pipe", signal);
                EXPECT_TRUE(waitForADraft(folder, dwfhost));
                dwfhost.interrupt(signal);
                release(folder / "pipe", dwfhost);
                const int status = dwfhost.status();
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
                EXPECT_EQ(namesIn(folder.path()), Names{"pipe"});
            }
        }
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
