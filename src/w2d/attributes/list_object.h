#pragma once

#include "w2d/stream/object.h"

/// A list that counts as an object, though no opcode stands for it: it is filled by the attributes
/// that are read or written. Every operation on a stream is `Not_Supported`.
class WT_List_Object : public WT_Object {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) final {
        return WT_Result::Not_Supported;
    }
    WT_Result process(WT_Stream_File&) final { return WT_Result::Not_Supported; }
    WT_Result serialize(WT_Stream_File& file) const override;
};
