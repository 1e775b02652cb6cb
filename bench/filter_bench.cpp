// The loaded module, with the kernels behind it.

#include <algorithm>

#include <cairo.h>

#include "bench/once.h"
#include "bench/streams.h"
#include "dwfhost/module.h"
#include "support/drawing.h"
#include "support/scratch_directory.h"

namespace {

using namespace bench;
using support::succeed;

// Shared by the filter's input and the Cairo baseline, which must draw the same number of
// polylines for their ratio to mean anything.
constexpr int kPaintedPolylines = 100'000;

void info(const dwfhost::Module& module, const std::filesystem::path& path) {
    FileInformation information{};
    LoadOptions options{};
    InfoCall call{};
    call.file =
        rkOpenFile(path.u16string().c_str(), kOpenBinary | kOpenReadOnly, FilePermission::Read);
    call.information = &information;
    call.options = &options;
    succeed(module.info(call));
    rkCloseFile(call.file);
}

void render(const dwfhost::Module& module, const std::filesystem::path& path) {
    // The call holds a bare pointer to the name, so the string has to outlive `module.load`.
    const std::u16string name = path.u16string();
    HostBitmap target{};
    LoadOptions options{};
    LoadCall call{};
    call.fileName = name.c_str();
    call.target = &target;
    // Accepts every row and drops it, so the time has no cost of storing the picture.
    call.takeRow = [](auto...) { return HostResult::Success; };
    call.width = kDefaultWidth;
    call.height = kDefaultHeight;
    call.options = &options;
    succeed(module.load(call));
}

// Loading the module and writing the file happen before the timed loop. `call` is a plain function
// pointer, and both `info` and `render` have its type.
Work calling(decltype(&info) call, std::function<Bytes()> makeFile) {
    return [call, makeFile = std::move(makeFile)](benchmark::State& state) {
        const dwfhost::Module module;
        const support::ScratchDirectory directory;
        const auto path = directory.write("drawing.dwf", makeFile());
        for (auto _ : state) call(module, path);
    };
}

// Copies of the result share one cached stream, because `once` keeps it behind a shared pointer.
// Claims that are given the same copy source therefore build the file's bytes a single time.
auto fileWith(Content content) {
    return once([content = std::move(content)] { return streamWith(content); });
}

// The baseline for `render`: the same polylines, collected beforehand, are stroked with bare Cairo
// calls at the same picture size.
void strokingDirectly(benchmark::State& state) {
    std::vector<std::vector<WT_Point32>> lines;
    WT_Bounds bounds;
    forEachPolyline(kPaintedPolylines, [&](std::span<const WT_Point32> points) {
        lines.emplace_back(points.begin(), points.end());
        for (const WT_Point32 point : points) bounds.add(point);
    });
    const WT_Point32 size = bounds.maximum() - bounds.minimum();
    // The smaller of the two scales makes the whole drawing fit. Subtracting 1 puts the outermost
    // points on the last column or row rather than just past it.
    const double scale = std::min((kDefaultWidth - 1.0) / size.x, (kDefaultHeight - 1.0) / size.y);

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kDefaultWidth, kDefaultHeight);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_line_width(cairo, 1);
    for (auto _ : state) {
        for (const auto& line : lines) {
            // Cairo's y axis points down, so y is measured from the top of the bounds. The first
            // `cairo_line_to` of a line acts as a move, since `cairo_stroke` has cleared the path.
            for (const WT_Point32 point : line) {
                cairo_line_to(cairo, (point.x - bounds.minimum().x) * scale,
                              (bounds.maximum().y - point.y) * scale);
            }
            cairo_stroke(cairo);
        }
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

const Limit memory("Filter: peak memory of fltInfo on 1,000,000 polylines", 500, "MB", [] {
    const support::ScratchDirectory directory;
    // Runs in a child process for its side effect, and the figure is dropped. Building the stream
    // here would enlarge this process, and the child measured next would start with that memory
    // counted.
    peakMegabytes([&] { directory.write("drawing.dwf", streamWith(polylines(kMillion))); });
    return peakMegabytes([&] { info(dwfhost::Module(), directory / "drawing.dwf"); });
});

// These must stand above `claims`, which copies them during the initialization of this file.
const auto million = fileWith(polylines(kMillion));
const auto hundredThousand = fileWith(polylines(kPaintedPolylines));

const Ratio claims[] = {
    {"Filter: fltInfo on 1,000,000 polylines / inflate", 8, calling(info, million),
     inflating(million)},
    {"Filter: raster fltLoad of 100,000 polylines / Cairo", 1.25, calling(render, hundredThousand),
     strokingDirectly},
    {"Filter: ten times the polylines", 12, calling(info, million), calling(info, hundredThousand)},
    {"Filter: ten times the layers", 12, calling(info, fileWith(layers(50'000))),
     calling(info, fileWith(layers(5000)))},
};

}  // namespace
