// Loads a drawing through the installed module and says what it holds.
//
//     cc count_objects.c -I$PREFIX/include -L$PREFIX/lib -ldwffilter -ldwfvector -ldwfraster

#include <stdio.h>

#include <dwffilter/filter.h>
#include <dwffilter/image_decoder.h>
#include <dwffilter/vector_kernel.h>

// Tallies one object. `count` is the address of `objects` in main, handed through vkEnumObjects as
// an untyped pointer, so the cast must match the type declared there.
static HostResult countObject(VectorHandle* drawing, const ObjectHandle* object, void* count) {
    (void)drawing, (void)object;
    ++*(int*)count;
    return HostResult_Success;
}

int main(void) {
    VectorHandle drawing;
    vkInitHandle(&drawing);
    LoadOptions options = {.page = 1};
    // Fields not named here are zero or null.
    LoadCall call = {.fileName = u"floor-plan.dwf",
                     .mode = LoadMode_Vector,
                     .drawing = &drawing,
                     .options = &options,
                     .decodeImage = rkDecodeImage};

    int objects = 0;
    // A failed load skips nothing below: the count is printed, the handle freed, and the exit
    // status is 1.
    const HostResult result = fltLoad(&call);
    vkEnumObjects(&drawing, countObject, &objects, 0);
    printf("result %d: %d objects on %d layers\n", result, objects, vkLayerCount(&drawing));
    vkFreeHandle(&drawing);
    return result != HostResult_Success;
}
