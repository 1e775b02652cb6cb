#pragma once

#include "w2d/stream/object.h"

/// The twelve bytes that begin a stream and give its version, such as "(DWF V00.55)".
///
/// Reading one sets the file's `stream_version`; writing one gives its `target_version`.
class WT_DWF_Header final : public WT_Class<WT_DWF_Header, WT_Object::ID::DWF_Header> {
public:
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
};
