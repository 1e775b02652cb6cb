/*
 * Turns an opcode into text of a fixed layout: the byte in hexadecimal, its character if that is
 * printable, and a padded name. Names come from a table, and a byte without a row gets a label
 * built from its value, so every value yields a text.
 */
#include "dwf/presentation/w3d/Opcode.h"

#include <string_view>

namespace {

constexpr std::size_t kNameWidth = 20;

constexpr struct {
    W3DOpcode opcode;
    std::string_view name;
} kNames[] = {
    {W3DOpcode::Termination, "Termination"},
    {W3DOpcode::Pause, "Pause"},
    {W3DOpcode::Color, "Color"},
    {W3DOpcode::TextureMatrix, "Texture_Matrix"},
    {W3DOpcode::ModellingMatrix, "Modelling_Matrix"},
    {W3DOpcode::CuttingPlane, "Cutting_Plane"},
    {W3DOpcode::Visibility, "Visibility"},
    {W3DOpcode::Image, "W3D_Image"},
    {W3DOpcode::PseudoHandler, "[Pseudo-Handler]"},
    {W3DOpcode::Extended, "<Extended>"},
};

bool isPrintable(std::uint8_t byte) {
    // The range is that of ASCII whatever the locale, so 0x7F and above do not count as printable.
    return byte >= ' ' && byte <= '~';
}

std::string inHexadecimal(std::uint8_t byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {'0', 'x', kDigits[byte / 16], kDigits[byte % 16]};
}

std::string nameOf(W3DOpcode opcode) {
    for (const auto& row : kNames) {
        if (row.opcode == opcode) return std::string(row.name);
    }
    const auto byte = static_cast<std::uint8_t>(opcode);
    // Without a row in the table, 0x41 gives "-- A --", 0xA5 gives "-< 0xA5 >-" and 0x05 gives "--
    // 0x05 --".
    if (isPrintable(byte)) return std::string("-- ") + static_cast<char>(byte) + " --";
    if (byte >= 0xA0 && byte <= 0xEF) return "-< " + inHexadecimal(byte) + " >-";
    return "-- " + inHexadecimal(byte) + " --";
}

}  // namespace

std::string describeOpcode(W3DOpcode opcode) {
    const auto byte = static_cast<std::uint8_t>(opcode);
    // Both forms are three characters wide, which keeps the names aligned.
    const std::string character =
        isPrintable(byte) ? std::string{'(', static_cast<char>(byte), ')'} : "   ";
    std::string name = nameOf(opcode);
    // This would also cut a name of more than 20 characters; the longest in the table have 16.
    name.resize(kNameWidth, ' ');
    return inHexadecimal(byte) + ' ' + character + "    " + name;
}
