#pragma once

#include <functional>
#include <string>

namespace support {

/// The engine exception that `work` throws, as "DWFIOException: its message"; empty when none.
std::string failureOf(const std::function<void()>& work);

/// The operation that the engine exception from `work` names; empty when none was thrown.
std::string throwerOf(const std::function<void()>& work);

/// As much of a qualified name as the compiler tells: without its own source location, only the
/// last part.
std::string toldOf(std::string qualified);

}  // namespace support
