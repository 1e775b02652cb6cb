// The vector kernel alone, on polylines of 2 to 16 points.

#include <random>
#include <span>
#include <vector>

#include <cairo.h>
#include <zlib.h>

#include "bench/ratio.h"
#include "support/drawing.h"

namespace {

using namespace support;

/// For each polyline its count, then the steps in x and y from point to point, as a stream has
/// them.
std::vector<std::int16_t> randomSteps(int polylines) {
    // The fixed seed gives both sides of a ratio the same polylines.
    std::minstd_rand random(1);
    std::vector<std::int16_t> steps;
    for (int i = 0; i < polylines; ++i) {
        // Gives 2 to 16 points. A polyline of 3 takes up 7 entries: the count and then 3 pairs.
        const int count = 2 + static_cast<int>(random() % 15);
        steps.push_back(static_cast<std::int16_t>(count));
        for (int j = 0; j < 2 * count; ++j) {
            steps.push_back(static_cast<std::int16_t>(static_cast<int>(random() % 2001) - 1000));
        }
    }
    return steps;
}

// Turns the steps back into points and hands each polyline to `use`. The span refers to one array
// that the next polyline overwrites, so `use` must not keep it.
template <class Use>
void forEachPolyline(const std::vector<std::int16_t>& steps, Use&& use) {
    // Holds the longest polyline that `randomSteps` makes; raising the count there means raising
    // this too.
    VectorPoint points[16];
    int start = 0;
    // Scatters the polylines. The modulus is prime, so a million starts are all different: the
    // second is 7,919, which becomes x = 91,900 and y = 791.
    for (auto step = steps.begin(); step != steps.end(); start = (start + 7919) % 1'000'003) {
        const auto count = static_cast<std::size_t>(*step++);
        VectorPoint point = at(start % 1000 * 100, start / 10);
        for (std::size_t i = 0; i < count; ++i, step += 2) {
            // The running point takes the step before it is stored, so the first point already
            // lies one step away from the start.
            points[i] = point = at(point.x + step[0], point.y + step[1]);
        }
        use(std::span(points, count));
    }
}

void addAll(Drawing& drawing, const std::vector<std::int16_t>& steps) {
    auto desc = described<PolylineDesc>();
    forEachPolyline(steps, [&](std::span<VectorPoint> points) {
        desc.points = points.data();
        desc.count = static_cast<std::int32_t>(points.size());
        drawing.add(ObjectKind::Polyline, &desc);
    });
}

// Called for each object by the enumeration in `addAndMove`. It fetches the points, shifts them by
// one unit, stores them and then frees what it fetched; the result of freeing goes back to the
// enumeration.
HostResult moveRight(VectorHandle* drawing, const ObjectHandle* object, void*) {
    PolylineDesc desc;
    succeed(vkGetObjectData(drawing, object, object->kind, &desc));
    for (std::int32_t i = 0; i < desc.count; ++i) desc.points[i].x += 1;
    succeed(vkSetObjectData(drawing, object, object->kind, &desc));
    return vkFreeObjectData(object->kind, &desc);
}

void addAndMove(const std::vector<std::int16_t>& steps) {
    Drawing drawing(u"Layer");
    addAll(drawing, steps);
    drawing.extents();
    succeed(vkEnumObjects(&drawing, moveRight, nullptr, 0));
    // Asks again because the move has changed the extents that the first call worked out.
    drawing.extents();
}

bench::Work addingAndMoving(int polylines) {
    return [=](benchmark::State& state) {
        const auto steps = randomSteps(polylines);
        for (auto _ : state) addAndMove(steps);
    };
}

// The baseline for storing: zlib unpacks the same million polylines. Packing is done once, before
// the timed loop.
void inflating(benchmark::State& state) {
    auto steps = randomSteps(1'000'000);
    auto* plain = reinterpret_cast<Bytef*>(steps.data());
    uLongf size = steps.size() * sizeof steps[0];
    uLongf packedSize = compressBound(size);
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, plain, size);
    // Each pass unpacks over the original steps with identical bytes, and `size` comes back
    // unchanged, so the next pass can use both again.
    for (auto _ : state) uncompress(plain, &size, packed.data(), packedSize);
}

void painting(benchmark::State& state) {
    Drawing drawing(u"Layer");
    addAll(drawing, randomSteps(100'000));
    for (auto _ : state) drawing.paint(640, 480);
}

void strokingDirectly(benchmark::State& state) {
    const auto steps = randomSteps(100'000);
    Drawing drawing(u"Layer");
    addAll(drawing, steps);
    const auto extents = drawing.extents();
    // Only the height sets the scale. The drawing is about as wide as it is high, so on a 640 by
    // 480 surface the height is the tighter limit.
    const double scale = 479 / (extents[3] - extents[1]);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_line_width(cairo, 1);
    for (auto _ : state) {
        forEachPolyline(steps, [&](std::span<VectorPoint> points) {
            for (const VectorPoint& point : points) {
                cairo_line_to(cairo, (point.x - extents[0]) * scale,
                              (extents[3] - point.y) * scale);
            }
            cairo_stroke(cairo);
        });
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

// The steps are made inside the child, so they count as well: with 9 points on average, a polyline
// has 19 numbers of 2 bytes, or about 38 MB for the million.
const bench::Limit memory("kernel: a million polylines", 350, "MB", [] {
    return bench::peakMegabytes([] { addAndMove(randomSteps(1'000'000)); });
});
// Both sides start from a million polylines; a change to one count has to be made in `inflating`
// too.
const bench::Ratio storing("kernel: store and move a million polylines / inflate", 4,
                           addingAndMoving(1'000'000), inflating);
const bench::Ratio stroking("kernel: paint 100,000 polylines / Cairo", 1.25, painting,
                            strokingDirectly);

}  // namespace
