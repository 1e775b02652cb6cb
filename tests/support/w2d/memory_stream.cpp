/*
 * Puts the callbacks of a stream file on a byte vector with a single position, which reads, writes
 * and seeks all move. The callbacks hold the address of the stream, so it must not be moved or
 * copied elsewhere once `open` has run.
 */
#include "support/memory_stream.h"

#include <algorithm>

namespace support {

WT_Result MemoryStream::open(WT_Stream_File& file, WT_File_Mode mode) {
    WT_Stream_Callbacks& callbacks = file.stream_callbacks();
    callbacks.open = callbacks.close = [](WT_Stream_File&) { return WT_Result::Ok; };
    // `starve` lives in the callback and flips at each limited read. With a limit of 1 the
    // deliveries run 0, 1, 0, 1, all with `Ok`; the end of the input is tested first and is
    // reported at once.
    callbacks.read = [this, starve = false](WT_Stream_File&, std::span<std::uint8_t> buffer,
                                            std::size_t& delivered) mutable {
        delivered = 0;
        if (position >= bytes.size()) return WT_Result::End_Of_Input;
        starve = !starve && bytesPerRead != kUnlimited;
        if (!starve) delivered = std::min({buffer.size(), bytesPerRead, bytes.size() - position});
        std::copy_n(bytes.data() + position, delivered, buffer.data());
        position += delivered;
        return WT_Result::Ok;
    };
    callbacks.write = [this](WT_Stream_File&, WT_Bytes run) {
        // Refuses a run as a whole. At position 8 with a capacity of 10, three bytes fail and none
        // is stored.
        if (position + run.size() > capacity) return WT_Result::Write_Failed;
        // Grows the vector only past its end, so a write after a seek back overwrites what is
        // there.
        bytes.resize(std::max(bytes.size(), position + run.size()));
        std::ranges::copy(run, bytes.data() + position);
        position += run.size();
        return WT_Result::Ok;
    };
    callbacks.seek = [this](WT_Stream_File&, std::int64_t distance, std::int64_t& moved) {
        const std::int64_t target = static_cast<std::int64_t>(position) + distance;
        moved = target < 0 ? 0 : distance;
        // From position 5, a distance of -6 moves nothing. A target beyond the end is accepted,
        // and the next read then reports the end.
        if (target < 0) return WT_Result::End_Of_Input;
        position = static_cast<std::size_t>(target);
        return WT_Result::Ok;
    };
    callbacks.end_seek = [this](WT_Stream_File&) {
        position = bytes.size();
        return WT_Result::Ok;
    };
    callbacks.tell = [this](WT_Stream_File&, std::int64_t& at) {
        at = static_cast<std::int64_t>(position);
        return WT_Result::Ok;
    };

    // The bytes stay, so a written stream can be opened again for reading.
    position = 0;
    file.set_user_data(this);
    file.set_file_mode(mode);
    return file.open();
}

}  // namespace support
