/*
 * Fills a UUID with system entropy, then overwrites the six bits that hold its version and
 * variant, which leaves 122 random ones.
 */
#include "platform/uuid.h"

#include <unistd.h>

namespace platform {

UuidStatus createUuid(Uuid& uuid) {
    constexpr unsigned kRandomVersion = 0x4000;
    constexpr unsigned kStandardVariant = 0x80;

    if (::getentropy(&uuid, sizeof uuid) != 0) return UuidStatus::Unavailable;
    uuid.third = static_cast<std::uint16_t>(kRandomVersion | (uuid.third & 0x0FFFU));
    uuid.rest[0] = static_cast<std::uint8_t>(kStandardVariant | (uuid.rest[0] & 0x3FU));
    return UuidStatus::Created;
}

}  // namespace platform
