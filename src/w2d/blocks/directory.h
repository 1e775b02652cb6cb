#pragma once

#include <cstdint>

#include "w2d/blocks/block_ref.h"
#include "w2d/stream/item_list.h"

/// Lists the blocks of a stream with their offsets and sizes. It stands uncompressed, right before
/// the trailer, and ends with its own offset so that it can be found from the end of the stream.
class WT_Directory final : public WT_Class<WT_Directory, WT_Object::ID::Directory>,
                           public WT_Item_List<WT_BlockRef> {
public:
    /// Where the directory was last written, or said it stood when it was read.
    std::uint32_t file_offset() const { return file_offset_; }

    /// Appends a copy.
    WT_Result add(const WT_BlockRef& block_ref);
    using WT_Item_List::item;
    using WT_Item_List::remove_all;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;

    /// Makes the file's directory a copy of this one.
    static WT_Result default_process(WT_Directory& directory, WT_Stream_File& file);

private:
    enum class Entries { Keep, Discard };

    WT_Result read(const WT_Opcode& opcode, WT_Stream_File& file, Entries entries);
    WT_Result read_entries(WT_Stream_File& file, Entries entries);
    WT_Result write_binary(WT_Stream_File& file) const;
    WT_Result write_ascii(WT_Stream_File& file) const;

    mutable std::uint32_t file_offset_ = 0;

    WT_Sequence operand_;
    std::int32_t entries_due_ = 0;
    WT_Sequence entry_steps_;
    WT_Opcode entry_opcode_;
    WT_BlockRef entry_;
};
