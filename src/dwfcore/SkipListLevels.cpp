/*
 * Draws a height by counting the one bits at the low end of a random number: bits ending in 0111
 * give 4.
 */
#include "dwfcore/SkipListLevels.h"

#include <algorithm>
#include <bit>

#include "dwfcore/Timestamp.h"
#include "platform/random.h"

namespace DWFCore {

std::size_t DWFSkipListLevels::draw() {
    thread_local platform::RandomGenerator generator(ReadTimestampCounter());

    const auto wins = static_cast<std::size_t>(std::countr_one(generator.bits()));
    const std::size_t height = std::min({1 + wins, bound_ + 1, kMaxHeight});
    // The cap starts at 6; drawing 6 raises it to 8.
    if (height >= bound_) bound_ = height + 1;
    return height;
}

}  // namespace DWFCore
