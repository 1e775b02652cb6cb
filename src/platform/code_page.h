#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// Decodes text of the ANSI code page, 1252. The five bytes it leaves open keep their values.
std::u16string fromAnsi(std::string_view text);
char16_t fromAnsi(std::uint8_t byte);

}  // namespace platform
