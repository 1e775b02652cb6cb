#pragma once

#include <cstdint>
#include <string>

/// The first byte of an object in a W3D stream. Any other value may occur too.
enum class W3DOpcode : std::uint8_t {
    Termination = 0x00,
    Pause = 0x01,
    Color = 0x22,
    TextureMatrix = 0x24,
    ModellingMatrix = 0x25,
    CuttingPlane = 0x2F,
    Visibility = 0x56,
    Image = 0xE0,
    PseudoHandler = 0xFE,
    Extended = 0xFF,
};

/// For the log and for messages: "0x56 (V)    Visibility", the name filled to 20 with blanks.
std::string describeOpcode(W3DOpcode opcode);
