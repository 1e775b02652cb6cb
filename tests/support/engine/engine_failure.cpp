/*
 * Turns the engine exception that some work throws into text for a test to compare. Exceptions of
 * other types pass through to the caller.
 */
#include "support/engine_failure.h"

#include "dwfcore/Exception.h"
#include "platform/source_location.h"
#include "platform/unicode.h"

namespace support {

std::string failureOf(const std::function<void()>& work) {
    try {
        work();
        return {};
    } catch (const DWFCore::DWFException& exception) {
        return platform::toUtf8(exception.className()) + ": " +
               platform::toUtf8(exception.message());
    }
}

std::string throwerOf(const std::function<void()>& work) {
    try {
        work();
        return {};
    } catch (const DWFCore::DWFException& exception) {
        return exception.function();
    }
}

std::string toldOf(std::string qualified) {
#ifndef __cpp_lib_source_location
    // Cuts up to and including the last "::", so "A::B::open" becomes "open".
    qualified.erase(0, qualified.rfind("::") + 2);
#endif
    return qualified;
}

}  // namespace support
