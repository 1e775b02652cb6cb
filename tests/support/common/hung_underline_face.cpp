#include "support/hung_underline_face.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include <fontconfig/fontconfig.h>

#include "platform/c_handle.h"

namespace support {
namespace {

using platform::CHandle;

constexpr const char* kCopied = "DejaVu Sans";
/// Half an em of DejaVu Sans below the baseline, about twice as deep as its descent.
constexpr int kUnderlineTop = -1024;

struct Installed {
    std::optional<std::string> face;
    std::string configuration;
};

/// The plain face of the copied family, where the configuration in force finds it, and the file of
/// that configuration.
Installed installed() {
    const CHandle<FcConfig, FcConfigDestroy> config(FcConfigCreate());
    const CHandle<FcChar8, FcStrFree> file(FcConfigGetFilename(config.get(), nullptr));
    Installed found{std::nullopt, file ? reinterpret_cast<const char*>(file.get()) : ""};
    FcConfigParseAndLoad(config.get(), nullptr, FcFalse);
    FcConfigBuildFonts(config.get());

    const CHandle<FcPattern, FcPatternDestroy> plain(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kCopied, FC_WEIGHT, FcTypeInteger,
                       FC_WEIGHT_REGULAR, FC_SLANT, FcTypeInteger, FC_SLANT_ROMAN, FC_WIDTH,
                       FcTypeInteger, FC_WIDTH_NORMAL, nullptr));
    const CHandle<FcObjectSet, FcObjectSetDestroy> files(FcObjectSetBuild(FC_FILE, nullptr));
    const CHandle<FcFontSet, FcFontSetDestroy> fonts(
        FcFontList(config.get(), plain.get(), files.get()));
    FcChar8* face = nullptr;
    if (fonts && fonts->nfont > 0 &&
        FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &face) == FcResultMatch) {
        found.face = reinterpret_cast<const char*>(face);
    }
    return found;
}

int u16(const Bytes& font, std::size_t at) {
    return font.at(at) << 8 | font.at(at + 1);
}

int s16(const Bytes& font, std::size_t at) {
    return static_cast<std::int16_t>(u16(font, at));
}

std::uint32_t be32(const Bytes& font, std::size_t at) {
    return std::uint32_t{font.at(at)} << 24 | std::uint32_t{font.at(at + 1)} << 16 |
           std::uint32_t{font.at(at + 2)} << 8 | font.at(at + 3);
}

void put(Bytes& font, std::size_t at, std::uint32_t value, int length) {
    for (int byte = 0; byte < length; ++byte) {
        font.at(at + static_cast<std::size_t>(byte)) =
            static_cast<std::uint8_t>(value >> 8 * (length - 1 - byte));
    }
}

/// The sum of the big-endian words, the last one padded with zeros.
std::uint32_t checksum(std::span<const std::uint8_t> run) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < run.size(); ++at) {
        sum += std::uint32_t{run[at]} << 8 * (3 - at % 4);
    }
    return sum;
}

struct Table {
    std::size_t record = 0;  ///< Where the directory lists it.
    std::size_t offset = 0;
    std::size_t length = 0;
};

Table table(const Bytes& font, std::string_view tag) {
    constexpr std::size_t kDirectory = 12, kRecord = 16;
    for (std::size_t record = kDirectory;
         record < kDirectory + kRecord * static_cast<std::size_t>(u16(font, 4));
         record += kRecord) {
        if (asText(std::span(font).subspan(record, 4)) == tag) {
            const Table found{record, be32(font, record + 8), be32(font, record + 12)};
            if (found.offset + found.length <= font.size()) return found;
        }
    }
    throw std::runtime_error(std::string(kCopied) + " has no whole " + std::string(tag) + " table");
}

/// Moves the top of the underline, which is what the `post` table gives, and keeps the checksums
/// true.
HungUnderlineFace::Metrics hangUnderline(Bytes& font) {
    const Table post = table(font, "post"), head = table(font, "head"), hhea = table(font, "hhea");
    put(font, post.offset + 8, static_cast<std::uint16_t>(kUnderlineTop), 2);
    put(font, post.record + 4, checksum(std::span(font).subspan(post.offset, post.length)), 4);
    // The adjustment makes the whole file sum to a fixed number; the checksum of `head` leaves it
    // out.
    put(font, head.offset + 8, 0, 4);
    put(font, head.offset + 8, 0xB1B0AFBA - checksum(font), 4);

    const int thickness = s16(font, post.offset + 10);
    return {s16(font, hhea.offset + 4), -s16(font, hhea.offset + 6), thickness - kUnderlineTop,
            u16(font, head.offset + 18)};
}

std::string asAscii(std::u16string_view ascii) {
    std::string text;
    for (const char16_t unit : ascii) text += static_cast<char>(unit);
    return text;
}

/// The configuration that adds the face to the one in force. The cache of the new folder goes to
/// the first folder that may be written, here ours. The copy keeps out of the way of other faces: a
/// request for DejaVu Sans gets the original, and since the copy claims no letters, it never stands
/// in for a face that lacks one.
constexpr std::string_view kConfiguration = R"(<?xml version='1.0'?>
<fontconfig>
  <cachedir>{cache}</cachedir>
  <include ignore_missing='yes'>{configuration}</include>
  <dir>{folder}</dir>
  <match target='scan'>
    <test name='file'><string>{face}</string></test>
    <edit name='family' mode='assign_replace'><string>{family}</string></edit>
    <edit name='charset' mode='assign_replace'><charset/></edit>
  </match>
</fontconfig>
)";

/// The form with each placeholder in it replaced by its text, escaped as XML.
std::string filledIn(std::string_view form,
                     std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    std::string filled(form);
    for (const auto& [placeholder, text] : fields) {
        std::string markup;
        for (const char c : text) {
            markup += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
        }
        filled.replace(filled.find(placeholder), placeholder.size(), markup);
    }
    return filled;
}

}  // namespace

HungUnderlineFace::HungUnderlineFace() {
    const Installed found = installed();
    if (!found.face) {
        missing_ =
            std::string(kCopied) + " is not installed, so no copy of it can hang its underline";
        return;
    }
    Bytes font = readFile(*found.face);
    metrics_ = hangUnderline(font);
    const std::filesystem::path face = directory_.write("fonts/hung-underline.ttf", font);

    const std::string configuration =
        filledIn(kConfiguration, {{"{cache}", (directory_ / "cache").string()},
                                  {"{configuration}", found.configuration},
                                  {"{folder}", face.parent_path().string()},
                                  {"{face}", face.string()},
                                  {"{family}", asAscii(kFamily)}});
    const std::filesystem::path file = directory_.write("fonts.conf", configuration);

    if (const char* former = std::getenv("FONTCONFIG_FILE")) former_ = former;
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
}

HungUnderlineFace::~HungUnderlineFace() {
    if (missing_) return;
    if (former_) {
        setenv("FONTCONFIG_FILE", former_->c_str(), 1);
    } else {
        unsetenv("FONTCONFIG_FILE");
    }
}

}  // namespace support
