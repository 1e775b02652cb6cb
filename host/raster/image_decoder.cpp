#include "dwffilter/image_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <span>

#include <jpeglib.h>
// Needs the one above.
#include <jerror.h>

#include "dwffilter/raster_kernel.h"
#include "raster/pixels.h"

namespace host {
namespace {

// Even a blank picture takes two bits for each block of 64 pixels.
constexpr std::uint64_t kMostPixelsPerByte = 256;
constexpr std::uint64_t kMostPixels = 1 << 27;
// Progressive pictures have about ten scans, and each walks the whole picture however short it is.
constexpr int kMostScans = 64;

bool isJpeg(std::span<const std::uint8_t> data) {
    return data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

/// Decodes one picture. The library reports a failure by a jump, which must skip no destructor:
/// whatever `read` needs released is a member.
class JpegReader {
public:
    JpegReader() {
        jpeg_.err = jpeg_std_error(&errors_);
        jpeg_.client_data = this;
        errors_.error_exit = giveUp;
        errors_.emit_message = [](j_common_ptr jpeg, int) {
            // The library would go on, and make up the rest of the picture.
            if (jpeg->err->msg_code == JWRN_HIT_MARKER) giveUp(jpeg);
        };
        progress_.progress_monitor = [](j_common_ptr jpeg) {
            if (of(jpeg).jpeg_.input_scan_number > kMostScans) giveUp(jpeg);
        };
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }

    /// May leave pixels in the bitmap even when it fails.
    HostResult decode(std::span<const std::uint8_t> data, HostBitmap& bitmap) {
        if (setjmp(failure_) == 0) return read(data, bitmap);
        return errors_.msg_code == JERR_OUT_OF_MEMORY ? HostResult::OutOfMemory
                                                      : HostResult::BadImage;
    }

private:
    static JpegReader& of(j_common_ptr jpeg) {
        return *static_cast<JpegReader*>(jpeg->client_data);
    }

    [[noreturn]] static void giveUp(j_common_ptr jpeg) { std::longjmp(of(jpeg).failure_, 1); }

    HostResult read(std::span<const std::uint8_t> data, HostBitmap& bitmap) {
        jpeg_create_decompress(&jpeg_);
        jpeg_.progress = &progress_;
        jpeg_mem_src(&jpeg_, data.data(), data.size());
        jpeg_read_header(&jpeg_, TRUE);
        const std::uint64_t pixels = std::uint64_t{jpeg_.image_width} * jpeg_.image_height;
        if (pixels > std::min(kMostPixels, data.size() * kMostPixelsPerByte)) {
            return HostResult::BadImage;
        }

        jpeg_.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&jpeg_);
        rkInitBitmap(&bitmap, sizeof bitmap, static_cast<std::int32_t>(jpeg_.output_width),
                     static_cast<std::int32_t>(jpeg_.output_height), kBitsPerPixel);
        const HostResult allocated = rkAllocBitmap(&bitmap, kBitmapInMemory);
        if (allocated != HostResult::Success) return allocated;

        for (std::int32_t row = bitmap.height - 1; row >= 0; --row) {
            JSAMPROW line = storedRow(bitmap, row);
            jpeg_read_scanlines(&jpeg_, &line, 1);
        }
        return HostResult::Success;
    }

    jpeg_decompress_struct jpeg_ = {};
    jpeg_error_mgr errors_ = {};
    jpeg_progress_mgr progress_ = {};
    std::jmp_buf failure_ = {};
};

}  // namespace
}  // namespace host

HostResult rkDecodeImage(const uint8_t* data, HostBitmap* bitmap, uint32_t recordSize,
                         int32_t bitsPerPixel, ColorOrder order, size_t dataSize, const void*,
                         void*) {
    HostResult result = rkInitBitmap(bitmap, recordSize, 0, 0, bitsPerPixel);
    if (result != HostResult::Success) return result;
    if (order != ColorOrder::BlueFirst) return HostResult::BadArgument;
    if (!data || !host::isJpeg({data, dataSize})) return HostResult::UnknownImageFormat;

    result = host::JpegReader().decode({data, dataSize}, *bitmap);
    if (result != HostResult::Success) rkFreeBitmap(bitmap);
    return result;
}
