/*
 * Runs test code in forked children and turns what happens there into a result for the calling
 * test. A refusal travels back as text through a pipe, while failures and yes-or-no checks travel
 * in the exit status. Children leave through _exit, so destructors and exit handlers inherited
 * from the test program do not run in them. The helpers about users build on these children, since
 * a process that gives up root cannot take it back.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace support {
namespace {

// Needs a running test, since current_test_info() is null outside one.
int failureCount() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

/// Runs in the child, and never returns.
[[noreturn]] void runChild(int report, const std::function<std::optional<std::string>()>& prepare,
                           const std::function<void()>& body) {
    if (const auto refused = prepare()) {
        static_cast<void>(write(report, refused->data(), refused->size()));
        _exit(0);
    }
    const int before = failureCount();
    try {
        body();
    } catch (const std::exception& thrown) {
        ADD_FAILURE() << "threw " << thrown.what();
    } catch (...) {
        ADD_FAILURE() << "threw";
    }
    // _exit flushes no stdio buffers, so output still waiting in one would be lost.
    std::fflush(nullptr);
    _exit(failureCount() == before ? 0 : 1);
}

/// Tries what `whyNoOtherUser` says.
std::optional<std::string> tryAnotherUser() {
    if (geteuid() == kNobody) {
        return "the tests run as user " + std::to_string(kNobody) +
               ", whom a test plays as another user";
    }
    const ScratchDirectory folder;
    const std::filesystem::path file = folder.write("theirs", "");
    if (chown(file.c_str(), kNobody, kNobody) != 0) {
        return refusal("cannot give a file to another user");
    }
    // Being allowed to chown does not prove that the ids can be switched, so that is tried
    // separately.
    if (!holdsInAChild(kNobody, [] { return true; })) {
        return "cannot become another user; only root may";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> inAChild(const std::function<std::optional<std::string>()>& prepare,
                                    const std::function<void()>& body) {
    int report[2];
    // Close-on-exec keeps programs that the body starts from holding the write end, which would
    // delay the end of file that the parent reads for.
    if (pipe2(report, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
    std::fflush(nullptr);  // Or the child would print again what waits in a buffer.
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        runChild(report[1], prepare, body);
    }
    // While the parent held its own write end, read would never return 0.
    close(report[1]);
    std::string refused;
    char block[256];
    // The end of file comes once the child has ended and closed its write end, so this waits for
    // the body too; after a failed fork it comes at once.
    for (ssize_t count; (count = read(report[0], block, sizeof block)) != 0;) {
        if (count > 0) refused.append(block, static_cast<std::size_t>(count));
        if (count < 0 && errno != EINTR) break;
    }
    close(report[0]);

    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the child could not be started or waited for";
    } else if (!refused.empty()) {
        return refused;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child failed, with status " << status;
    }
    return std::nullopt;
}

pid_t startProcess(std::vector<std::string> command, const std::function<void(char** argv)>& run) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);  // Or the child would print again what waits in a buffer.
    const pid_t child = fork();
    if (child == 0) {
        run(argv.data());
        _exit(127);
    }
    return child;
}

bool holdsInAChild(std::optional<uid_t> user, const std::function<bool()>& check) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, since after setuid the process would no longer have the right to
        // change it.
        const bool held = (!user || (setgid(*user) == 0 && setuid(*user) == 0)) && check();
        _exit(held ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

const std::optional<std::string>& whyNoOtherUser() {
    // Initialised on the first call, so the probe and its child run once per process.
    static const std::optional<std::string> why = tryAnotherUser();
    return why;
}

std::optional<std::string> whyUserCannotReach(uid_t user, const std::filesystem::path& folder) {
    if (!holdsInAChild(user, [] { return true; })) {
        return "cannot become user " + std::to_string(user) + "; only root may";
    }
    // access checks the real user id, which setuid changes too when root calls it.
    if (holdsInAChild(user, [&] { return access(folder.c_str(), X_OK) == 0; })) {
        return std::nullopt;
    }
    return "user " + std::to_string(user) + " cannot reach " + folder.string() +
           ", since a folder on the way to it is closed to them, as TMPDIR may be";
}

std::optional<std::string> asAUserWhomModesConcern(const std::filesystem::path& folder,
                                                   const std::function<void()>& body) {
    // Modes already bind a user other than root, so there is nothing to prepare; root must first
    // become kNobody.
    if (geteuid() != 0) return inAChild([] { return std::optional<std::string>(); }, body);
    if (auto unreachable = whyUserCannotReach(kNobody, folder)) return unreachable;
    const auto become = []() -> std::optional<std::string> {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            return refusal("cannot become another user");
        return std::nullopt;
    };
    return inAChild(become, body);
}

// Call it straight after the failed step, before anything else can overwrite errno.
std::string refusal(const char* step) {
    const bool forRootAlone = errno == EPERM && geteuid() != 0;
    return std::string(step) + ": " + strerror(errno) + (forRootAlone ? "; only root may" : "");
}

}  // namespace support
