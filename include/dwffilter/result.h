#pragma once

#include "dwffilter/language.h"

/// What an export, a kernel operation or a callback answers. Any other value that a kernel or a
/// callback gives reaches the host unchanged.
DWF_ENUM(HostResult){
    DWF_VALUE(HostResult, Success) = 1,
    DWF_VALUE(HostResult, OutOfMemory) = -1,
    DWF_VALUE(HostResult, WriteFailed) = -5,
    DWF_VALUE(HostResult, Corrupt) = -7,  ///< The stream ended early, is corrupt or unreadable.
    DWF_VALUE(HostResult, NotDwf) = -9,   ///< Not a DWF file, or its content is unusable.
    DWF_VALUE(HostResult, NoDrawing) = -13,
    DWF_VALUE(HostResult, CannotOpen) = -14,

    // The filter only passes these on.
    DWF_VALUE(HostResult, BadArgument) = -500,
    DWF_VALUE(HostResult, NoSuchLayer) = -501,
    DWF_VALUE(HostResult, NoSuchObject) = -502,
    DWF_VALUE(HostResult, LayerExists) = -504,
    DWF_VALUE(HostResult, UnknownImageFormat) = -510,
    DWF_VALUE(HostResult, BadImage) = -511,
};
