/*
 * Renders the drawing into a bitmap of its own and passes that on row by row. `fltRender`
 * allocates the bitmap, `paint` draws on it, `prepareTarget` gives the host's bitmap its
 * resolution and palette, and only then does `fltFeedRows` call back.
 */
#include "Common/raster_output.h"

#include <memory>
#include <vector>

#include "Common/kernel_handles.h"
#include "platform/finally.h"

namespace {

// The destructor also runs when `rkInitBitmap` or `rkAllocBitmap` has failed, on a record that is
// zeroed or partly set up. A copy would free the same bitmap twice.
struct OwnedBitmap : TrackedRecord {
    OwnedBitmap() = default;
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    ~OwnedBitmap() { rkFreeBitmap(&record); }

    HostBitmap record{};
};

void paint(const LoadCall& call, VectorHandle& drawing, HostBitmap& bitmap) {
    DeviceContext* context = rkCreateBitmapDC(&bitmap);
    if (!context) throw HostFailure{HostResult::OutOfMemory};
    // Each `require` below can throw, and the context has to go before the bitmap that it draws
    // on.
    const platform::Finally deleteContext([&] { rkDeleteBitmapDC(context); });

    require(rkFillBitmap(&bitmap, 0));
    require(vkRefresh(&drawing, 0));
    drawing.view = {0, 0, call.width, call.height};
    const PixelPoint origin{};
    require(vkSetOrigin(&drawing, &origin));
    if (call.paintFlag == 1) drawing.paintFlag = 1;
    require(vkPaint(context, &drawing, kPaintBackground));
}

void prepareTarget(const LoadCall& call, VectorHandle& drawing, const HostBitmap& bitmap) {
    HostBitmap& target = *call.target;
    target.xResolution = call.options->xResolution;
    target.yResolution = call.options->yResolution;
    target.paletteBits = kPaletteBits;

    const HostPalette* palette = rkCreatePalette(bitmap.palette, kPaletteSize);
    if (!palette) throw HostFailure{HostResult::OutOfMemory};
    require(vkSetPalette(&drawing, palette));
    require(rkSetBitmapPalette(&target, drawing.palette));
    target.orientation = 0;
}

void fltFeedRows(const LoadCall& call, HostBitmap& bitmap) {
    TrackedMemory memory(kFilterSource);
    std::pmr::vector<std::uint8_t> pixels(&memory);
    memory.book([&] { pixels.resize(static_cast<std::size_t>(bitmap.bytesPerLine)); });

    rkBeginRowAccess(&bitmap);
    const platform::Finally endAccess([&] { rkEndRowAccess(&bitmap); });
    const std::int32_t last = bitmap.height - 1;
    for (std::int32_t row = 0; row <= last; ++row) {
        // The bitmap is read from its last row: at a height of 3, the callback's rows 0, 1 and 2
        // are the bitmap's 2, 1 and 0. A single row carries both the first and the last flag.
        require(rkGetRow(&bitmap, pixels.data(), last - row, pixels.size()));
        const std::uint32_t flags =
            kRowWhole | (row == 0 ? kRowFirst : 0) | (row == last ? kRowLast : 0);
        require(call.takeRow(call.rowArgument, call.target, pixels.data(), flags, row, 1,
                             call.rowUser));
    }
}

}  // namespace

void fltRender(const LoadCall& call, VectorHandle& drawing) {
    const auto owned = makeTracked<OwnedBitmap>(kFilterSource);
    HostBitmap& bitmap = owned->record;
    require(rkInitBitmap(&bitmap, sizeof bitmap, call.width, call.height, kBitsPerPixel));
    // Copied before `prepareTarget` sets the target's orientation to 0.
    bitmap.orientation = call.target->orientation;
    require(rkAllocBitmap(&bitmap, kBitmapInMemory));

    paint(call, drawing, bitmap);
    prepareTarget(call, drawing, bitmap);
    fltFeedRows(call, bitmap);
}
