/*
 * Collects claims while namespace-scope objects are constructed, then runs them from `main`. The
 * constructors store closures in three lists; `main` goes through notes, limits and ratios in that
 * order and prints a line for each. Times come from Google Benchmark through a reporter that keeps
 * the best run, and peak memory from a forked child. A missed target shows in the printed line and
 * does not change the exit status, whereas a failed measurement throws.
 */
#include "bench/ratio.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

constexpr int kRounds = 5;

using Claim = std::function<void()>;

// The lists are function-local statics because claims in other source files register during static
// initialization, whose order between files is not fixed. The first call constructs the list.
std::vector<Claim>& notes() {
    static std::vector<Claim> claims;
    return claims;
}

std::vector<Claim>& limits() {
    static std::vector<Claim> claims;
    return claims;
}

std::vector<Claim>& ratios() {
    static std::vector<Claim> claims;
    return claims;
}

struct Stopwatch final : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        const Run& run = runs.front();
        // Without the throw, a benchmark that stopped with an error would pass for a very fast
        // one.
        if (run.error_occurred) throw std::runtime_error(run.error_message);
        best = std::min(best, run.GetAdjustedCPUTime());
    }

    void time(const Work& work) {
        benchmark::RegisterBenchmark("work", work)->Unit(benchmark::kMillisecond)->MinTime(0.2);
        benchmark::RunSpecifiedBenchmarks(this);
        // Clearing the registry makes the next call run its own work alone.
        benchmark::ClearRegisteredBenchmarks();
    }

    double best = std::numeric_limits<double>::infinity();
};

const char* verdict(double value, double target) {
    return value <= target ? "ok" : "MISSED";
}

}  // namespace

Ratio::Ratio(const std::string& name, double target, const Work& measured, const Work& baseline) {
    // Captures by value, as the arguments may be temporaries that are gone when `main` runs the
    // claim.
    ratios().emplace_back([=] {
        Stopwatch ours;
        Stopwatch theirs;
        // The sides alternate, so a slow spell of the machine is likely to touch both, and the
        // best of the rounds discards it.
        for (int round = 0; round < kRounds; ++round) {
            ours.time(measured);
            theirs.time(baseline);
        }
        const double ratio = ours.best / theirs.best;
        std::printf("%-58s %8.1f ms / %8.1f ms = %5.2f  (at most %g)  %s\n", name.c_str(),
                    ours.best, theirs.best, ratio, target, verdict(ratio, target));
    });
}

Note::Note(const std::function<std::string()>& describe) {
    notes().emplace_back([=] { std::printf("%s\n", describe().c_str()); });
}

Limit::Limit(const std::string& name, double target, const std::string& unit,
             const std::function<double()>& measure) {
    limits().emplace_back([=] {
        const double value = measure();
        std::printf("%-58s %30.1f %-2s  (at most %g)  %s\n", name.c_str(), value, unit.c_str(),
                    target, verdict(value, target));
    });
}

double peakMegabytes(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        // Leaves without running destructors or exit handlers, so the child neither removes files
        // the parent still uses nor prints inherited output again.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // A non-zero status covers a child killed by a signal as well as one that exits with an error.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0) {
        throw std::runtime_error("the measured process failed");
    }
    // Linux reports kibibytes: 100,000 of them are 102.4 MB.
    return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}

double processorMilliseconds(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Line buffering shows each result as it is ready, even when the output goes to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (const auto& note : bench::notes()) note();
    for (const auto& claim : bench::limits()) claim();
    for (const auto& claim : bench::ratios()) claim();
}
