// The four exports.

#include "dwffilter/filter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "Common/dwf.h"
#include "Common/kernel_handles.h"
#include "Common/raster_output.h"
#include "Common/save.h"

namespace {

/// A drawing to load into: the caller's, or else one of our own. `fltInfo` hands it to the host.
class DwfInfoBlock : public TrackedRecord {
public:
    // The owned drawing is made only when the caller brings none, and only that one is freed with
    // the block.
    explicit DwfInfoBlock(VectorHandle* callers)
        : owned_(callers ? nullptr : makeTracked<OwnedDrawing>(kFilterSource)),
          drawing_(callers ? *callers : owned_->handle) {}

    VectorHandle& drawing() const { return drawing_; }

private:
    // Must stay declared before drawing_, whose initializer reads owned_->handle.
    std::unique_ptr<OwnedDrawing> owned_;
    VectorHandle& drawing_;
};

enum class Input { Stream, Package };

/// Leaves the file at its start.
Input fltCheckSignature(HostFile file) {
    // Exactly as long as the signatures compared with it, which are matched without their
    // terminator. A file of fewer than 8 bytes fails the length check and is rejected.
    std::array<char, 8> start{};
    const auto rewound = [&] { return rkSeekFile(file, 0, SeekOrigin::Start) == 0; };
    const auto is = [&](const char* signature) {
        return rkCompare(start.data(), signature, start.size()) == 0;
    };

    if (rewound() && rkReadFile(file, start.data(), start.size()) == std::ssize(start) &&
        rewound()) {
        if (is("(DWF V06")) return Input::Package;
        if (is("(DWF V00") || is("(W2D V06")) return Input::Stream;
    }
    throw HostFailure{HostResult::NotDwf};
}

/// Has the context read a page of the package, the nearest there is to `wanted`, and gives its
/// number.
std::int32_t openPage(DwfLoadContext& context, HostFile package, std::int32_t wanted) {
    context.package.emplace(package);
    // Page numbers count from 1 and the index from 0. With 3 pages, a wish for 0 gives page 1, and
    // one for 9 gives page 3 at index 2.
    const std::int32_t page = std::clamp(wanted, 1, context.package->pageCount());
    context.pageIndex = static_cast<std::size_t>(page - 1);
    return page;
}

void describeRaster(FileInformation& information, std::int32_t width, std::int32_t height,
                    const LoadOptions& options) {
    // Lines are padded to whole 4-byte units: at 24 bits, a width of 5 needs 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes. The 64-bit width keeps the product from overflowing.
    const std::int64_t bytesPerLine = (std::int64_t{width} * kBitsPerPixel + 31) / 32 * 4;
    information.format = FileFormat::Dwf;
    information.width = width;
    information.height = height;
    information.bitsPerPixel = kBitsPerPixel;
    information.imageSize =
        static_cast<std::uint32_t>(bytesPerLine) * static_cast<std::uint32_t>(height);
    information.planes = 1;
    information.passes = 1;
    information.xResolution = options.xResolution;
    information.yResolution = options.yResolution;
}

void identify(const InfoCall& call) {
    const Input input = fltCheckSignature(call.file);
    // The unary plus passes a copy of the pointer instead of a reference to the field of the call
    // record.
    auto block = makeTracked<DwfInfoBlock>(kFilterSource, +call.drawing);

    DwfLoadContext context;
    // The page actually opened is written back to the options, and is reported from there below.
    if (input == Input::Package)
        call.options->page = openPage(context, call.file, call.options->page);
    require(dwfLoadStream(context, call.file, block->drawing(), call.decodeImage));

    // Sizes of zero or less fall back to the defaults. Unless the mode is Keep, the kernel then
    // adjusts them to the loaded drawing.
    std::int32_t width = call.width > 0 ? call.width : kDefaultWidth;
    std::int32_t height = call.height > 0 ? call.height : kDefaultHeight;
    if (call.sizeMode != SizeMode::Keep)
        require(vkComputeRasterSize(&block->drawing(), call.sizeMode, &width, &height));

    describeRaster(*call.information, width, height, *call.options);
    if (context.package) {
        call.information->page = call.options->page;
        call.information->pageCount = context.package->pageCount();
    }
    // Released last, so that a failure above still frees the block. Without a holder the block
    // goes when this function returns; with one, fltFreeData has to delete it.
    if (call.holder) call.holder->block = block.release();
}

void loadFile(const LoadCall& call, VectorHandle& drawing) {
    // Declared before the context, so the file is closed only after the package that was opened on
    // it is gone, even when loading throws.
    const OpenFile file(call.fileName, kOpenBinary | kOpenReadOnly, FilePermission::Read);
    DwfLoadContext context;
    if (fltCheckSignature(file.handle()) == Input::Package)
        openPage(context, file.handle(), call.options->page);
    require(dwfLoadStream(context, file.handle(), drawing, call.decodeImage));
}

void load(const LoadCall& call) {
    const bool vector = call.mode == LoadMode::Vector;
    if (!vector && call.mode != LoadMode::Raster) throw HostFailure{HostResult::NotDwf};

    // A block left by fltInfo already holds the loaded drawing, so the file is not read again; a
    // raster call with a target only renders it.
    if (call.holder && call.holder->block) {
        if (!vector && call.target)
            fltRender(call, static_cast<DwfInfoBlock*>(call.holder->block)->drawing());
        return;
    }

    if (vector && !call.drawing) throw HostFailure{HostResult::NoDrawing};
    // Vector mode loads straight into the caller's drawing. Raster mode uses one of our own, which
    // lives just long enough to be rendered.
    const DwfInfoBlock block(vector ? call.drawing : nullptr);
    loadFile(call, block.drawing());
    if (call.target) fltRender(call, block.drawing());
}

}  // namespace

// guarded keeps exceptions from crossing into the host.
HostResult DWF_CALL fltInfo(InfoCall* call) {
    return guarded([&] { identify(*call); });
}

HostResult DWF_CALL fltLoad(LoadCall* call) {
    return guarded([&] { load(*call); });
}

HostResult DWF_CALL fltSave(SaveCall* call) {
    if (call->source != SaveSource::Vector) return HostResult::NotDwf;
    if (!call->drawing) return HostResult::NoDrawing;
    return saveDwfFile(*call->drawing, call->format, call->fileName);
}

// A nonzero keep leaves the block alive. Otherwise it must be one that fltInfo handed out, and it
// is deleted together with the drawing it owns, but not a caller's drawing.
HostResult DWF_CALL fltFreeData(void* block, std::uint32_t keep) {
    const std::unique_ptr<DwfInfoBlock> released(keep ? nullptr
                                                      : static_cast<DwfInfoBlock*>(block));
    return HostResult::Success;
}
