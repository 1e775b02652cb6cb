// The W3D opcode handlers. The first byte of the input chooses the version and the portions in
// which the rest arrives, and whether that is compressed.

#include <array>

#include "dwf/presentation/w3d/Color.h"
#include "dwf/presentation/w3d/CuttingPlane.h"
#include "dwf/presentation/w3d/Matrix.h"
#include "dwf/presentation/w3d/StreamToolkit.h"
#include "dwf/presentation/w3d/Visibility.h"

namespace {

constexpr int kMostObjects = 100;

/// What `use` answers for a new handler of the opcode; false when there is none.
template <class Use>
bool withHandler(W3DOpcode opcode, Use use) {
    switch (opcode) {
        case W3DOpcode::Color: return use(TK_Color());
        case W3DOpcode::CuttingPlane: return use(TK_Cutting_Plane());
        case W3DOpcode::Visibility: return use(TK_Visibility());
        case W3DOpcode::ModellingMatrix:
        case W3DOpcode::TextureMatrix: return use(TK_Matrix(opcode));
        default: return false;
    }
}

/// Takes a copy, which starts at the first step again.
void write(auto handler, bool compressed) {
    std::array<std::uint8_t, 7> room;
    W3DStreamToolkit toolkit;
    const auto withRoom = [&](auto step) {
        while (toolkit.accumulator().provideRoom(room) == W3DStatus::Pending ||
               step() == W3DStatus::Pending) {
        }
    };
    if (compressed) withRoom([&] { return toolkit.accumulator().startCompression(); });
    withRoom([&] { return handler.Write(toolkit); });
    if (compressed) withRoom([&] { return toolkit.accumulator().endCompression(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool compressed = data[0] & 1;
    const std::size_t portion = std::size_t{1} << (data[0] >> 2 & 15);
    std::span input(data + 1, size - 1);

    W3DStreamToolkit toolkit;
    if (data[0] & 2) toolkit.settings().readVersion = W3DStreamToolkit::kPlaneCountVersion - 1;
    const auto withInput = [&](auto step) {
        W3DStatus status = step();
        while (status == W3DStatus::Pending && !input.empty()) {
            const std::size_t count = std::min(portion, input.size());
            toolkit.accumulator().provideInput(input.first(count));
            input = input.subspan(count);
            status = step();
        }
        return status == W3DStatus::Done;
    };

    if (compressed && !withInput([&] { return toolkit.accumulator().startDecompression(); }))
        return 0;
    const auto readAndWrite = [&](auto handler) {
        if (!withInput([&] { return handler.Read(toolkit); })) return false;
        write(handler, compressed);
        return true;
    };
    for (int count = 0; count < kMostObjects; ++count) {
        W3DOpcode opcode{};
        if (!withInput([&] { return toolkit.accumulator().get(&opcode, 1); })) break;
        if (!withHandler(opcode, readAndWrite)) break;
    }
    return 0;
}
