#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

/// Timed as the body of a Google Benchmark: set-up first, then `for (auto _ : state) …`.
using Work = std::function<void(benchmark::State&)>;

/// A claim that `measured` takes at most `target` times the processor time of `baseline`.
///
/// Define one at namespace scope for each claim; the harness supplies `main`, which runs the two
/// sides in turn and prints the ratio of their best times.
struct Ratio {
    Ratio(const std::string& name, double target, const Work& measured, const Work& baseline);
};

/// A claim that a quantity other than time, such as peak memory, stays below `target`.
///
/// These are measured before any ratio is, while the process is still small.
struct Limit {
    Limit(const std::string& name, double target, const std::string& unit,
          const std::function<double()>& measure);
};

/// A line that says what the claims were measured on, such as the build of a library. Every note is
/// printed before any claim is measured.
struct Note {
    explicit Note(const std::function<std::string()>& describe);
};

/// The most memory, in megabytes, that a child process doing `work` has resident. What this process
/// holds at the call is counted too.
double peakMegabytes(const std::function<void()>& work);

/// The processor time, in milliseconds, that this process spends doing `work`.
double processorMilliseconds(const std::function<void()>& work);

}  // namespace bench
