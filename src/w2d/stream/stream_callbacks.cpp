/*
 * Implements the default stream callbacks on a C file that `default_open` stores in the file
 * object and `default_close` gives up. In between, the others work at that C file's own position,
 * so a read, a write or a seek decides where the next one starts. They test the stored C file, not
 * the user handle, and fail when it is null.
 */
#include "w2d/stream/stream_callbacks.h"

#include <cstdio>

#include "platform/files.h"
#include "w2d/stream/stream_file.h"

namespace {

const char* stdio_mode(const WT_Stream_File& file) {
    switch (file.file_mode()) {
        case WT_File_Mode::Read:
        case WT_File_Mode::Block_Read: return "rb";
        case WT_File_Mode::Write:
        case WT_File_Mode::Block_Write: return file.options().binary_output ? "wb" : "w";
        // Needs an existing file and keeps its contents; both reading and writing are possible,
        // with a seek when changing from one to the other.
        case WT_File_Mode::Append: return "r+b";
        default: return nullptr;
    }
}

}  // namespace

WT_Result WT_Stream_Callbacks::default_open(WT_Stream_File& file) {
    if (file.user_data()) return WT_Result::Already_Open;
    const char* mode = stdio_mode(file);
    if (!mode) return WT_Result::Open_Failed;

    file.stdio_ = platform::openFile(file.filename().unicode(), mode);
    // Null after a failed open, so the file object still counts as not open.
    file.set_user_data(file.stdio_.get());
    return file.stdio_ ? WT_Result::Ok : WT_Result::Open_Failed;
}

WT_Result WT_Stream_Callbacks::default_close(WT_Stream_File& file) {
    if (!file.stdio_) return WT_Result::Not_Open;

    // Cleared before the C file is closed, so the file no longer counts as open even if that
    // fails. `release` gives up ownership, which prevents a second close.
    file.set_user_data(nullptr);
    // The last bytes written reach the disk only now.
    return std::fclose(file.stdio_.release()) == 0 ? WT_Result::Ok : WT_Result::Write_Failed;
}

WT_Result WT_Stream_Callbacks::default_read(WT_Stream_File& file, std::span<std::uint8_t> buffer,
                                            std::size_t& delivered) {
    delivered = 0;
    if (!file.stdio_) return WT_Result::Not_Open;
    // The end shows only after a read has run into it: with 10 bytes left and room for 16, one
    // call delivers 10 with `Ok`, and the next gives `End_Of_Input`.
    if (feof_unlocked(file.stdio_.get())) return WT_Result::End_Of_Input;

    delivered = fread_unlocked(buffer.data(), 1, buffer.size(), file.stdio_.get());
    return delivered > 0 ? WT_Result::Ok : WT_Result::Read_Failed;
}

WT_Result WT_Stream_Callbacks::default_write(WT_Stream_File& file, WT_Bytes bytes) {
    // All the bytes go out as one item, so a partial write counts as a failure. Empty input is
    // answered first, because `fwrite` returns 0 for items of size 0.
    const bool written =
        file.stdio_ &&
        (bytes.empty() || fwrite_unlocked(bytes.data(), bytes.size(), 1, file.stdio_.get()) == 1);
    return written ? WT_Result::Ok : WT_Result::Write_Failed;
}

WT_Result WT_Stream_Callbacks::default_seek(WT_Stream_File& file, std::int64_t distance,
                                            std::int64_t& moved) {
    moved = 0;
    if (!file.stdio_) return WT_Result::Not_Open;
    if (std::fseek(file.stdio_.get(), distance, SEEK_CUR) != 0) return WT_Result::End_Of_Input;

    moved = distance;
    return WT_Result::Ok;
}

WT_Result WT_Stream_Callbacks::default_end_seek(WT_Stream_File& file) {
    if (!file.stdio_) return WT_Result::Not_Open;
    return std::fseek(file.stdio_.get(), 0, SEEK_END) == 0 ? WT_Result::Ok
                                                           : WT_Result::End_Of_Input;
}

WT_Result WT_Stream_Callbacks::default_tell(WT_Stream_File& file, std::int64_t& position) {
    position = -1;
    if (!file.stdio_) return WT_Result::Not_Open;

    position = std::ftell(file.stdio_.get());
    return position >= 0 ? WT_Result::Ok : WT_Result::End_Of_Input;
}
