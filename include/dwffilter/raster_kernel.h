#pragma once

// What the filter asks of the host's raster kernel. No operation throws, and any thread may call
// any of them, as long as a file or a bitmap is used by one thread at a time.

#include "dwffilter/bitmap.h"

// Memory. `line` and `file` say who asks; `file` must outlive the block.

/// A block of `count` × `elementSize` bytes, not cleared; null when that fails. A block may be
/// empty.
DWF_API void* DWF_CALL rkAllocate(size_t count, size_t elementSize, int32_t line,
                                  const WideChar* file);
/// Null when it fails, and then the old block stays. A null `block` is allocated.
DWF_API void* DWF_CALL rkReallocate(void* block, size_t size, int32_t line, const WideChar* file);
/// A null `block` is ignored.
DWF_API void DWF_CALL rkFree(void* block, int32_t line, const WideChar* file);

DWF_API int32_t DWF_CALL rkCompare(const void* first, const void* second, size_t size);
DWF_API void DWF_CALL rkCopy(void* target, const void* source, size_t size);
DWF_API void DWF_CALL rkFill(void* target, uint8_t value, size_t size);

DWF_ENUM(NoteKind){DWF_VALUE(NoteKind, EngineObject) = 4};

/// Called in this order just before an object that the kernel did not allocate is deleted.
DWF_API void DWF_CALL rkNoteObject(NoteKind kind, const void* object, int32_t line,
                                   const WideChar* file);
DWF_API void DWF_CALL rkNoteDelete(NoteKind kind, const void* object, int32_t line,
                                   const WideChar* file);

// Files

typedef int32_t HostFile;
DWF_CONSTANT(HostFile, kNoFile, -1);

DWF_CONSTANT(uint32_t, kOpenReadOnly, 0x0000);
DWF_CONSTANT(uint32_t, kOpenReadWrite, 0x0002);
DWF_CONSTANT(uint32_t, kOpenCreate, 0x0100);
DWF_CONSTANT(uint32_t, kOpenTruncate, 0x0200);
DWF_CONSTANT(uint32_t, kOpenText, 0x4000);  ///< A file still holds exactly the bytes written.
DWF_CONSTANT(uint32_t, kOpenBinary, 0x8000);

DWF_ENUM(FilePermission){
    DWF_VALUE(FilePermission, Write) = 0x80,
    DWF_VALUE(FilePermission, Read) = 0x100,
};

DWF_ENUM(SeekOrigin){
    DWF_VALUE(SeekOrigin, Start) = 0,
    DWF_VALUE(SeekOrigin, Current) = 1,
    DWF_VALUE(SeekOrigin, End) = 2,
};

/// `kNoFile` when it fails.
DWF_API HostFile DWF_CALL rkOpenFile(const WideChar* name, uint32_t flags,
                                     FilePermission permission);
/// The count read: 0 at the end of the file, -1 on failure.
DWF_API ptrdiff_t DWF_CALL rkReadFile(HostFile file, void* buffer, size_t count);
/// The count written; fewer than asked is a failure. Writes are buffered, so a failure may show
/// only later: once bytes are lost, every write gives 0, every seek -1, and the close fails.
DWF_API ptrdiff_t DWF_CALL rkWriteFile(HostFile file, const void* buffer, size_t count);
/// The new position from the start, or -1.
DWF_API ptrdiff_t DWF_CALL rkSeekFile(HostFile file, ptrdiff_t offset, SeekOrigin origin);
/// `WriteFailed` unless all that was written is in the file. The handle is gone either way.
DWF_API HostResult DWF_CALL rkCloseFile(HostFile file);

// Bitmaps

DWF_CONSTANT(uint32_t, kBitmapInMemory, 1);

/// Describes a bitmap without pixels. After a failure `rkAllocBitmap` fails too.
DWF_API HostResult DWF_CALL rkInitBitmap(HostBitmap* bitmap, uint32_t recordSize, int32_t width,
                                         int32_t height, int32_t bitsPerPixel);
DWF_API HostResult DWF_CALL rkAllocBitmap(HostBitmap* bitmap, uint32_t storage);
/// Releases the pixels, if there are any.
DWF_API void DWF_CALL rkFreeBitmap(HostBitmap* bitmap);
/// `color` is 0x00BBGGRR.
DWF_API HostResult DWF_CALL rkFillBitmap(HostBitmap* bitmap, uint32_t color);

/// Null when it fails. The bitmap must outlive the context.
DWF_API DeviceContext* DWF_CALL rkCreateBitmapDC(HostBitmap* bitmap);
DWF_API void DWF_CALL rkDeleteBitmapDC(DeviceContext* context);

DWF_API void DWF_CALL rkBeginRowAccess(HostBitmap* bitmap);
DWF_API void DWF_CALL rkEndRowAccess(HostBitmap* bitmap);
/// Copies the first `size` bytes of a stored row, between the two calls above.
DWF_API HostResult DWF_CALL rkGetRow(const HostBitmap* bitmap, uint8_t* buffer, int32_t row,
                                     size_t size);

/// Null when it fails. The kernel owns the palette, which stays valid for good.
DWF_API const HostPalette* DWF_CALL rkCreatePalette(const PaletteEntry* entries, int32_t count);
DWF_API HostResult DWF_CALL rkSetBitmapPalette(HostBitmap* bitmap, const HostPalette* palette);
