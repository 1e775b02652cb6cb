#pragma once

#include <optional>

#include "w2d/blocks/block_fields.h"
#include "w2d/stream/attribute.h"

/// Opens a block of a stream of version 00.55 to 05.99, and describes it.
///
/// To begin a block, change the desired rendition's block reference. It always stands uncompressed.
/// The file keeps a copy of each in its directory, gives that copy its offset and size, and on
/// closing puts the sizes into the stream.
class WT_BlockRef final : public WT_Attribute_Class<WT_BlockRef, WT_Object::ID::BlockRef> {
public:
    /// The kind of block, `EXBO_GRAPHICS_HDR` to `EXBO_BLOCKREF_RESERVED`. The last two have no
    /// fields, no name and so no ASCII form.
    using Format = WT_Extended_Binary_Opcode;

    enum class Form {
        Stream,
        Directory,  ///< With the file offset.
        In_Place,   ///< The stream form as far as the block size; the rest never changes.
    };

    /// How the stream form stands in the stream.
    struct Layout {
        bool binary = true;
        int indent_level = 0;
    };

    explicit WT_BlockRef(Format format = EXBO_NULL) { set_format(format); }

    Format format() const { return format_; }
    void set_format(Format format);

    /// Only those that the format uses are written, read and compared.
    WT_Block_Fields& fields() { return fields_; }
    const WT_Block_Fields& fields() const { return fields_; }

    std::uint32_t file_offset() const { return fields_.file_offset; }
    std::uint32_t block_size() const { return fields_.block_size; }
    bool has_block_size() const { return used_ != 0; }

    /// Known for a directory entry whose block size the file has to put into the stream.
    const std::optional<Layout>& layout() const { return layout_; }
    void set_layout(Layout layout) { layout_ = layout; }

    /// Takes the other's format, offset, size and matrix, and the fields that its format uses.
    WT_BlockRef& set(const WT_BlockRef& other);

    /// The offset and the size do not count.
    bool same_as(const WT_BlockRef& other) const;

    /// The size field of the binary form, and the whole length of the binary directory form.
    std::size_t binary_size(Form form) const;
    std::size_t directory_entry_size() const;

    /// In stream form it also enters the file's directory and desired rendition. One of an unknown
    /// name is passed over, and keeps its format.
    WT_Result materialize_as(const WT_Opcode& opcode, WT_Stream_File& file, Form form);
    WT_Result serialize_as(WT_Stream_File& file, Form form) const;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override {
        return materialize_as(opcode, file, Form::Stream);
    }
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override {
        return read(opcode, file, Form::Stream);
    }
    WT_Result serialize(WT_Stream_File& file) const override {
        return serialize_as(file, Form::Stream);
    }
    bool has_form_at(int version) const override;
    WT_Result sync(WT_Stream_File& file) const override;

    static WT_Result default_process(WT_BlockRef& block_ref, WT_Stream_File& file);

private:
    WT_Block_Fields::Selection fields_of(Form form) const;
    WT_Result read(const WT_Opcode& opcode, WT_Stream_File& file, Form form);
    WT_Result read_format(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result write(WT_Stream_File& file, Form form) const;
    WT_Result begin_block(WT_Stream_File& file) const;

    Format format_ = EXBO_NULL;
    WT_Block_Fields::Selection used_ = 0;
    WT_Block_Fields fields_;
    std::optional<Layout> layout_;

    WT_Sequence operand_;
    bool format_read_ = false;
    WT_Block_Fields::Progress progress_;
};
