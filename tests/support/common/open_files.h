#pragma once

#include <cstddef>
#include <vector>

namespace support {

/// How many descriptors the process has open, counted the same way for as long as /proc is mounted
/// or not: from /proc where it is, else by asking the system of each descriptor below the limit on
/// open files, where it puts every new one; that misses those opened only for their path
/// (`O_PATH`). Throws `std::system_error` when the system cannot tell. The leak checker cannot see
/// a descriptor that is lost; this can.
std::size_t openFileCount();

/// The descriptors below 1024 that are open, in order: as many as a test looks through, for it
/// opens far fewer.
std::vector<int> openDescriptors();

/// Those descriptors opened since `before`, as `openDescriptors` gave them, that a program started
/// by `exec` would inherit.
std::vector<int> inheritedSince(const std::vector<int>& before);

}  // namespace support
