#pragma once

#include "dwffilter/result.h"

#pragma pack(push, 4)

DWF_CONSTANT(int32_t, kBitsPerPixel, 24);
DWF_CONSTANT(int32_t, kPaletteBits, 8);
DWF_CONSTANT(int32_t, kPaletteSize, 256);

typedef struct PaletteEntry {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t reserved;
} PaletteEntry;
DWF_SIZE(PaletteEntry, 4);

typedef struct HostPalette HostPalette;
typedef struct DeviceContext DeviceContext;

/// Pixels are blue, green and red. Stored row 0 is the bottom of the picture.
typedef struct HostBitmap {
    uint32_t size;
    uint8_t* pixels;  ///< The raster kernel's own, as is the next field.
    int32_t openRowAccesses;
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    int32_t bytesPerLine;  ///< A multiple of 4.
    uint8_t reserved1[12];
    int32_t paletteBits;
    const PaletteEntry* palette;  ///< `kPaletteSize` entries, borrowed.
    uint8_t reserved2[4];
    int32_t orientation;  ///< For the host: 0 once rows are delivered from the top down.
    uint8_t reserved3[16];
    int32_t xResolution;
    int32_t yResolution;
    uint8_t reserved4[88];
} HostBitmap;
DWF_OFFSET(HostBitmap, height, 0x10);
DWF_OFFSET(HostBitmap, bytesPerLine, 0x18);
DWF_OFFSET(HostBitmap, paletteBits, 0x28);
DWF_OFFSET(HostBitmap, palette, 0x2C);
DWF_OFFSET(HostBitmap, orientation, 0x34);
DWF_OFFSET(HostBitmap, xResolution, 0x48);
DWF_OFFSET(HostBitmap, yResolution, 0x4C);
DWF_SIZE(HostBitmap, 168);

#pragma pack(pop)

DWF_ENUM(ColorOrder){DWF_VALUE(ColorOrder, BlueFirst) = 1};

/// Decodes an image into `bitmap`, a record of `recordSize` bytes that need not be initialised.
/// After a success the caller releases the pixels with `rkFreeBitmap`. The last two are null.
typedef HostResult(DWF_CALL* ImageDecoder)(const uint8_t* data, HostBitmap* bitmap,
                                           uint32_t recordSize, int32_t bitsPerPixel,
                                           ColorOrder order, size_t dataSize, const void* options,
                                           void* information);
