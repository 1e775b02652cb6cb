/*
 * Encodes each write into a reusable work buffer and sends the result to the target. The base
 * class does the sizing, counting and forwarding, while a derived class only supplies the codec,
 * which is called twice per write: first to measure, then to encode. A target must be attached
 * before a write or a flush, or these throw.
 */
#include "dwfcore/EncodingOutputStreams.h"

#include <algorithm>

#include "dwfcore/Memory.h"
#include "dwfcore/String.h"

namespace DWFCore {

void DWFEncodingOutputStream::attach(MaybeOwned<DWFOutputStream> target) {
    target_ = std::move(target);
    bytesWritten_ = 0;
}

void DWFEncodingOutputStream::flush() {
    if (!target_) throw DWFNullPointerException(u"No stream to flush");
    target_->flush();
}

std::size_t DWFEncodingOutputStream::write(const void* text, std::size_t bytes) {
    if (!target_) throw DWFNullPointerException(u"No stream to write to");

    // The XML codec refuses an output smaller than its input, even where the result would fit.
    const std::size_t needed = std::max(encode(text, bytes, nullptr, 0), bytes);
    // If 5 bytes are needed, this gives 2 + 2 = 4 units, or 8 bytes, which hold all 5 and a
    // two-byte terminator.
    const std::size_t units = needed / sizeof(char16_t) + 2;  // With an odd byte and a terminator.
    if (work_.size() < units) {
        allocating(u"Failed to allocate buffer",
                   [&] { work_.resize(std::max(units, 2 * work_.size())); });
    }

    const std::size_t size = encode(text, bytes, work_.data(), work_.size() * sizeof(char16_t));
    // Added before the target is called, so the sum includes the full encoded size even if the
    // target takes less or throws.
    bytesWritten_ += size;
    return target_->write(work_.data(), size);
}

std::size_t DWFUTF8EncodingOutputStream::encode(const void* text, std::size_t bytes, void* output,
                                                std::size_t outputSize) const {
    return DWFString::EncodeUTF8(static_cast<const char16_t*>(text), bytes,
                                 static_cast<char*>(output), outputSize);
}

std::size_t DWFXMLEncodingOutputStream::encode(const void* text, std::size_t bytes, void* output,
                                               std::size_t outputSize) const {
    // Both sizes are in bytes on either path, even where the pointers are to 16-bit units.
    if (wide_) {
        return DWFString::EncodeXML(static_cast<const char16_t*>(text), bytes,
                                    static_cast<char16_t*>(output), outputSize, true);
    }
    return DWFString::EncodeXML(static_cast<const char*>(text), bytes, static_cast<char*>(output),
                                outputSize);
}

}  // namespace DWFCore
