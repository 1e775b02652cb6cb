#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dwf/presentation/w3d/OpcodeHandler.h"

/// One call of `Read` or `Write`, as a series of steps that each move a field either way.
///
/// Steps that an earlier call completed are passed over, and so is every step behind one that is
/// not done. So whether a step is taken may depend only on what earlier steps have moved.
class W3DTransfer {
public:
    W3DStreamToolkit& toolkit() const { return toolkit_; }
    bool reading() const { return reading_; }

    /// Takes the step that `action` performs, which is repeated until it returns `Done`.
    template <class Action>
    void step(Action action) {
        if (status_ != W3DStatus::Done || position_++ < stepsDone_) return;
        status_ = action();
        if (status_ == W3DStatus::Done) ++stepsDone_;
    }

    /// A step for `count` bytes of `field` from its byte `first` up, least significant first.
    /// Reading the lowest byte clears the others.
    void stepBytes(std::int32_t& field, std::size_t first, std::size_t count);

    /// A step for `moveFloats`.
    void stepFloats(std::span<float> values);

    /// \name Within a step
    /// Each moves everything or nothing.
    /// @{
    W3DStatus move(void* bytes, std::size_t count) const;

    W3DStatus moveFloats(std::span<float> values) const;
    /// @}

private:
    friend class W3DBinaryHandler;

    W3DTransfer(W3DStreamToolkit& toolkit, bool reading, int& stepsDone)
        : toolkit_(toolkit), reading_(reading), stepsDone_(stepsDone) {}

    W3DStreamToolkit& toolkit_;
    bool reading_;
    int& stepsDone_;
    int position_ = 0;
    W3DStatus status_ = W3DStatus::Done;
};

/// A handler that states its binary form once, for both reading and writing.
class W3DBinaryHandler : public BBaseOpcodeHandler {
public:
    W3DStatus Read(W3DStreamToolkit& toolkit) override { return run(toolkit, true); }
    W3DStatus Write(W3DStreamToolkit& toolkit) override { return run(toolkit, false); }
    void Reset() override { stepsDone_ = 0; }

protected:
    using BBaseOpcodeHandler::BBaseOpcodeHandler;
    W3DBinaryHandler(const W3DBinaryHandler& other) : BBaseOpcodeHandler(other) {}

    /// Takes the steps of everything that follows the opcode.
    virtual void transferOperand(W3DTransfer& transfer) = 0;

private:
    static constexpr int kFinished = -1;

    W3DStatus run(W3DStreamToolkit& toolkit, bool reading);

    int stepsDone_ = 0;
};
