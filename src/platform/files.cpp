#include "platform/files.h"

#include <unistd.h>

#include <string>

#include "platform/unicode.h"

namespace platform {
namespace {

/// The system would take the text before a NUL for the whole name.
bool isName(std::u16string_view name) {
    return name.find(u'\0') == std::u16string_view::npos;
}

}  // namespace

File openFile(std::u16string_view name, std::string_view mode) {
    if (!isName(name)) return nullptr;
    const std::string closedOnExec = std::string(mode) + 'e';
    return File(std::fopen(toUtf8(name).c_str(), closedOnExec.c_str()));
}

bool removeFile(std::u16string_view name) {
    return isName(name) && unlink(toUtf8(name).c_str()) == 0;
}

}  // namespace platform
