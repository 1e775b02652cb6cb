#pragma once

#include <cstdint>

// The values of a font's options. The enumerations have the numbers of a logical font, and may
// hold any other byte too.

enum class WT_Font_Charset : std::uint8_t {
    Ansi = 0,
    Default = 1,
    Symbol = 2,
    Mac = 77,
    Unicode = 87,
    Shift_Jis = 128,
    Hangeul = 129,
    Johab = 130,
    Gb2312 = 134,
    Chinese_Big5 = 136,
    Greek = 161,
    Turkish = 162,
    Vietnamese = 163,
    Hebrew = 177,
    Arabic = 178,
    Baltic = 186,
    Russian = 204,
    Thai = 222,
    East_Europe = 238,
    Oem = 255,
};

enum class WT_Font_Pitch : std::uint8_t { Default = 0, Fixed = 1, Variable = 2 };

enum class WT_Font_Family : std::uint8_t {
    Unknown = 0,
    Roman = 16,
    Swiss = 32,
    Modern = 48,
    Script = 64,
    Decorative = 80,
};

struct WT_Font_Style {
    bool bold = false;
    bool italic = false;
    bool underlined = false;

    /// The byte of the binary form.
    std::uint8_t bits() const {
        return static_cast<std::uint8_t>((bold ? kBold : 0) | (italic ? kItalic : 0) |
                                         (underlined ? kUnderlined : 0));
    }
    static WT_Font_Style from_bits(std::uint8_t bits) {
        return {(bits & kBold) != 0, (bits & kItalic) != 0, (bits & kUnderlined) != 0};
    }

    friend constexpr bool operator==(WT_Font_Style, WT_Font_Style) = default;

private:
    enum Bit { kBold = 1, kItalic = 2, kUnderlined = 4 };
};

/// The width scale and the spacing that change nothing.
inline constexpr std::uint16_t kFontUnitScale = 1024;

/// Among a font's flags: its text is drawn without the font's rotation.
inline constexpr std::int32_t kFontFlagUnrotated = 0x2000;
