#pragma once

#include "w2d/stream/object.h"

/// The opcode that opens a compressed block. It has no operand; compressed data and a '}' follow.
class WT_Compression_Marker final
    : public WT_Class<WT_Compression_Marker, WT_Object::ID::Compression_Marker> {
public:
    explicit WT_Compression_Marker(WT_Extended_Binary_Opcode kind = EXBO_COMPRESSION)
        : compression_kind_(kind) {}

    /// The opcode it was read from. What is written goes by the target version instead.
    int compression_kind() const { return compression_kind_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }

    /// For compressors. To write a compressed block, set the file's `compress_output`.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Has the file decompress from the next byte on. Blocks do not nest.
    static WT_Result default_process(WT_Compression_Marker& marker, WT_Stream_File& file);

private:
    int compression_kind_;
};
