#include "dwfhost/failure.h"

#include "dwfhost/text.h"

namespace dwfhost {
namespace {

const char* meaningOf(HostResult result) {
    switch (result) {
        case HostResult::OutOfMemory: return "out of memory";
        case HostResult::WriteFailed: return "cannot be written";
        case HostResult::Corrupt: return "ends early, is corrupt or cannot be read";
        case HostResult::NotDwf: return "is not a DWF file, or its content is unusable";
        case HostResult::CannotOpen: return "cannot be opened";
        case HostResult::UnknownImageFormat: return "holds an image that is not a JPEG";
        case HostResult::BadImage: return "holds an image that cannot be decoded";
        default: return "was refused by a kernel";
    }
}

}  // namespace

std::string Failure::message() const {
    return oneField(wideName(file)) + ": " + (reason.empty() ? meaningOf(result) : reason) +
           " (code " + std::to_string(static_cast<int>(result)) + ")";
}

}  // namespace dwfhost
