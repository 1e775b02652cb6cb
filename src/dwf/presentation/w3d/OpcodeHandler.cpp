/*
 * Supplies what handlers have in common: a needed version that only rises, delivery to the
 * observer, output of the opcode byte, and defaults for the optional operations. The defaults of
 * Interpret, and of Execute if the read options ask for it, name the operation and the opcode in
 * the toolkit's error, while Duplicate reports without a message.
 */
#include "dwf/presentation/w3d/OpcodeHandler.h"

#include <algorithm>
#include <string>

#include "dwf/presentation/w3d/StreamToolkit.h"

void W3DOpcodeHandler::needVersion(std::int32_t version) {
    version_ = std::max(version_, version);
}

void BBaseOpcodeHandler::Notify(const void* argument) {
    if (BaseOpcodeHandlerObserver* const target = observer()) target->notify(this, argument);
}

W3DStatus BBaseOpcodeHandler::Execute(W3DStreamToolkit& toolkit) {
    // Done before the option is looked at, so an opcode that is then refused has cleared the
    // current object as well.
    toolkit.clearCurrent();
    if (!(toolkit.settings().readOptions & W3DStreamToolkit::kRefuseUnhandled)) {
        return W3DStatus::Done;
    }
    return notImplemented(toolkit, "Execute");
}

W3DStatus BBaseOpcodeHandler::Interpret(W3DStreamToolkit& toolkit, const char*, std::int32_t) {
    return notImplemented(toolkit, "Interpret(string)");
}

W3DStatus BBaseOpcodeHandler::Interpret(W3DStreamToolkit& toolkit, std::int32_t, std::int32_t) {
    return notImplemented(toolkit, "Interpret");
}

W3DStatus BBaseOpcodeHandler::Duplicate(W3DStreamToolkit& toolkit,
                                        std::unique_ptr<BBaseOpcodeHandler>* out) {
    out->reset();
    return toolkit.error(nullptr);
}

W3DStatus BBaseOpcodeHandler::PutOpcode(W3DStreamToolkit& toolkit, std::int32_t weight) const {
    const W3DStatus status = toolkit.accumulator().put(&opcode_, sizeof opcode_);
    // Noted only once the byte has been accepted, so a call repeated after Pending counts its
    // opcode once.
    if (status == W3DStatus::Done) toolkit.noteOpcode(opcode_, weight);
    return status;
}

W3DStatus BBaseOpcodeHandler::notImplemented(W3DStreamToolkit& toolkit,
                                             const char* function) const {
    const std::string message =
        std::string(function) + " function not implemented for opcode " + describeOpcode(opcode_);
    return toolkit.error(message.c_str());
}
