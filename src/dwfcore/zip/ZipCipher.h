#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace DWFCore {

/// The state of the traditional zip cipher, which every plain byte advances.
using ZipKeys = std::array<std::uint32_t, 3>;

/// The bytes that an encrypted entry's data begins with. They only stir the keys.
using ZipEncryptionHeader = std::array<std::uint8_t, 12>;

/// The keys that a text gives, read up to its first zero byte.
ZipKeys unzLocal_InitKeys(std::string_view text);

/// The keys of a tagged entry, which depend on its name as well as on the password.
ZipKeys unzLocal_BuildPassword(std::string_view entryName, std::string_view password);

void unzLocal_DecryptBuffer(std::span<std::uint8_t> bytes, ZipKeys& keys);
void unzLocal_EncryptBuffer(std::span<std::uint8_t> bytes, ZipKeys& keys);

}  // namespace DWFCore
