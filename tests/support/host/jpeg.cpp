/*
 * Encodes pictures in memory with libjpeg, taking the colour of each pixel from a callback.
 */
#include "support/jpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace support {

Bytes jpeg(int width, int height, const std::function<HostColor(int x, int y)>& colorAt,
           bool progressive) {
    jpeg_error_mgr errors = {};
    jpeg_compress_struct writer = {};
    writer.err = jpeg_std_error(&errors);
    jpeg_create_compress(&writer);
    unsigned char* written = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and stores its address and size here; the caller
    // must free it.
    jpeg_mem_dest(&writer, &written, &size);

    writer.image_width = static_cast<JDIMENSION>(width);
    writer.image_height = static_cast<JDIMENSION>(height);
    writer.input_components = 3;
    writer.in_color_space = JCS_RGB;
    jpeg_set_defaults(&writer);
    jpeg_set_quality(&writer, 100, TRUE);
    // Must follow jpeg_set_defaults, which clears any scan script.
    if (progressive) jpeg_simple_progression(&writer);

    jpeg_start_compress(&writer, TRUE);
    for (int y = 0; y < height; ++y) {
        Bytes row;
        for (int x = 0; x < width; ++x) {
            const HostColor color = colorAt(x, y);
            // Red is the lowest byte of a HostColor, so these shifts give the red, green, blue
            // order of JCS_RGB.
            for (const int shift : {0, 8, 16}) row.push_back(static_cast<JSAMPLE>(color >> shift));
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&writer, &line, 1);
    }
    jpeg_finish_compress(&writer);
    jpeg_destroy_compress(&writer);

    Bytes file(written, written + size);
    // Destroying the compressor leaves this buffer allocated, so it is freed once copied.
    std::free(written);
    return file;
}

Bytes fourColorJpeg(bool progressive) {
    static constexpr HostColor kQuarters[2][2] = {{0x0000FF, 0x00FF00}, {0xFF0000, 0x000000}};
    // Each quarter is 16 pixels wide: x = 20, y = 3 picks kQuarters[0][1], green.
    return jpeg(
        32, 32, [](int x, int y) { return kQuarters[y / 16][x / 16]; }, progressive);
}

}  // namespace support
