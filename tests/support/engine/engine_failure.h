#pragma once

#include <functional>
#include <string>

namespace support {

/// The engine exception that `work` throws, as "DWFIOException: its message"; empty when none.
std::string failureOf(const std::function<void()>& work);

}  // namespace support
