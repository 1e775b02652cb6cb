/*
 * Refuses to write a list; a failing preamble is returned before `Not_Supported`.
 */
#include "w2d/attributes/list_object.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_List_Object::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    return WT_Result::Not_Supported;
}
