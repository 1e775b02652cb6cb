/*
 * Turns 16 bytes into identifier text and stores integers in such bytes, lowest byte first.
 */
#include "dwfcore/UUIDImpl.h"

namespace DWFCore {

DWFString DWFUUIDImpl::Format(const Bytes& bytes, bool squash) {
    // Room for the longer form: 32 digits and 4 hyphens.
    std::array<char, 36> text;
    std::size_t length = 0;
    if (squash) {
        length =
            DWFString::EncodeBase64(bytes.data(), bytes.size(), text.data(), text.size(), false);
    } else {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        for (const std::uint8_t byte : bytes) {
            // These are offsets in the text, so the hyphens come before bytes 4, 6, 8 and 10.
            if (length == 8 || length == 13 || length == 18 || length == 23) text[length++] = '-';
            text[length++] = kDigits[byte / 16U];
            text[length++] = kDigits[byte % 16U];
        }
    }
    return DWFString::FromUTF8({text.data(), length});
}

void DWFUUIDImpl::PutLittleEndian(Bytes& bytes, std::size_t offset, std::size_t size,
                                  std::uint64_t value) {
    // 0x1234 with a size of 2 is stored as 34 12; higher bytes of the value are dropped.
    for (std::size_t i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> 8 * i);
    }
}

}  // namespace DWFCore
