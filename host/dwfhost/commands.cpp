#include "dwfhost/commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include <cairo.h>

#include "dwfhost/failure.h"
#include "dwfhost/listing.h"
#include "dwfhost/module.h"
#include "dwfhost/output_file.h"
#include "dwfhost/text.h"

namespace dwfhost {
namespace {

constexpr std::int32_t kDotsPerInch = 96;

LoadOptions optionsFor(const Arguments& arguments) {
    LoadOptions options = {};
    options.xResolution = kDotsPerInch;
    options.yResolution = kDotsPerInch;
    options.page = arguments.page;
    return options;
}

/// Gives a block of `fltInfo`'s back to the module.
struct ReleaseBlock {
    const Module* module;
    void operator()(void* block) const { module->freeData(block); }
};

/// Releases what a drawing holds.
struct ReleaseDrawing {
    const Kernels* kernels;
    void operator()(VectorHandle* drawing) const { kernels->freeHandle(drawing); }
};

/// The page that the arguments ask for, read by `fltInfo`, which holds it for `fltLoad` until this
/// is destroyed, so that nothing is read twice.
class ChosenPage {
public:
    /// Reads it into `drawing`, or else into a drawing of the module's own. Throws `Failure` where
    /// the input cannot be read or has no such page, before anything else is loaded.
    ChosenPage(const Module& module, const Arguments& arguments, SizeMode sizeMode,
               VectorHandle* drawing);

    const FileInformation& information() const { return information_; }

    /// For `LoadCall::holder`.
    InfoHolder* holder() { return &holder_; }

private:
    FileInformation information_ = {};
    InfoHolder holder_ = {};
    std::unique_ptr<void, ReleaseBlock> block_;
};

/// The module takes the nearest page that there is, and a single drawing for any page.
void checkPage(const FileInformation& information, const Arguments& arguments) {
    const std::int32_t pages = std::max(information.pageCount, 1);
    if (arguments.page <= pages) return;
    throw Failure{arguments.input, HostResult::CannotOpen,
                  "has no page " + std::to_string(arguments.page) + ": it has " +
                      (pages == 1 ? "one page" : std::to_string(pages) + " pages")};
}

ChosenPage::ChosenPage(const Module& module, const Arguments& arguments, SizeMode sizeMode,
                       VectorHandle* drawing)
    : block_(nullptr, ReleaseBlock{&module}) {
    const Kernels& kernels = module.kernels();
    LoadOptions options = optionsFor(arguments);
    InfoCall call = {};
    call.file = kernels.openFile(wideName(arguments.input).c_str(), kOpenBinary | kOpenReadOnly,
                                 FilePermission::Read);
    if (call.file == kNoFile) checkInput(HostResult::CannotOpen, arguments.input);
    call.information = &information_;
    call.holder = &holder_;
    call.options = &options;
    call.sizeMode = sizeMode;
    call.drawing = drawing;
    call.decodeImage = kernels.decodeImage;

    const HostResult result = module.info(call);
    kernels.closeFile(call.file);
    block_.reset(holder_.block);
    checkInput(result, arguments.input);
    checkPage(information_, arguments);
}

/// Completes the call with what both modes have in common, and makes it on the page that `page`
/// holds.
void load(const Module& module, const Arguments& arguments, ChosenPage& page, LoadCall call) {
    const std::u16string name = wideName(arguments.input);
    LoadOptions options = optionsFor(arguments);
    call.fileName = name.c_str();
    call.options = &options;
    call.holder = page.holder();
    call.decodeImage = module.kernels().decodeImage;
    checkInput(module.load(call), arguments.input);
}

/// Loads the drawing in vector mode, and lends it to `use`.
template <class Use>
void withDrawing(const Module& module, const Arguments& arguments, Use&& use) {
    VectorHandle drawing;
    module.kernels().initHandle(&drawing);
    const std::unique_ptr<VectorHandle, ReleaseDrawing> content(&drawing, {&module.kernels()});
    ChosenPage page(module, arguments, SizeMode::Keep, &drawing);

    LoadCall call = {};
    call.mode = LoadMode::Vector;
    call.drawing = &drawing;
    load(module, arguments, page, call);
    use(drawing);
}

void info(const Module& module, const Arguments& arguments) {
    const ChosenPage page(module, arguments, SizeMode::FitDrawing, nullptr);
    const FileInformation& information = page.information();
    std::printf("format: %d\nwidth: %d\nheight: %d\nbits: %d\n",
                static_cast<int>(information.format), information.width, information.height,
                information.bitsPerPixel);
    if (information.pageCount > 0) {
        std::printf("page: %d\npages: %d\n", information.page, information.pageCount);
    }
}

void list(const Module& module, const Arguments& arguments) {
    withDrawing(module, arguments, [&](VectorHandle& drawing) {
        check(printListing(module.kernels(), drawing, stdout), arguments.input);
    });
}

HostResult DWF_CALL takeRow(void* picture, HostBitmap*, const std::uint8_t* pixels, std::uint32_t,
                            std::int32_t row, std::int32_t, void*) {
    auto* surface = static_cast<cairo_surface_t*>(picture);
    if (row < 0 || row >= cairo_image_surface_get_height(surface)) return HostResult::BadArgument;
    unsigned char* line = cairo_image_surface_get_data(surface) +
                          std::ptrdiff_t{row} * cairo_image_surface_get_stride(surface);
    const auto width = static_cast<std::size_t>(cairo_image_surface_get_width(surface));
    for (std::uint32_t& pixel : std::span(reinterpret_cast<std::uint32_t*>(line), width)) {
        pixel = static_cast<std::uint32_t>(pixels[2] << 16 | pixels[1] << 8 | pixels[0]);
        pixels += 3;
    }
    return HostResult::Success;
}

/// Where PNG's bytes go, and the first error that a write of them met.
struct PngStream {
    std::FILE* file;
    int error = 0;
};

cairo_status_t writePngBytes(void* stream, const unsigned char* bytes, unsigned count) {
    auto& png = *static_cast<PngStream*>(stream);
    if (std::fwrite(bytes, 1, count, png.file) == count) return CAIRO_STATUS_SUCCESS;
    png.error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
}

void writePng(cairo_surface_t* picture, OutputFile& output, const std::filesystem::path& name) {
    platform::File file = output.stream();
    if (!file) throw Failure::because(name, HostResult::CannotOpen, systemWords(errno));

    PngStream png{file.get()};
    const cairo_status_t status = cairo_surface_write_to_png_stream(picture, writePngBytes, &png);
    // What the stream still holds is written as it closes.
    if (std::fclose(file.release()) != 0 && png.error == 0) png.error = errno;
    if (png.error != 0) {
        throw Failure::because(name, HostResult::WriteFailed, whyAWriteFailed(png.error));
    }
    if (status != CAIRO_STATUS_SUCCESS) throw Failure{name, HostResult::WriteFailed};
    output.commit();
}

// The output is found before the drawing is read, so that its name means what it meant when
// dwfhost started, however long the reading takes.
void render(const Module& module, const Arguments& arguments) {
    OutputFile output(arguments.output, OutputFile::Writer::ThisProcess, arguments.input);
    ChosenPage page(module, arguments, SizeMode::Keep, nullptr);
    const platform::CHandle<cairo_surface_t, cairo_surface_destroy> picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, arguments.width, arguments.height));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
        throw Failure{arguments.input, HostResult::OutOfMemory};
    }
    HostBitmap target;
    check(module.kernels().initBitmap(&target, sizeof target, arguments.width, arguments.height,
                                      kBitsPerPixel),
          arguments.input);

    LoadCall call = {};
    call.mode = LoadMode::Raster;
    call.target = &target;
    call.width = arguments.width;
    call.height = arguments.height;
    call.takeRow = takeRow;
    call.rowArgument = picture.get();
    load(module, arguments, page, call);

    cairo_surface_mark_dirty(picture.get());
    writePng(picture.get(), output, arguments.output);
}

void save(const Module& module, const Arguments& arguments) {
    OutputFile output(arguments.output, OutputFile::Writer::ByName, arguments.input);
    withDrawing(module, arguments, [&](VectorHandle& drawing) {
        const std::u16string name = wideName(output.name());
        SaveCall call = {};
        call.fileName = name.c_str();
        call.format = arguments.outlines ? FileFormat::DwfWithTextOutlines : FileFormat::Dwf;
        call.source = SaveSource::Vector;
        call.drawing = &drawing;
        checkSaved(module.save(call), arguments.output, output.descriptor());
        output.commit();
    });
}

}  // namespace

void run(const Arguments& arguments) {
    try {
        switch (arguments.command) {
            case Command::Help: std::fputs(kUsage, stdout); break;
            case Command::Info: info(Module(), arguments); break;
            case Command::List: list(Module(), arguments); break;
            case Command::Render: render(Module(), arguments); break;
            case Command::Save: save(Module(), arguments); break;
        }
    } catch (const std::bad_alloc&) {
        throw Failure{arguments.input, HostResult::OutOfMemory};
    }
    if (std::fflush(stdout) != 0) {
        throw Failure::because("standard output", HostResult::WriteFailed, whyAWriteFailed(errno));
    }
    if (std::ferror(stdout) != 0) throw Failure{"standard output", HostResult::WriteFailed};
}

}  // namespace dwfhost
