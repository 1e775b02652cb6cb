/*
 * Runs the work three times and keeps the smallest processor time measured, so one slow run does
 * not raise the result.
 */
#include "support/timing.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace support {

double leastProcessorSeconds(const std::function<void()>& work) {
    double least = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 3; ++run) {
        const std::clock_t start = std::clock();
        work();
        least = std::min(least, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return least;
}

}  // namespace support
