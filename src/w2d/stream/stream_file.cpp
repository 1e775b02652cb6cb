/*
 * Drives a stream from `open` to `close`. Reading alternates between an opcode, which makes the
 * current object, and that object's operand; flags remember how far the operand got, so that a
 * call cut short can be repeated. Writing passes through the one drawable held back, which must go
 * out before anything that follows it. Closing writes the end of the stream, closes it through the
 * callback and resets the state of reading, whatever fails on the way.
 */
#include "w2d/stream/stream_file.h"

#include <algorithm>

#include "w2d/attributes/attribute_state.h"
#include "w2d/blocks/directory.h"
#include "w2d/stream/header.h"
#include "w2d/stream/trailer.h"

namespace {

/// Runs steps whatever became of those before, and keeps the first failure.
class First_Failure {
public:
    // A step may fail by its result, by throwing a bare `Enum` or by running out of memory; all
    // three become a result here, so the steps after it still run. If the second step gives
    // `Write_Failed` and the third `Corrupt_Data`, `Write_Failed` is kept.
    template <class Step>
    void attempt(Step&& step) {
        WT_Result result;
        try {
            result = reporting_out_of_memory(step);
        } catch (const WT_Result::Enum thrown) {
            result = thrown;
        }
        if (result_ == WT_Result::Ok) result_ = result;
    }

    WT_Result result() const { return result_; }

private:
    WT_Result result_;
};

bool creates(WT_File_Mode mode) {
    return mode == WT_File_Mode::Write || mode == WT_File_Mode::Block_Write;
}

bool needs_blocks(WT_File_Mode mode) {
    return mode == WT_File_Mode::Block_Write || mode == WT_File_Mode::Block_Read ||
           mode == WT_File_Mode::Append;
}

}  // namespace

WT_Stream_File::WT_Stream_File()
    : WT_Operand_Reader(*this),
      WT_Operand_Writer(*this),
      desired_(std::make_unique<WT_Attribute_State>()),
      current_(std::make_unique<WT_Attribute_State>()),
      layer_list_(std::make_unique<WT_Layer_List>()),
      object_node_list_(std::make_unique<WT_Object_Node_List>()),
      directory_(std::make_unique<WT_Directory>()) {}

WT_Stream_File::~WT_Stream_File() {
    (void)close();
}

void WT_Stream_File::set_file_mode(WT_File_Mode mode) {
    file_mode_ = mode;
    if (mode == WT_File_Mode::Append && target_version() >= WT_Version::kPackages) {
        throw WT_Result::Not_Applicable;
    }
}

// Taken from the current rendition, which `reset` replaces, so the version must be asked for
// before `close`.
int WT_Stream_File::stream_version() const {
    return current_->drawing_metadata().version();
}

WT_Result WT_Stream_File::open() {
    return reporting_out_of_memory([&]() -> WT_Result {
        WT_TRY(stream_.open(*this));

        // Reached only when the callback succeeded. What an earlier stream left is dropped before
        // `open_in_mode`, which may already write the header or read objects.
        reset_reader();
        current_object_.reset();
        operand_passed_ = false;
        delayed_drawable_.reset();
        last_point_ = {};
        header_read_ = false;
        options_.w2d_header = false;
        options_.convert_units = false;
        return open_in_mode();
    });
}

WT_Result WT_Stream_File::open_in_mode() {
    switch (file_mode_) {
        case WT_File_Mode::Write:
        case WT_File_Mode::Block_Write: return WT_DWF_Header().serialize(*this);
        case WT_File_Mode::Block_Read: return open_for_block_read();
        case WT_File_Mode::Append: return open_for_append();
        default: return WT_Result::Ok;
    }
}

WT_Result WT_Stream_File::close() {
    if (!user_data_ || file_mode_ == WT_File_Mode::Closed) return WT_Result::Ok;
    // Refused before anything is written or closed, so the file stays open, and `close` can be
    // called again with another target version.
    if (needs_blocks(file_mode_) && target_version() < WT_Version::kBlocks) {
        return WT_Result::Close_Refused;
    }

    First_Failure steps;
    // Appending counts only once `open` has succeeded with it; after a failed one, nothing more is
    // written here.
    if (creates(file_mode_) || end_before_append_) steps.attempt([&] { return finish_writing(); });
    steps.attempt([&] { return stream_.close(*this); });
    steps.attempt([&] { return reset(); });
    return steps.result();
}

WT_Result WT_Stream_File::finish_writing() {
    First_Failure steps;
    // Comes first, since the drawable belongs before the directory and the trailer.
    steps.attempt([&] { return dump_delayed_drawable(); });
    if (target_version() >= WT_Version::kBlocks && target_version() < WT_Version::kPackages) {
        // A block reference left for the trailer to sync would stand behind the directory.
        steps.attempt([&] { return write_preamble(); });
        steps.attempt([&] { return directory_->serialize(*this); });
    }

    // Turned off before the compressed data is ended, so the trailer is written with the option
    // off.
    const WT_Scoped_Setting uncompressed(options_.compress_output, false);
    steps.attempt([&] { return stop_compression(); });
    steps.attempt([&] { return WT_End_Of_DWF().serialize(*this); });
    // Needs every step so far to have succeeded, the trailer included; otherwise the old end is
    // left as it was.
    if (end_before_append_ && steps.result() == WT_Result::Ok) {
        steps.attempt([&] { return cover_old_end(); });
    }
    steps.attempt([&] { return fix_block_sizes(); });
    return steps.result();
}

WT_Result WT_Stream_File::reset() {
    file_mode_ = WT_File_Mode::Closed;
    reset_reader();
    current_object_.reset();
    operand_passed_ = false;
    directory_->remove_all();
    end_before_append_.reset();
    // The one allocation comes last: should it fail, the mode is already `Closed` and the rest is
    // reset.
    current_ = std::make_unique<WT_Attribute_State>();
    return WT_Result::Ok;
}

WT_Result WT_Stream_File::get_next_object() {
    return reporting_out_of_memory([&] { return next_object(); });
}

WT_Result WT_Stream_File::materialize_next_object() {
    return reporting_out_of_memory([&] { return materialize_object(); });
}

WT_Result WT_Stream_File::process_next_object() {
    return reporting_out_of_memory([&]() -> WT_Result {
        WT_TRY(materialize_object());
        return current_object_->process(*this);
    });
}

WT_Result WT_Stream_File::next_object() {
    // An operand not yet dealt with stands between the file and the next opcode. If reading it has
    // begun, its object must finish the job; an untouched one is skipped. A failure here returns
    // with the object kept, so a repeated call tries it again.
    if (current_object_ && !current_object_->materialized() && !operand_passed_) {
        WT_TRY(within_size(materializing_ ? current_object_->materialize(opcode_, *this)
                                          : current_object_->skip_operand(opcode_, *this)));
    }
    // With the old object gone, a call repeated after an incomplete opcode comes straight back to
    // reading that opcode.
    current_object_.reset();
    materializing_ = false;
    operand_passed_ = false;
    lift_limit();

    WT_TRY(opcode_.read_next(*this, false));
    WT_TRY(opcode_.create_object(*current_, current_object_));
    // Compressed data follows the marker, and its size does not count it.
    if (opcode_.is_extended_binary() &&
        current_object_->object_id() != WT_Object::ID::Compression_Marker) {
        set_limit(opcode_.binary_end());
    }
    return WT_Result::Ok;
}

WT_Result WT_Stream_File::materialize_object() {
    // An object whose operand is still unread or half read is continued; in the other cases there
    // is nothing left to read, and a new one is got.
    if (!current_object_ || current_object_->materialized() || operand_passed_) {
        WT_TRY(next_object());
    }

    const WT_Result result = within_size(current_object_->materialize(opcode_, *this));
    materializing_ = result == WT_Result::Partial_Read;
    return result;
}

// With the end at 120, an operand that stops at 112 has 8 bytes skipped, and one that stops at 123
// gives `Corrupt_Data`. Without a limit the result passes through unchanged. A resumable failure
// keeps the limit for the repeated call.
WT_Result WT_Stream_File::within_size(WT_Result result) {
    // The same call goes on after these, once there is input or memory.
    constexpr WT_Result::Enum kResumable[] = {WT_Result::Partial_Read, WT_Result::End_Of_Input,
                                              WT_Result::Read_Failed, WT_Result::Out_Of_Memory};
    const std::optional<std::uint64_t> end = limit();
    if (!end || std::ranges::count(kResumable, WT_Result::Enum{result}) > 0) return result;

    lift_limit();
    if (logical_position() > *end) return WT_Result::Corrupt_Data;
    skip(static_cast<std::size_t>(*end - logical_position()));
    // Tells `next_object` that the bytes of the failed operand are behind it and must not be
    // skipped twice.
    operand_passed_ = result != WT_Result::Ok;
    return result;
}

// Dumping the held drawable can lead back here, and the flag ends that recursion at once.
WT_Result WT_Stream_File::write_preamble() {
    // The drawable held back belongs to the block before, even if it opens compressed data.
    if (dumping_delayed_) return WT_Result::Ok;

    WT_TRY(dump_delayed_drawable());
    desired_->blockref();  // marks it as changed
    return sync(RenditionBit::BlockRef);
}

WT_Result WT_Stream_File::sync(RenditionBit mask) {
    return desired_->sync(*this, mask);
}

WT_Result WT_Stream_File::merge_or_delay_drawable(const WT_Drawable& drawable) {
    const bool merging = options_.merge_drawables;
    // Tried only between drawables of the same kind. When the held one refuses, it is written
    // before the new one is held or dumped, which keeps the drawing order.
    if (merging && delayed_drawable_ && delayed_drawable_->object_id() == drawable.object_id() &&
        delayed_drawable_->merge(drawable)) {
        return WT_Result::Ok;
    }
    WT_TRY(dump_delayed_drawable());
    return merging ? drawable.delay(*this) : drawable.dump(*this);
}

WT_Result WT_Stream_File::dump_delayed_drawable() {
    // Taken out first, because what it writes asks for it again.
    const std::unique_ptr<WT_Drawable> drawable = std::move(delayed_drawable_);
    // Also the way out for a nested call, which finds the member already emptied.
    if (!drawable) return WT_Result::Ok;

    const WT_Scoped_Setting dumping(dumping_delayed_, true);
    return drawable->dump(*this);
}
