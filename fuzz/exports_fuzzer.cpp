// The four exports on a file: identify and load it, render it, save what was loaded, and load that.

#include "dwffilter/filter.h"
#include "dwffilter/image_decoder.h"
#include "fuzz/require.h"
#include "raster/controls.h"
#include "support/drawing.h"
#include "support/scratch_directory.h"

using fuzz::require;

namespace {

// Fills `drawing` and `holder` for the calls that follow. The file is opened and closed here,
// whatever fltInfo answers.
HostResult identify(const std::u16string& name, VectorHandle& drawing, InfoHolder& holder) {
    FileInformation information{};
    LoadOptions options{};
    InfoCall call{};
    call.file = rkOpenFile(name.c_str(), kOpenBinary | kOpenReadOnly, FilePermission::Read);
    call.information = &information;
    call.holder = &holder;
    call.options = &options;
    call.drawing = &drawing;
    call.decodeImage = rkDecodeImage;
    const HostResult result = fltInfo(&call);
    rkCloseFile(call.file);
    return result;
}

HostResult render(const std::u16string& name, InfoHolder* holder) {
    HostBitmap target{};
    LoadOptions options{};
    LoadCall call{};
    call.fileName = name.c_str();
    call.target = &target;
    // Accepts any arguments and drops the rows: only the result of rendering matters.
    call.takeRow = [](auto...) { return HostResult::Success; };
    call.width = 96;
    call.height = 64;
    call.holder = holder;
    call.options = &options;
    call.decodeImage = rkDecodeImage;
    return fltLoad(&call);
}

HostResult save(const std::u16string& name, VectorHandle& drawing, FileFormat format) {
    SaveCall call{};
    call.fileName = name.c_str();
    call.format = format;
    call.source = SaveSource::Vector;
    call.drawing = &drawing;
    return fltSave(&call);
}

// Identifying may refuse the input, but once it succeeds, each later step has to succeed too. A
// refusal returns without freeing the holder's block, so fltInfo must then leave none behind.
void exercise(const std::u16string& name, FileFormat format) {
    support::Drawing drawing;
    InfoHolder holder{};
    if (identify(name, drawing, holder) != HostResult::Success) return;

    require(render(name, &holder) == HostResult::Success, "what loaded can be rendered");
    fltFreeData(holder.block, 0);
    require(save(name, drawing, format) == HostResult::Success, "what loaded can be saved");
    // No holder this time: its block is freed, and the save has replaced the file it came from.
    require(render(name, nullptr) == HostResult::Success, "what was saved can be loaded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so that one directory serves all runs, each overwriting the same file.
    static const support::ScratchDirectory directory;
    const auto path = directory.write("drawing.dwf", support::Bytes(data, data + size));
    // The input's size picks the format, so a run can be repeated: 101 bytes save as Dwf, 100 as
    // DwfWithTextOutlines.
    exercise(path.u16string(), size % 2 ? FileFormat::Dwf : FileFormat::DwfWithTextOutlines);
    // Checked after `exercise` has returned, when its drawing has been destroyed and should hold
    // nothing.
    require(host::heldBlocks().empty() && host::openFileCount() == 0, "nothing stays held");
    return 0;
}
