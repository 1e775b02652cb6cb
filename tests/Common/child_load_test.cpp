// Loads in a process of their own, as a host runs them: one that the host kills, one that runs out
// of address space, and saves and renders that are killed while they write.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "support/sample_package.h"
#include "support/scratch_directory.h"
#include "support/temporary_files.h"

namespace {

using namespace support;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

/// `dwfhost` in a child, by default `dwfhost info FILE`, with what it prints to its error stream in
/// `errors`.
class Host {
public:
    Host(const fs::path& file, const fs::path& errors, std::optional<rlim_t> addressSpace = {})
        : Host({"info", file.string()}, errors, addressSpace) {}

    Host(std::vector<std::string> arguments, const fs::path& errors,
         std::optional<rlim_t> addressSpace = {})
        : pid_(fork()) {
        if (pid_ != 0) return;
        const int output = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDERR_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        if (addressSpace) {
            const rlimit limit{*addressSpace, *addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        arguments.insert(arguments.begin(), "dwfhost");
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(BUILD_DIRECTORY "/dwfhost", pointers.data());
        _exit(127);
    }

    ~Host() {
        if (!status_) kill();
    }

    /// Whether it holds a file open in `directory`, named or not.
    bool holdsFileIn(const fs::path& directory) const {
        std::error_code error;
        for (const auto& entry :
             fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
            const std::string target = fs::read_symlink(entry, error).string();
            if (target.starts_with(directory.string() + '/')) return true;
        }
        return false;
    }

    bool running() {
        if (status_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        return false;
    }

    /// The status as `waitpid` gives it.
    int kill() {
        if (running()) ::kill(pid_, SIGKILL);
        return wait();
    }

    int wait() {
        if (!status_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = status;
        }
        return *status_;
    }

private:
    pid_t pid_;
    std::optional<int> status_;
};

std::set<fs::path> listing(const fs::path& directory) {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path());
    return names;
}

/// `count` pages, each of `lines` lines.
Bytes longPages(int count, int lines) {
    std::string body;
    for (int line = 0; line < lines; ++line) body += "L 0,0 " + std::to_string(line) + ",9 ";
    return packageOfPages(std::vector<std::string>(static_cast<std::size_t>(count),
                                                   "(W2D V06.01)" + body + "(EndOfDWF)"))
        .bytes();
}

/// Many pages, each long enough that copying them takes a while.
Bytes manyLongPages() {
    return longPages(300, 4000);
}

/// Why the tests that kill a child while it holds a file cannot run here, if they cannot: they
/// watch its files through /proc, and without /proc a temporary file has a name that a process that
/// is killed leaves behind.
std::optional<std::string> cannotWatchChildren() {
    if (fs::exists("/proc/self/fd")) return std::nullopt;
    return "a child's open files are seen through /proc, which is not mounted";
}

/// Waits until the child has a file open in `directory`, then for `delay`, and kills it. The status
/// as `waitpid` gives it.
int killWhileItHoldsAFileIn(Host& host, const fs::path& directory,
                            std::chrono::milliseconds delay) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!host.holdsFileIn(directory) && host.running() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    std::this_thread::sleep_for(delay);
    return host.kill();
}

TEST(ChildLoad, LeavesTheTemporaryDirectoryAsItWasWhenKilledAtAnyMoment) {
    if (const auto reason = cannotWatchChildren()) GTEST_SKIP() << *reason;
    const ScratchDirectory input;
    const fs::path file = input.write("drawing.dwf", manyLongPages());
    const TemporaryFiles temporary;
    std::ofstream(temporary.path() / "earlier") << "someone else's";
    const std::set<fs::path> before = listing(temporary.path());

    int killedWhileLoading = 0;
    for (const auto delay : {0ms, 1ms, 3ms, 10ms, 30ms, 100ms}) {
        SCOPED_TRACE(delay.count());
        Host host(file, input / "errors");
        killedWhileLoading += WIFSIGNALED(killWhileItHoldsAFileIn(host, temporary.path(), delay));
        EXPECT_EQ(listing(temporary.path()), before);
    }
    EXPECT_GT(killedWhileLoading, 0);
}

TEST(ChildLoad, ASaveOrARenderThatIsKilledLeavesTheOutputWholeAndNoDraft) {
    if (const auto reason = cannotWatchChildren()) GTEST_SKIP() << *reason;
    const ScratchDirectory input;
    const fs::path file = input.write("drawing.dwf", longPages(1, 2000));
    const ScratchDirectory output;
    const fs::path out = output / "out";
    const std::vector<std::string> commands[] = {
        {"save", file.string(), out.string()},
        {"render", file.string(), out.string(), "--size", "1200x1200"},
    };

    int killedWhileWriting = 0;
    for (const bool existed : {false, true}) {
        for (const auto& arguments : commands) {
            SCOPED_TRACE(arguments[0] + (existed ? " over a file" : ""));
            fs::remove(out);
            ASSERT_EQ(Host(arguments, input / "errors").wait(), 0);
            const Bytes whole = readFile(out);
            if (existed) {
                std::ofstream(out) << "before";
            } else {
                fs::remove(out);
            }
            const std::set<fs::path> before = listing(output.path());

            for (const auto delay : {0ms, 3ms, 30ms}) {
                SCOPED_TRACE(delay.count());
                Host host(arguments, input / "errors");
                killedWhileWriting +=
                    WIFSIGNALED(killWhileItHoldsAFileIn(host, output.path(), delay));
                const std::set<fs::path> after = listing(output.path());
                EXPECT_TRUE(after == before || after == std::set{out}) << after.size();
                if (!fs::exists(out)) continue;
                const Bytes now = readFile(out);
                EXPECT_TRUE(now == whole || (existed && asText(now) == "before"));
            }
        }
    }
    EXPECT_GT(killedWhileWriting, 0);
}

Bytes pageWithProperties(const std::string& properties) {
    const std::string page = "(W2D V06.01)(Layer 1 A) P 1 0,0 (EndOfDWF)";
    const std::string elements = "<ePlot:Properties>" + properties + "</ePlot:Properties>";
    return SamplePackage{{{.name = "a", .resources = {{"a.w2d", page}}, .elements = elements}}}
        .bytes();
}

/// A section descriptor of 200,000 distinct properties, about a megabyte packed.
Bytes manyProperties() {
    std::string properties;
    for (int number = 0; number < 200'000; ++number) {
        const std::string text = std::to_string(number);
        properties += "<ePlot:Property name='n" + text + "' value='v" + text + "'/>";
    }
    return pageWithProperties(properties);
}

/// One value of 8 MB, which the XML parser must hold whole.
Bytes oneHugeValue() {
    return pageWithProperties("<ePlot:Property name='n' value='" + std::string(8 << 20, 'v') +
                              "'/>");
}

TEST(ChildLoad, ThatRunsOutOfAddressSpaceSaysSo) {
    if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more than any limit allows";

    const ScratchDirectory input;
    const TemporaryFiles temporary;
    const struct {
        Bytes package;
        rlim_t megabytes;
        bool mayLoad;
    } cases[] = {
        {manyProperties(), 60, true},
        {manyProperties(), 100, true},
        // Had the parser's failure passed for damage, the section would serve half read.
        {oneHugeValue(), 20, false},
    };
    for (const auto& [package, megabytes, mayLoad] : cases) {
        SCOPED_TRACE(megabytes);
        const fs::path file = input.write("drawing.dwf", package);
        Host host(file, input / "errors", megabytes << 20);
        const int status = host.wait();
        const std::string errors = asText(input.read("errors"));
        ASSERT_TRUE(WIFEXITED(status)) << errors;
        if (WEXITSTATUS(status) != 0 || !mayLoad) {
            EXPECT_THAT(errors, testing::EndsWith("(code -1)\n"));
        }
        EXPECT_EQ(temporary.count(), 0U);
    }
}

}  // namespace
