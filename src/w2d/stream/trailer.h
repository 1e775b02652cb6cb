#pragma once

#include "w2d/stream/object.h"

/// The "(EndOfDWF)" that ends a stream.
class WT_End_Of_DWF final : public WT_Class<WT_End_Of_DWF, WT_Object::ID::End_Of_DWF> {
public:
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Ends the caller's read loop.
    static WT_Result default_process(WT_End_Of_DWF&, WT_Stream_File&) {
        return WT_Result::End_Of_Stream_Opcode;
    }
};
