/*
 * Loads a W2D stream, from an open file or from a page of a package, into a drawing. Reading and
 * seeking go through callbacks that pick the source from the load context, while a Conversion on
 * the same stream adds the objects. dwfLoadStream then weighs the callback failure, the reader's
 * result and the geometry added so far, and fits the drawing to the paper. Library results become
 * host results in dwfMapResult.
 */
#include "Common/dwf.h"

#include <algorithm>

#include "Common/conversion.h"
#include "Common/failure.h"
#include "Common/fit.h"
#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

std::size_t readSource(DwfLoadContext& context, std::span<std::uint8_t> buffer) {
    if (!context.package) {
        // A negative result from the kernel becomes 0 bytes, which the read callback reports as
        // Read_Failed.
        return static_cast<std::size_t>(
            std::max<std::ptrdiff_t>(rkReadFile(context.file, buffer.data(), buffer.size()), 0));
    }

    // readPosition must not exceed the page size, or subspan would be out of range; the min below
    // and the clamp in seekSource keep it so.
    const WT_Bytes rest =
        as_bytes(context.package->pages()[context.pageIndex]).subspan(context.readPosition);
    const std::size_t count = std::min(buffer.size(), rest.size());
    if (count > 0) rkCopy(buffer.data(), rest.data(), count);
    context.readPosition += count;
    return count;
}

bool seekSource(DwfLoadContext& context, std::int64_t distance) {
    if (!context.package) return rkSeekFile(context.file, distance, SeekOrigin::Current) >= 0;

    const std::int64_t size = std::ssize(context.package->pages()[context.pageIndex]);
    // Computed as signed, so a seek back past the start cannot wrap: position 10 and distance -50
    // give -40, clamped to 0.
    const std::int64_t target = static_cast<std::int64_t>(context.readPosition) + distance;
    context.readPosition = static_cast<std::size_t>(std::clamp<std::int64_t>(target, 0, size));
    return true;
}

WT_Result openStream(WT_Stream_File& stream, DwfLoadContext& context) {
    // The source is already open and its owner closes it, so opening and closing do nothing here.
    stream.set_stream_open_callback([](WT_Stream_File&) { return WT_Result::Ok; });
    stream.set_stream_close_callback([](WT_Stream_File&) { return WT_Result::Ok; });
    stream.set_stream_read_callback(
        [&](WT_Stream_File&, std::span<std::uint8_t> buffer, std::size_t& delivered) {
            delivered = readSource(context, buffer);
            return delivered > 0 ? WT_Result::Ok : WT_Result::Read_Failed;
        });
    stream.set_stream_seek_callback(
        [&](WT_Stream_File&, std::int64_t distance, std::int64_t& moved) {
            if (!seekSource(context, distance)) return WT_Result::End_Of_Input;
            moved = distance;
            return WT_Result::Ok;
        });

    stream.set_filename("file.dwf");
    stream.set_file_mode(WT_File_Mode::Read);
    stream.set_user_data(&context);
    return stream.open();
}

// An Ok result keeps the loop going; it ends with another result, returned or thrown as a bare
// enum. Other exceptions pass through to guarded.
WT_Result processObjects(WT_Stream_File& stream) {
    try {
        while (true) WT_TRY(stream.process_next_object());
    } catch (const WT_Result::Enum thrown) {
        return thrown;
    }
}

}  // namespace

HostResult dwfLoadStream(DwfLoadContext& context, HostFile file, VectorHandle& drawing,
                         ImageDecoder decodeImage) {
    return guarded([&] {
        context.file = file;
        if (context.package && context.package->starved(context.pageIndex))
            throw HostFailure{HostResult::OutOfMemory};
        WT_Stream_File stream;
        Conversion conversion(stream, drawing, decodeImage);
        require(dwfMapResult(openStream(stream, context)));
        // White is set before any object is processed, so a background in the stream replaces it.
        require(vkSetBackground(&drawing, kWhite));

        const bool hasStream = !context.package || !context.package->pages().empty();
        const HostResult outcome = dwfMapResult(hasStream ? processObjects(stream) : WT_Result());
        // Comes before the outcome, which shows a failed callback only as Not_Supported and would
        // hide the real reason.
        require(conversion.status());
        // Lack of memory always fails the load. Other errors are dropped once geometry exists: a
        // file cut off after one polyline gives Corrupt here, yet goes on to be fitted.
        if (outcome == HostResult::OutOfMemory || !conversion.geometryAdded()) require(outcome);

        dwfFitToExtents(drawing, stream.current_attribute_state().plot_info());
    });
}

HostResult dwfMapResult(WT_Result result) {
    switch (result) {
        case WT_Result::Ok:
        case WT_Result::End_Of_Stream_Opcode: return HostResult::Success;
        case WT_Result::Partial_Read:
        case WT_Result::Corrupt_Data:
        case WT_Result::End_Of_Input:
        case WT_Result::Read_Failed: return HostResult::Corrupt;
        case WT_Result::Out_Of_Memory: return HostResult::OutOfMemory;
        case WT_Result::Already_Open:
        case WT_Result::Not_Open:
        case WT_Result::Open_Failed: return HostResult::CannotOpen;
        case WT_Result::Write_Failed: return HostResult::WriteFailed;
        default: return HostResult::NotDwf;
    }
}
