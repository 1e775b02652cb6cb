/*
 * Gathers the kernel functions linked into the program in one constant table, shared by all
 * callers.
 */
#include "support/linked_kernels.h"

namespace support {

const dwfhost::Kernels& linkedKernels() {
    // Designated initialisers must follow the order in which Kernels declares its members.
    static constexpr dwfhost::Kernels kLinked = {
        .openFile = rkOpenFile,
        .closeFile = rkCloseFile,
        .initBitmap = rkInitBitmap,
        .decodeImage = rkDecodeImage,
        .initHandle = vkInitHandle,
        .freeHandle = vkFreeHandle,
        .describeLayer = vkDescribeLayer,
        .enumObjects = vkEnumObjects,
        .getObjectData = vkGetObjectData,
        .freeObjectData = vkFreeObjectData,
        .getObjectLink = vkGetObjectLink,
    };
    return kLinked;
}

}  // namespace support
