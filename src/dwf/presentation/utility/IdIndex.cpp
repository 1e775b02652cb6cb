/*
 * Hashes an id with a key that is drawn once per process, so a hash must not be stored or compared
 * between runs.
 */
#include "dwf/presentation/utility/IdIndex.h"

#include "platform/cycle_counter.h"

namespace DWFModel {

std::uint64_t hashOfID(std::u16string_view id) {
    constexpr std::uint64_t kMultiplier = 0x9E37'79B9'7F4A'7C15;
    static const std::uint64_t key = platform::readCycleCounter() * kMultiplier;

    const auto mix = [](std::uint64_t value) {
        value *= kMultiplier;
        return value ^ value >> 32;
    };
    std::uint64_t hash = key;
    for (const char16_t unit : id) hash = mix(hash ^ unit) + key;
    // The top bit keeps the result from being 0, the mark of a free slot. DWFIdIndex places by the
    // low bits, so this does not crowd its slots.
    return mix(hash) | std::uint64_t{1} << 63;
}

}  // namespace DWFModel
