#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Uuid {
    std::uint32_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t third = 0;
    std::array<std::uint8_t, 8> rest{};
};

enum class UuidStatus {
    Created = 0,
    Unavailable = 1739,  ///< The system has nothing to make a UUID from.
};

/// Makes a random UUID (version 4) from the system's entropy.
[[nodiscard]] UuidStatus createUuid(Uuid& uuid);

}  // namespace platform
