/*
 * Writes the same five objects as a plain and as a compressed seed, by running the handlers' own
 * Write into one buffer and putting a byte of choices before the result.
 */
#include "dwf/presentation/w3d/Color.h"
#include "dwf/presentation/w3d/CuttingPlane.h"
#include "dwf/presentation/w3d/Matrix.h"
#include "dwf/presentation/w3d/StreamToolkit.h"
#include "dwf/presentation/w3d/Visibility.h"
#include "fuzz/require.h"
#include "fuzz/seeds.h"

namespace {

support::Bytes stream(bool compressed) {
    TK_Color color;
    color.setChannelName(TK_Color::eBump, "dents");
    TK_Cutting_Plane planes;
    planes.setPlanes({{1, 2, 3, 4}, {5, 6, 7, 8}});
    TK_Matrix modelling(W3DOpcode::ModellingMatrix);
    TK_Matrix texture(W3DOpcode::TextureMatrix);
    TK_Visibility visibility;

    // All the room is given at once, so a stream that needs more than these 1000 bytes does not
    // end in Done and fails the check.
    support::Bytes bytes(1000);
    W3DStreamToolkit toolkit;
    W3DAccumulator& accumulator = toolkit.accumulator();
    const auto done = [](W3DStatus status) {
        fuzz::require(status == W3DStatus::Done, "the seed is written");
    };
    done(accumulator.provideRoom(bytes));
    if (compressed) done(accumulator.startCompression());
    for (auto* handler : std::initializer_list<BBaseOpcodeHandler*>{&color, &planes, &modelling,
                                                                    &texture, &visibility}) {
        done(handler->Write(toolkit));
    }
    if (compressed) done(accumulator.endCompression());
    // Compression has to end first, since that may still write. If 900 bytes of room are left, 100
    // are kept.
    bytes.resize(bytes.size() - accumulator.room());
    // The fuzzer takes bit 0 for compression and bits 2 to 5 for the portion, so both 0 and 1 feed
    // it the rest in portions of 1 << 0 = 1 byte.
    return support::bytes({compressed ? 1 : 0, bytes});
}

}  // namespace

std::vector<fuzz::Seed> fuzz::seeds() {
    return {{"plain", stream(false)}, {"compressed", stream(true)}};
}
