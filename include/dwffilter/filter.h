#pragma once

// The four functions that the module exports, and the host's records that they take. A record may
// be longer in the host; the filter touches only the fields that have a name.

#include "dwffilter/bitmap.h"
#include "dwffilter/raster_kernel.h"
#include "dwffilter/vector_drawing.h"

#pragma pack(push, 4)

DWF_ENUM(FileFormat){
    DWF_VALUE(FileFormat, Dwf) = 145,
    DWF_VALUE(FileFormat, DwfWithTextOutlines) = 297,
};

DWF_CONSTANT(int32_t, kDefaultWidth, 640);
DWF_CONSTANT(int32_t, kDefaultHeight, 480);

/// Filled by `fltInfo`.
typedef struct FileInformation {
    uint8_t reserved1[4];
    FileFormat format;
    uint8_t reserved2[0x408 - 0x08];
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    uint8_t reserved3[4];
    uint32_t imageSize;  ///< In bytes, with every row padded to a multiple of 4.
    uint8_t reserved4[0x444 - 0x41C];
    int32_t planes;  ///< Always 1, as is the next.
    int32_t passes;
    int32_t page;  ///< From 1. This and the next are filled for packages only.
    int32_t pageCount;
    int32_t xResolution;
    int32_t yResolution;
} FileInformation;
DWF_OFFSET(FileInformation, format, 0x04);
DWF_OFFSET(FileInformation, width, 0x408);
DWF_OFFSET(FileInformation, height, 0x40C);
DWF_OFFSET(FileInformation, bitsPerPixel, 0x410);
DWF_OFFSET(FileInformation, imageSize, 0x418);
DWF_OFFSET(FileInformation, planes, 0x444);
DWF_OFFSET(FileInformation, passes, 0x448);
DWF_OFFSET(FileInformation, page, 0x44C);
DWF_OFFSET(FileInformation, pageCount, 0x450);
DWF_OFFSET(FileInformation, xResolution, 0x454);
DWF_OFFSET(FileInformation, yResolution, 0x458);

typedef struct LoadOptions {
    uint8_t reserved1[4];
    int32_t xResolution;
    int32_t yResolution;
    uint8_t reserved2[8];
    int32_t page;  ///< From 1. `fltInfo` writes back the page that it chose.
} LoadOptions;
DWF_OFFSET(LoadOptions, xResolution, 0x04);
DWF_OFFSET(LoadOptions, yResolution, 0x08);
DWF_OFFSET(LoadOptions, page, 0x14);

/// Carries the drawing that `fltInfo` loaded to `fltLoad`.
typedef struct InfoHolder {
    uint8_t reserved[12];
    void* block;  ///< The host's, until it gives it to `fltFreeData`.
} InfoHolder;
DWF_OFFSET(InfoHolder, block, 0x0C);

typedef struct InfoCall {
    uint8_t reserved1[8];
    HostFile file;  ///< Open, and left open.
    FileInformation* information;
    InfoHolder* holder;  ///< Or null.
    uint8_t reserved2[0x24 - 0x14];
    LoadOptions* options;
    uint8_t reserved3[0x34 - 0x28];
    int32_t width;   ///< `kDefaultWidth` when 0 or less.
    int32_t height;  ///< `kDefaultHeight` when 0 or less.
    SizeMode sizeMode;
    VectorHandle* drawing;  ///< To load into; null lets the filter make one.
    uint8_t reserved4[0x408 - 0x44];
    ImageDecoder decodeImage;
} InfoCall;
DWF_OFFSET(InfoCall, file, 0x08);
DWF_OFFSET(InfoCall, information, 0x0C);
DWF_OFFSET(InfoCall, holder, 0x10);
DWF_OFFSET(InfoCall, options, 0x24);
DWF_OFFSET(InfoCall, width, 0x34);
DWF_OFFSET(InfoCall, height, 0x38);
DWF_OFFSET(InfoCall, sizeMode, 0x3C);
DWF_OFFSET(InfoCall, drawing, 0x40);
DWF_OFFSET(InfoCall, decodeImage, 0x408);

DWF_CONSTANT(uint32_t, kRowWhole, 0x3);  ///< The buffer holds a row from its start to its end.
DWF_CONSTANT(uint32_t, kRowFirst, 0x4);
DWF_CONSTANT(uint32_t, kRowLast, 0x8);

/// Takes one row; row 0 is the top. Any answer but `Success` ends the load with that result.
typedef HostResult(DWF_CALL* RowCallback)(void* argument, HostBitmap* target, const uint8_t* pixels,
                                          uint32_t flags, int32_t row, int32_t rowCount,
                                          void* user);

DWF_ENUM(LoadMode){
    DWF_VALUE(LoadMode, Raster) = 0,
    DWF_VALUE(LoadMode, Vector) = 1,
};

typedef struct LoadCall {
    const WideChar* fileName;
    HostBitmap* target;  ///< Null when no rows are wanted.
    uint8_t reserved1[4];
    RowCallback takeRow;
    void* rowUser;  ///< The last argument of `takeRow`.
    uint8_t reserved2[0x30 - 0x14];
    int32_t width;
    int32_t height;
    void* rowArgument;   ///< The first argument of `takeRow`.
    InfoHolder* holder;  ///< Or null. The drawing of its block is not loaded again.
    uint8_t reserved3[0x58 - 0x40];
    int32_t paintFlag;      ///< 1 sets the drawing's flag before it is painted.
    VectorHandle* drawing;  ///< To load into, in vector mode.
    uint8_t reserved4[0x860 - 0x60];
    LoadMode mode;
    uint8_t reserved5[0x870 - 0x864];
    LoadOptions* options;
    uint8_t reserved6[0x890 - 0x874];
    ImageDecoder decodeImage;
} LoadCall;
DWF_OFFSET(LoadCall, fileName, 0x00);
DWF_OFFSET(LoadCall, target, 0x04);
DWF_OFFSET(LoadCall, takeRow, 0x0C);
DWF_OFFSET(LoadCall, rowUser, 0x10);
DWF_OFFSET(LoadCall, width, 0x30);
DWF_OFFSET(LoadCall, height, 0x34);
DWF_OFFSET(LoadCall, rowArgument, 0x38);
DWF_OFFSET(LoadCall, holder, 0x3C);
DWF_OFFSET(LoadCall, paintFlag, 0x58);
DWF_OFFSET(LoadCall, drawing, 0x5C);
DWF_OFFSET(LoadCall, mode, 0x860);
DWF_OFFSET(LoadCall, options, 0x870);
DWF_OFFSET(LoadCall, decodeImage, 0x890);

/// Only a vector drawing can be saved.
DWF_ENUM(SaveSource){
    DWF_VALUE(SaveSource, Vector) = 1,
};

typedef struct SaveCall {
    const WideChar* fileName;
    uint8_t reserved1[8];
    FileFormat format;
    uint8_t reserved2[0x40 - 0x10];
    SaveSource source;
    uint8_t reserved3[8];
    VectorHandle* drawing;
} SaveCall;
DWF_OFFSET(SaveCall, fileName, 0x00);
DWF_OFFSET(SaveCall, format, 0x0C);
DWF_OFFSET(SaveCall, source, 0x40);
DWF_OFFSET(SaveCall, drawing, 0x4C);

#pragma pack(pop)

/// Identifies a file, loads the chosen page and reports its size.
DWF_API HostResult DWF_CALL fltInfo(InfoCall* call);

/// Loads a page into the caller's drawing, or paints it and delivers the rows.
DWF_API HostResult DWF_CALL fltLoad(LoadCall* call);

/// Writes a drawing as a single-stream file of version 00.55.
DWF_API HostResult DWF_CALL fltSave(SaveCall* call);

/// Releases the block that `fltInfo` put into a holder, unless `keep` is not 0.
DWF_API HostResult DWF_CALL fltFreeData(void* block, uint32_t keep);
