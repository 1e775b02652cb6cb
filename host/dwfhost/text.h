#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dwfhost {

/// A file's name as the module takes it.
std::u16string wideName(const std::filesystem::path& file);

/// Well-formed UTF-8 that can break neither a line nor a terminal: a tab, a line feed and a
/// carriage return become `\t`, `\n` and `\r`, and any other control character U+FFFD.
std::string oneField(std::u16string_view text);

}  // namespace dwfhost
