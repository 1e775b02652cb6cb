#pragma once

#include <cstdint>
#include <functional>

#include "w2d/stream/bytes.h"
#include "w2d/stream/result.h"

class WT_Stream_File;

/// The only way from a file object to its bytes. Each starts as a call on the C file that the
/// default `open` opened by the file object's name; without that file the defaults fail.
struct WT_Stream_Callbacks {
    using Action = std::function<WT_Result(WT_Stream_File&)>;

    /// May deliver fewer bytes than fit, even none, and still answer `Ok`.
    using Read = std::function<WT_Result(WT_Stream_File&, std::span<std::uint8_t> buffer,
                                         std::size_t& delivered)>;

    /// Moves from the current position.
    using Seek =
        std::function<WT_Result(WT_Stream_File&, std::int64_t distance, std::int64_t& moved)>;

    /// Gives -1 for a position that is not known.
    using Tell = std::function<WT_Result(WT_Stream_File&, std::int64_t& position)>;

    /// Writes all of the bytes, or fails.
    using Write = std::function<WT_Result(WT_Stream_File&, WT_Bytes bytes)>;

    static WT_Result default_close(WT_Stream_File& file);
    static WT_Result default_end_seek(WT_Stream_File& file);
    static WT_Result default_open(WT_Stream_File& file);
    static WT_Result default_read(WT_Stream_File& file, std::span<std::uint8_t> buffer,
                                  std::size_t& delivered);
    static WT_Result default_seek(WT_Stream_File& file, std::int64_t distance, std::int64_t& moved);
    static WT_Result default_tell(WT_Stream_File& file, std::int64_t& position);
    static WT_Result default_write(WT_Stream_File& file, WT_Bytes bytes);

    Action close = default_close;
    Action end_seek = default_end_seek;
    Action open = default_open;
    Read read = default_read;
    Seek seek = default_seek;
    Tell tell = default_tell;
    Write write = default_write;
};
