// A property value of many megabytes in a manifest or a section descriptor, read by dwfhost info.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/expat_alone.h"
#include "bench/ratio.h"
#include "dwfhost/commands.h"
#include "support/sample_package.h"
#include "support/scratch_directory.h"
#include "support/w2d_streams.h"

namespace {

using namespace support;

// A decimal megabyte, the unit `peakMegabytes` uses as well.
constexpr std::size_t kMegabyte = 1'000'000;

/// Sends what this process prints to nowhere while it lives.
class Silence {
public:
    Silence() {
        // Text still in the buffer belongs to the old output and has to leave before the
        // descriptor is redirected.
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        // Standard output now has its own duplicate of this descriptor, so the first one can go.
        close(nowhere);
    }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    ~Silence() {
        // Flushing before the switch sends the remaining silenced text to /dev/null; afterwards it
        // would appear on the real output.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    // Member initializers run before the constructor's body, so this duplicates the original
    // output before it is replaced.
    int saved_ = dup(STDOUT_FILENO);
};

std::string property(std::size_t megabytes) {
    // The raw string ends after the opening quote of the value, and the last literal supplies the
    // closing one.
    return R"(<Property name="long" value=")" + std::string(megabytes * kMegabyte, 'x') + "\"/>";
}

enum class Place { Manifest, Descriptor };

/// One page, and the long property in the manifest or in the page's descriptor. It is compressed,
/// so the package is small.
Bytes packageWith(Place place, std::size_t megabytes) {
    const std::string properties =
        place == Place::Manifest
            ? "<dwf:Properties>" + property(megabytes) + "</dwf:Properties>"
            : "<ePlot:Properties>" + property(megabytes) + "</ePlot:Properties>";
    SamplePackage package{{{.name = "page",
                            .resources = {{"page.w2d", asText(streamOf("L0,0 9,9"))}},
                            .elements = place == Place::Descriptor ? properties : ""}},
                          place == Place::Manifest ? properties : ""};
    return package.bytes();
}

bench::Work info(Place place, std::size_t megabytes) {
    return [=](benchmark::State& state) {
        const ScratchDirectory directory;
        dwfhost::Arguments arguments;
        arguments.command = dwfhost::Command::Info;
        arguments.input = directory.write("long.dwf", packageWith(place, megabytes));
        // Made after the set-up and destroyed when the benchmark returns, so the harness can still
        // print its results.
        const Silence silence;
        for (auto _ : state) dwfhost::run(arguments);
    };
}

// Takes no argument because `expatAlone` accepts a plain function pointer without parameters. Its
// size must match the 16 in the claims.
std::string documentOf16Megabytes() {
    return "<List>" + property(16) + "</List>";
}

// From 4 MB to 16 MB, linear reading costs 4 times as much and quadratic reading 16 times, so a
// limit of 6 tells them apart.
const bench::Ratio claims[] = {
    {"dwfhost info, a manifest value of 16 MB / 4 MB", 6, info(Place::Manifest, 16),
     info(Place::Manifest, 4)},
    {"dwfhost info, a manifest value of 16 MB / Expat alone", 12, info(Place::Manifest, 16),
     bench::expatAlone(documentOf16Megabytes)},
    {"dwfhost info, a descriptor value of 16 MB / 4 MB", 6, info(Place::Descriptor, 16),
     info(Place::Descriptor, 4)},
    {"dwfhost info, a descriptor value of 16 MB / Expat alone", 12, info(Place::Descriptor, 16),
     bench::expatAlone(documentOf16Megabytes)},
};

}  // namespace
