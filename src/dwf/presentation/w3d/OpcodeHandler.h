#pragma once

#include <cstdint>
#include <memory>

#include "dwf/package/utility/WeakLink.h"
#include "dwf/presentation/w3d/Opcode.h"
#include "dwf/presentation/w3d/Status.h"

class BBaseOpcodeHandler;
class W3DStreamToolkit;

/// Receives handlers that have been filled.
class BaseOpcodeHandlerObserver : public DWFModel::WeakLinkTarget {
public:
    virtual ~BaseOpcodeHandlerObserver() = default;

    /// `handler` is borrowed for the call.
    virtual void notify(BBaseOpcodeHandler* handler, const void* argument) = 0;
};

/// What a handler is to those who only pass it on.
class W3DOpcodeHandler {
public:
    W3DOpcodeHandler(const W3DOpcodeHandler&) = delete;
    W3DOpcodeHandler& operator=(const W3DOpcodeHandler&) = delete;
    virtual ~W3DOpcodeHandler() = default;

    /// Hands this handler to its observer, if it has one.
    virtual void Notify(const void* argument = nullptr) = 0;

    /// The stream version that it takes to read what this handler has written.
    virtual std::int32_t NeededVersion() const { return version_; }

    /// `observer` is borrowed and may be null. One that is destroyed is forgotten.
    void setObserver(BaseOpcodeHandlerObserver* observer) { observer_ = observer; }
    BaseOpcodeHandlerObserver* observer() const { return observer_.get(); }

protected:
    W3DOpcodeHandler() = default;

    void needVersion(std::int32_t version);

private:
    std::int32_t version_ = 0;
    DWFModel::WeakLink<BaseOpcodeHandlerObserver> observer_;
};

/// The data of one W3D opcode. A copy has the same opcode and data, and no observer.
class BBaseOpcodeHandler : public W3DOpcodeHandler {
public:
    explicit BBaseOpcodeHandler(W3DOpcode opcode) : opcode_(opcode) {}
    BBaseOpcodeHandler(const BBaseOpcodeHandler& other) : BBaseOpcodeHandler(other.opcode_) {}

    W3DOpcode opcode() const { return opcode_; }

    void Notify(const void* argument = nullptr) override;

    /// `Read` starts behind the opcode byte and `Write` with it. A call that is pending goes on
    /// when repeated; once one is done, a further call is an error until `Reset`.
    virtual W3DStatus Read(W3DStreamToolkit& toolkit) = 0;
    virtual W3DStatus Write(W3DStreamToolkit& toolkit) = 0;
    virtual void Reset() {}

    /// Applies what was read. By default it is passed over, or refused if the toolkit says so.
    virtual W3DStatus Execute(W3DStreamToolkit& toolkit);

    /// Fills the handler from the application's object of that name or key. An error by default.
    virtual W3DStatus Interpret(W3DStreamToolkit& toolkit, const char* name, std::int32_t variant);
    virtual W3DStatus Interpret(W3DStreamToolkit& toolkit, std::int32_t key, std::int32_t variant);

    /// Whether the handler stands for the application's object of that key.
    virtual bool Check(W3DStreamToolkit& /*toolkit*/, std::int32_t /*key*/) { return false; }

    /// An error by default, which leaves `*out` null.
    virtual W3DStatus Duplicate(W3DStreamToolkit& toolkit,
                                std::unique_ptr<BBaseOpcodeHandler>* out);

    /// Writes the opcode byte, and has the toolkit count and log it.
    W3DStatus PutOpcode(W3DStreamToolkit& toolkit, std::int32_t weight = 1) const;

private:
    W3DStatus notImplemented(W3DStreamToolkit& toolkit, const char* function) const;

    W3DOpcode opcode_;
};
