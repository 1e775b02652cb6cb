/*
 * Turns zlib status codes into results; a status without its own case, Z_BUF_ERROR included,
 * becomes Not_Supported.
 */
#pragma once

#include <zlib.h>

#include "w2d/stream/result.h"

inline WT_Result result_of_zlib(int status) {
    switch (status) {
        case Z_OK: return WT_Result::Ok;
        case Z_DATA_ERROR: return WT_Result::Corrupt_Data;
        case Z_MEM_ERROR: return WT_Result::Out_Of_Memory;
        default: return WT_Result::Not_Supported;
    }
}
