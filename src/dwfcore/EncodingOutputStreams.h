#pragma once

#include <vector>

#include "dwfcore/MaybeOwned.h"
#include "dwfcore/OutputStream.h"

namespace DWFCore {

/// A filter in front of another stream. Each write is encoded on its own and passed on at once,
/// and its result is the target's.
class DWFEncodingOutputStream : public DWFOutputStream {
public:
    /// Replaces the target and starts `bytesWritten` again.
    void attach(MaybeOwned<DWFOutputStream> target);

    /// The sum of the encoded sizes.
    std::size_t bytesWritten() const { return bytesWritten_; }

    void flush() override;
    std::size_t write(const void* text, std::size_t bytes) override;

protected:
    explicit DWFEncodingOutputStream(MaybeOwned<DWFOutputStream> target)
        : target_(std::move(target)) {}

private:
    /// Behaves as the codecs of `DWFString` do: with a null `output` it only measures.
    virtual std::size_t encode(const void* text, std::size_t bytes, void* output,
                               std::size_t outputSize) const = 0;

    MaybeOwned<DWFOutputStream> target_;
    std::size_t bytesWritten_ = 0;
    std::vector<char16_t> work_;  ///< Also serves for narrow output.
};

/// Turns wide text, up to a zero character, into UTF-8.
class DWFUTF8EncodingOutputStream final : public DWFEncodingOutputStream {
public:
    explicit DWFUTF8EncodingOutputStream(MaybeOwned<DWFOutputStream> target = nullptr)
        : DWFEncodingOutputStream(std::move(target)) {}

private:
    std::size_t encode(const void* text, std::size_t bytes, void* output,
                       std::size_t outputSize) const override;
};

/// Escapes text for XML: wide text into wide text that is all ASCII, or else bytes into bytes.
/// An empty write is refused.
class DWFXMLEncodingOutputStream final : public DWFEncodingOutputStream {
public:
    DWFXMLEncodingOutputStream(MaybeOwned<DWFOutputStream> target, bool wide)
        : DWFEncodingOutputStream(std::move(target)), wide_(wide) {}

private:
    std::size_t encode(const void* text, std::size_t bytes, void* output,
                       std::size_t outputSize) const override;

    bool wide_;
};

}  // namespace DWFCore
