#pragma once

#include <cstdint>
#include <cstdio>

#include "dwf/presentation/w3d/Accumulator.h"
#include "dwf/presentation/w3d/Opcode.h"

/// What opcode handlers need of one W3D stream: its bytes, its settings, its log and somewhere to
/// report a failure. Choosing a handler for each opcode read is the caller's business.
class W3DStreamToolkit {
public:
    /// The first version in which a cutting plane object can hold any number of planes.
    static constexpr std::int32_t kPlaneCountVersion = 1305;

    /// The write option that has `onObjectWritten` called.
    static constexpr std::uint32_t kReportObjects = 0x20;

    /// The read option that makes an error of an opcode which its handler cannot execute.
    static constexpr std::uint32_t kRefuseUnhandled = 0x1;

    /// The log option that starts each opcode's line with its number in the stream.
    static constexpr std::uint32_t kNumberLines = 0x1;

    struct Settings {
        std::int32_t readVersion = kPlaneCountVersion;
        std::int32_t writeVersion = kPlaneCountVersion;
        std::uint32_t readOptions = 0;
        std::uint32_t writeOptions = 0;
        bool logging = false;
        std::FILE* logFile = nullptr;  ///< Borrowed.
        std::uint32_t logOptions = 0;
    };

    /// The object that the caller is working on.
    struct Current {
        std::int32_t* slot = nullptr;  ///< Borrowed.
        std::int32_t value = 0;
    };

    virtual ~W3DStreamToolkit() = default;

    /// Reports a failure and returns a status other than `Done`. `message` may be null.
    virtual W3DStatus error(const char* /*message*/) { return W3DStatus::Error; }

    /// What this returns is the result of the handler's `Write`.
    virtual W3DStatus onObjectWritten(std::int32_t /*key*/) { return W3DStatus::Done; }

    W3DAccumulator& accumulator() { return accumulator_; }
    Settings& settings() { return settings_; }
    Current& current() { return current_; }

    /// Puts -1 in the slot and 0 in the value.
    void clearCurrent();

    /// Does nothing unless logging is on.
    void logMessage(const char* text);

    /// Counts an opcode that has been written, and starts its line in the log.
    void noteOpcode(W3DOpcode opcode, std::int32_t weight);

    std::int64_t opcodeCount() const { return opcodeCount_; }

    /// The sum of the opcodes' weights.
    std::int64_t opcodeTotal() const { return opcodeTotal_; }

private:
    W3DAccumulator accumulator_;
    Settings settings_;
    Current current_;
    bool logLineOpen_ = false;
    std::int64_t opcodeCount_ = 0;
    std::int64_t opcodeTotal_ = 0;
};
