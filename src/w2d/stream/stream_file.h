#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "w2d/attributes/rendition_bits.h"
#include "w2d/stream/drawable.h"
#include "w2d/stream/object_callbacks.h"
#include "w2d/stream/opcode.h"
#include "w2d/stream/operand_reader.h"
#include "w2d/stream/operand_writer.h"
#include "w2d/stream/stream_callbacks.h"
#include "w2d/stream/stream_options.h"
#include "w2d/text/text_string.h"

class WT_Attribute_State;
class WT_BlockRef;
class WT_Directory;
class WT_Layer_List;
class WT_Object_Node_List;

enum class WT_File_Mode : std::int32_t {
    Closed = 0,
    Read = 1,
    Write = 2,
    Block_Write = 3,  ///< `Write`, except that `close` needs a target version with blocks.
    Block_Read = 4,   ///< `open` reads only the directory, and leaves the stream at its start.
    Append = 5,       ///< `open` processes the whole stream; writing goes on in its form.
};

/// A W2D stream that is being read or written.
///
///     WT_Stream_File file;
///     file.set_filename("plan.dwf");
///     file.set_file_mode(WT_File_Mode::Read);
///     file.set_polyline_callback(draw);
///     WT_Result result = file.open();
///     while (result == WT_Result::Ok) result = file.process_next_object();
///
/// To write, set attributes in `desired_attribute_state`, `serialize` objects and `close`. A closed
/// file can be opened again. One thread at a time may use a file; two files share nothing.
class WT_Stream_File final : public WT_Operand_Reader,
                             public WT_Operand_Writer,
                             public WT_Object_Callbacks {
public:
    WT_Stream_File();

    /// Closes the file, and drops the result.
    ~WT_Stream_File();

    /// The name that the default open callback opens.
    const WT_Text_String& filename() const { return filename_; }
    void set_filename(WT_Text_String name) { filename_ = std::move(name); }

    /// Throws `Not_Applicable` for `Append` at a target version without blocks, but keeps the mode.
    void set_file_mode(WT_File_Mode mode);
    WT_File_Mode file_mode() const { return file_mode_; }

    WT_Stream_Options& options() { return options_; }
    const WT_Stream_Options& options() const { return options_; }

    /// The version that the header of the stream being read gave.
    int stream_version() const;
    int target_version() const { return options_.version; }

    /// The handle of the stream callbacks. The file counts as open only while it is not null.
    void* user_data() const { return user_data_; }
    void set_user_data(void* data) { user_data_ = data; }

    /// The caller's; the library never touches it.
    void* client_data() const { return client_data_; }
    void set_client_data(void* data) { client_data_ = data; }

    WT_Stream_Callbacks& stream_callbacks() { return stream_; }
    void set_stream_open_callback(WT_Stream_Callbacks::Action open) {
        stream_.open = std::move(open);
    }
    void set_stream_close_callback(WT_Stream_Callbacks::Action close) {
        stream_.close = std::move(close);
    }
    void set_stream_read_callback(WT_Stream_Callbacks::Read read) {
        stream_.read = std::move(read);
    }
    void set_stream_seek_callback(WT_Stream_Callbacks::Seek seek) {
        stream_.seek = std::move(seek);
    }
    void set_stream_write_callback(WT_Stream_Callbacks::Write write) {
        stream_.write = std::move(write);
    }

    /// Opens the stream, and in the write modes writes its header. Nothing is undone on failure.
    WT_Result open();

    /// In the write modes first writes what is held back, the directory and the trailer. Every step
    /// is tried, and the first failure is the result. The desired rendition, the layers and the
    /// nodes are kept; the current rendition starts afresh.
    WT_Result close();

    /// Passes over the current object if it is not materialized, reads an opcode and makes its
    /// object.
    WT_Result get_next_object();

    /// Goes on with the current object, or gets the next one, and reads its operand.
    ///
    /// An extended binary operand ends where its size says, read or passed over: what it leaves of
    /// its size is passed over, and values that would run past it are `Corrupt_Data`. After a
    /// failure other than one to read or to allocate, the file stands at that end, and the next
    /// call reads the object that follows.
    WT_Result materialize_next_object();

    /// `materialize_next_object`, then the object's callback.
    WT_Result process_next_object();

    /// The file's, until the next object is got or the file is closed; null when there is none.
    WT_Object* current_object() const { return current_object_.get(); }
    const WT_Opcode& opcode() const { return opcode_; }

    WT_Attribute_State& desired_attribute_state() { return *desired_; }
    const WT_Attribute_State& desired_attribute_state() const { return *desired_; }
    WT_Attribute_State& current_attribute_state() { return *current_; }
    const WT_Attribute_State& current_attribute_state() const { return *current_; }

    /// The layers and nodes that the stream has named, and the blocks it has.
    WT_Layer_List& layer_list() { return *layer_list_; }
    WT_Object_Node_List& object_node_list() { return *object_node_list_; }
    WT_Directory& directory() { return *directory_; }

    /// Moves to where `directory` says it stands, and forgets what was read ahead.
    WT_Result seek_to_directory();

    /// Tells from the end of the stream what form its directory has, and how far before the end its
    /// offset stands. An end that is no trailer leaves `distance` as it is. The position is kept.
    WT_Result find_directory_pointer(bool& binary, std::int64_t& distance);

    // The rest is for the objects that read and write themselves.

    bool header_read() const { return header_read_; }
    void set_header_read() { header_read_ = true; }

    /// A number that no other object of this file has.
    std::int32_t next_serial() { return static_cast<std::int32_t>(next_serial_++); }

    /// The point that relative coordinates count from. Both conversions move it to their point.
    WT_Point32 last_point() const { return last_point_; }
    void set_last_point(WT_Point32 point) { last_point_ = point; }
    WT_Point32 absolute_to_relative(WT_Point32 point) {
        return point - std::exchange(last_point_, point);
    }
    WT_Point32 relative_to_absolute(WT_Point32 step) { return last_point_ = last_point_ + step; }

    /// Writes what must precede any opcode: the drawable held back, and a new block reference.
    WT_Result write_preamble();

    /// Syncs these attributes of the desired rendition.
    WT_Result sync(RenditionBit mask);

    /// Merges the drawable into the one held back, or holds it back in turn; or, with merging off,
    /// writes it at once.
    WT_Result merge_or_delay_drawable(const WT_Drawable& drawable);
    void set_delayed_drawable(std::unique_ptr<WT_Drawable> drawable) {
        delayed_drawable_ = std::move(drawable);
    }
    WT_Result dump_delayed_drawable();

    /// Ends any compressed data, and tells where the next block or the directory will begin.
    WT_Result end_block(std::uint32_t& offset);

    /// Has the directory's last block, if there is one, end at `position`.
    WT_Result set_last_block_size(std::uint32_t position);
    WT_Result add_block_ref(const WT_BlockRef& block_ref);

private:
    friend struct WT_Stream_Callbacks;

    WT_Result open_in_mode();
    WT_Result finish_writing();
    WT_Result reset();
    WT_Result next_object();
    WT_Result materialize_object();

    /// Ends the reading or skipping of an extended binary operand where its size says, whether it
    /// succeeded or failed; after a failure the next object is read from there.
    WT_Result within_size(WT_Result result);

    WT_Result open_for_block_read();
    WT_Result open_for_append();
    WT_Result load_directory();
    WT_Result read_on_from(std::int64_t offset, WT_Result failure);

    /// Finds the last block's reference in the stream, since what is appended makes that block
    /// grow.
    WT_Result reopen_last_block();
    WT_Result cover_old_end();
    WT_Result fix_block_sizes();
    WT_Result rewrite_block_ref(const WT_BlockRef& entry);

    WT_Text_String filename_;
    WT_File_Mode file_mode_ = WT_File_Mode::Closed;
    WT_Stream_Options options_;
    WT_Stream_Callbacks stream_;
    void* user_data_ = nullptr;
    void* client_data_ = nullptr;

    /// Kept apart from `user_data_`, so that no default callback takes a caller's handle for it.
    platform::File stdio_;

    std::unique_ptr<WT_Attribute_State> desired_;
    std::unique_ptr<WT_Attribute_State> current_;
    std::unique_ptr<WT_Layer_List> layer_list_;
    std::unique_ptr<WT_Object_Node_List> object_node_list_;
    std::unique_ptr<WT_Directory> directory_;

    /// Set only once a stream has been opened for appending with success.
    std::optional<std::int64_t> end_before_append_;

    WT_Opcode opcode_;
    std::unique_ptr<WT_Object> current_object_;

    /// Part of the current object's operand has been read, so only it can read the rest.
    bool materializing_ = false;
    /// The current object failed, and the file has passed over the rest of its operand.
    bool operand_passed_ = false;
    bool header_read_ = false;
    std::uint32_t next_serial_ = 1;
    WT_Point32 last_point_;
    std::unique_ptr<WT_Drawable> delayed_drawable_;
    bool dumping_delayed_ = false;
};
