#include "support/open_files.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/files.h"

namespace support {

namespace {

constexpr int kDescriptorsLooked = 1024;

/// Asks the system of each descriptor below the limit in turn. One call judges a whole batch: the
/// system marks a descriptor that is not open as invalid.
std::size_t pollEachDescriptor() {
    std::array<pollfd, 1024> batch;
    const std::size_t limit = std::min<std::size_t>(platform::openFileLimit(), INT_MAX);
    std::size_t open = 0;
    for (std::size_t first = 0; first < limit; first += batch.size()) {
        const std::size_t count = std::min(batch.size(), limit - first);
        for (std::size_t index = 0; index < count; ++index) {
            batch[index] = {static_cast<int>(first + index), 0, 0};
        }
        int ready;
        while ((ready = poll(batch.data(), count, 0)) < 0 && errno == EINTR) {
        }
        if (ready < 0) throw std::system_error(errno, std::generic_category(), "poll");
        open += static_cast<std::size_t>(
            std::count_if(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(count),
                          [](const pollfd& asked) { return (asked.revents & POLLNVAL) == 0; }));
    }
    return open;
}

}  // namespace

std::size_t openFileCount() {
    // The list in /proc costs what is open; asking of each descriptor costs the limit, which may
    // be a million.
    std::error_code unlisted;
    std::filesystem::directory_iterator listed("/proc/self/fd", unlisted);
    if (unlisted == std::errc::no_such_file_or_directory) return pollEachDescriptor();
    if (unlisted) throw std::system_error(unlisted, "/proc/self/fd");
    return static_cast<std::size_t>(std::distance(listed, {}));
}

std::vector<int> openDescriptors() {
    std::vector<int> open;
    for (int descriptor = 0; descriptor < kDescriptorsLooked; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) >= 0) open.push_back(descriptor);
    }
    return open;
}

std::vector<int> inheritedSince(const std::vector<int>& before) {
    std::vector<int> inherited;
    for (const int descriptor : openDescriptors()) {
        if (!std::ranges::binary_search(before, descriptor) &&
            (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) == 0) {
            inherited.push_back(descriptor);
        }
    }
    return inherited;
}

}  // namespace support
