/*
 * Keeps the log and the opcode tallies of a stream. noteOpcode counts whether or not logging is
 * on, and begins each log entry on a fresh line by means of the flag that logMessage keeps.
 */
#include "dwf/presentation/w3d/StreamToolkit.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kLineNumberWidth = 6;

std::string lineNumber(std::int64_t number) {
    const std::string digits = std::to_string(number);
    // The minimum keeps the unsigned subtraction from wrapping: 42 gets four blanks in front, and
    // 1234567 gets none and is written in full.
    return std::string(kLineNumberWidth - std::min(digits.size(), kLineNumberWidth), ' ') + digits +
           ": ";
}

}  // namespace

void W3DStreamToolkit::clearCurrent() {
    if (current_.slot) *current_.slot = -1;
    current_.value = 0;
}

void W3DStreamToolkit::logMessage(const char* text) {
    if (!settings_.logging) return;
    if (!settings_.logFile) return static_cast<void>(error("Log file not open"));

    // An empty text neither opens nor ends a line, so it leaves the flag alone.
    if (*text) logLineOpen_ = !std::string_view(text).ends_with('\n');
    std::fputs(text, settings_.logFile);
    std::fflush(settings_.logFile);
}

void W3DStreamToolkit::noteOpcode(W3DOpcode opcode, std::int32_t weight) {
    ++opcodeCount_;
    opcodeTotal_ += weight;
    if (!settings_.logging) return;

    if (logLineOpen_) logMessage("\n");
    if (settings_.logOptions & kNumberLines) logMessage(lineNumber(opcodeCount_).c_str());
    logMessage(describeOpcode(opcode).c_str());
}
