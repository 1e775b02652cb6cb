#pragma once

#include <cstddef>

namespace support {

/// How many descriptors the process has open, counted the same way for as long as /proc is mounted
/// or not: from /proc where it is, else by asking the system of each descriptor below the limit on
/// open files, where it puts every new one; that misses those opened only for their path
/// (`O_PATH`). Throws `std::system_error` when the system cannot tell. The leak checker cannot see
/// a descriptor that is lost; this can.
std::size_t openFileCount();

}  // namespace support
