#pragma once

#include <version>

#ifdef __cpp_lib_source_location
#include <source_location>
#else
#include <experimental/source_location>
#endif

namespace platform {

#ifdef __cpp_lib_source_location
using SourceLocation = std::source_location;
#else
// Clang 14 has only the forerunner, whose function name lacks the class and the namespace.
using SourceLocation = std::experimental::source_location;
#endif

}  // namespace platform
