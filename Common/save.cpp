/*
 * Saves a copy of the drawing through the stream library into an `OpenFile`. The kernel lists the
 * objects of each layer to `saveWriteObject`, which passes them to the `SaveContext`. Once the
 * stream is closed, `finish` adds the trailer and overwrites the version in the header. An
 * exception on the way becomes the result that `saveDwfFile` returns.
 */
#include "Common/save.h"

#include <string_view>

#include "Common/kernel_handles.h"
#include "Common/save_context.h"
#include "w2d/stream/stream_file.h"

namespace {

void write(const OpenFile& file, std::string_view text) {
    if (!file.write(text.data(), text.size())) throw HostFailure{HostResult::WriteFailed};
}

void openStream(WT_Stream_File& stream, OpenFile& file) {
    stream.set_stream_open_callback([](WT_Stream_File&) { return WT_Result::Ok; });
    stream.set_stream_close_callback([](WT_Stream_File&) { return WT_Result::Ok; });
    // Keeps a reference to `file`, which therefore has to outlive the stream; `saveDwfFile`
    // declares it first.
    stream.set_stream_write_callback([&](WT_Stream_File&, WT_Bytes bytes) {
        return file.write(bytes.data(), bytes.size()) ? WT_Result::Ok : WT_Result::Write_Failed;
    });

    stream.set_filename("file.dwf");
    stream.set_file_mode(WT_File_Mode::Write);
    stream.set_user_data(&file);
    stream.options().set_binary_output(true);
    stream.options().set_merge_drawables(true);
    requireWritten(stream.open());
    // Set after `open`, so that compression starts behind the header, which `finish` overwrites as
    // plain text.
    stream.options().set_compress_output(true);
}

// The kernel calls this, so `guarded` turns an exception into a result instead of letting it pass
// through the kernel.
HostResult DWF_CALL saveWriteObject(VectorHandle* drawing, const ObjectHandle* object,
                                    void* context) {
    return guarded(
        [&] {
            BorrowedObject borrowed(*drawing, *object);
            static_cast<SaveContext*>(context)->writeObject(object->kind, borrowed.data);
        },
        HostResult::WriteFailed);
}

void writeLayers(VectorHandle& drawing, SaveContext& context) {
    const std::int32_t count = vkLayerCount(&drawing);
    for (std::int32_t index = 0; index < count; ++index) {
        LayerHandle layer{};
        LayerDesc description{};
        require(vkGetLayer(&drawing, index, &layer));
        require(vkDescribeLayer(&drawing, &layer, &description));
        // The layer goes out before its objects, numbered by its index from 0.
        context.writeLayer(index, description);
        require(vkEnumLayerObjects(&drawing, &layer, saveWriteObject, &context, 0));
    }
}

/// The stream was written at the library's default version, and has a trailer of its own. Readers
/// of our files expect this one after it, and the older version in the header.
void finish(OpenFile& file) {
    write(file, "(EndOfDWF)");
    // Byte 0 stays, and the ten characters of the version replace bytes 1 to 10.
    if (rkSeekFile(file.handle(), 1, SeekOrigin::Start) != 1)
        throw HostFailure{HostResult::WriteFailed};
    write(file, "DWF V00.55");
    // Bytes still buffered may fail to reach the file only here, so success waits for the close.
    if (!file.close()) throw HostFailure{HostResult::WriteFailed};
}

}  // namespace

HostResult saveDwfFile(const VectorHandle& drawing, FileFormat format, const WideChar* fileName) {
    const auto save = [&] {
        OwnedDrawing copy;
        require(vkCopyHandle(&copy.handle, &drawing, 0));
        // `SaveContext` takes its scale from the extents when it is constructed, so they have to
        // be right by then.
        require(vkRecalcExtents(&copy.handle, 0, 0));
        require(vkResetView(&copy.handle, 0));

        OpenFile file(fileName, kOpenText | kOpenReadWrite | kOpenCreate | kOpenTruncate,
                      FilePermission::Write);
        WT_Stream_File stream;
        openStream(stream, file);

        SaveContext context(stream, copy.handle, format != FileFormat::DwfWithTextOutlines);
        context.writeBackground();
        writeLayers(copy.handle, context);
        requireWritten(stream.close());
        finish(file);
    };
    return guarded(save, HostResult::WriteFailed);
}
