/*
 * Derives the three cipher keys from a text and encrypts or decrypts buffers in place with them.
 * Both directions XOR each byte with mask() and then advance the keys by the plain byte, so they
 * stay in step. The caller's keys are updated after each buffer, which lets one entry be handled
 * in consecutive pieces, strictly in order.
 */
#include "dwfcore/zip/ZipCipher.h"

#include <algorithm>
#include <string>

#include <zlib.h>

namespace DWFCore {
namespace {

constexpr ZipKeys kInitialKeys = {0x12345678, 0x23456789, 0x34567890};
constexpr std::uint32_t kKeyMultiplier = 0x08088405;

/// A tagged entry's key text is made longer than this.
constexpr std::size_t kShortKeyText = 32;

/// Works on a copy of the keys, which bytes written through a pointer cannot alias.
class Cipher {
public:
    explicit Cipher(const ZipKeys& keys) : keys_(keys) {}

    const ZipKeys& keys() const { return keys_; }

    std::uint8_t mask() const {
        // With the initial keys, low is 0x7892, the product 0x7892 * 0x7893 ends in 0xABD6, and
        // the mask is 0xAB.
        const std::uint32_t low = (keys_[2] & 0xFFFF) | 2;
        return static_cast<std::uint8_t>((low * (low ^ 1)) >> 8);
    }

    void advance(std::uint8_t plain) {
        // The order matters: each key is computed from the new value of the one before it.
        keys_[0] = crcStep(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * kKeyMultiplier + 1;
        keys_[2] = crcStep(keys_[2], keys_[1] >> 24);
    }

private:
    std::uint32_t crcStep(std::uint32_t crc, std::uint32_t byte) const {
        return table_[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }

    ZipKeys keys_;
    const z_crc_t* table_ = get_crc_table();
};

}  // namespace

ZipKeys unzLocal_InitKeys(std::string_view text) {
    Cipher cipher(kInitialKeys);
    for (const char byte : text.substr(0, text.find('\0'))) {
        cipher.advance(static_cast<std::uint8_t>(byte));
    }
    return cipher.keys();
}

ZipKeys unzLocal_BuildPassword(std::string_view entryName, std::string_view password) {
    std::string text = std::string(password).append(entryName);
    const std::size_t repeatsStart = text.size();
    while (text.size() <= kShortKeyText && !entryName.empty()) text += entryName;

    // For the password "key" and the name "a.txt", the text "keya.txt" gets five more names and is
    // 33 long; the first three added characters, "a.t", are XORed with "key". A text that was
    // already longer than 32 has no repeats, so nothing is mixed.
    const std::size_t mixed = std::min(password.size(), text.size() - repeatsStart);
    for (std::size_t i = 0; i < mixed; ++i) {
        char& byte = text[repeatsStart + i];
        byte = static_cast<char>(byte ^ password[i]);
    }
    return unzLocal_InitKeys(text);
}

void unzLocal_DecryptBuffer(std::span<std::uint8_t> bytes, ZipKeys& keys) {
    Cipher cipher(keys);
    for (std::uint8_t& byte : bytes) {
        byte ^= cipher.mask();
        // The byte is plain only after the XOR.
        cipher.advance(byte);
    }
    keys = cipher.keys();
}

void unzLocal_EncryptBuffer(std::span<std::uint8_t> bytes, ZipKeys& keys) {
    Cipher cipher(keys);
    for (std::uint8_t& byte : bytes) {
        // Kept because the XOR overwrites the plain byte that the keys need.
        const std::uint8_t plain = byte;
        byte ^= cipher.mask();
        cipher.advance(plain);
    }
    keys = cipher.keys();
}

}  // namespace DWFCore
