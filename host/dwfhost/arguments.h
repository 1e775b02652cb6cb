#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "dwffilter/filter.h"

namespace dwfhost {

enum class Command { Help, Info, List, Render, Save };

struct Arguments {
    Command command = Command::Help;
    std::filesystem::path input;
    std::filesystem::path output;
    std::int32_t page = 1;  ///< From 1.
    std::int32_t width = kDefaultWidth;
    std::int32_t height = kDefaultHeight;
    bool outlines = false;
};

struct BadUsage {
    std::string reason;
};

extern const char* const kUsage;

/// Reads the words after the program's name, where options may stand anywhere after the command
/// until a word `--`, after which every word is a file's name; throws `BadUsage`.
Arguments parseArguments(std::span<const std::string_view> words);

}  // namespace dwfhost
