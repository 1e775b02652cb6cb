#pragma once

#include <cstdint>

namespace platform {

/// Decodes a byte of the ANSI code page, 1252. The five bytes it leaves open keep their values.
char16_t fromAnsi(std::uint8_t byte);

}  // namespace platform
