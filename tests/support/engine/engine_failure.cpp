#include "support/engine_failure.h"

#include "dwfcore/Exception.h"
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

}  // namespace support
