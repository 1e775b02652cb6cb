/*
 * Lists the installed outline fonts once, in the constructor, and afterwards answers requests with
 * numbers that index that list. The list is sorted plainest first, and a second table leads from
 * family keys to numbers. A request goes through the family asked for, a substitute with the same
 * metrics and a generic family, and then through the whole list. Nothing changes after
 * construction, so a number stays good for as long as the catalogue lives.
 */
#include "platform/font_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <span>
#include <tuple>

#include <fontconfig/fontconfig.h>

#include "platform/ascii.h"
#include "platform/c_handle.h"
#include "platform/unicode.h"

namespace platform {
namespace {

// These are keys as `familyKey` makes them, in lower case and without blanks; spelled any other
// way they would match no installed family.
constexpr std::string_view kSans = "liberationsans";
constexpr std::string_view kSerif = "liberationserif";
constexpr std::string_view kFixed = "liberationmono";

constexpr std::pair<std::string_view, std::string_view> kSameMetrics[] = {
    {"arial", kSans},          {"helvetica", kSans}, {"arialnarrow", "liberationsansnarrow"},
    {"timesnewroman", kSerif}, {"times", kSerif},    {"couriernew", kFixed},
    {"courier", kFixed},
};

/// The character sets of a logical font that have letters of their own.
enum class Charset : std::uint8_t {
    ShiftJis = 128,
    Hangeul = 129,
    Johab = 130,
    Gb2312 = 134,
    ChineseBig5 = 136,
    Greek = 161,
    Turkish = 162,
    Vietnamese = 163,
    Hebrew = 177,
    Arabic = 178,
    Baltic = 186,
    Russian = 204,
    Thai = 222,
    EastEurope = 238,
};

/// A letter that each of them has, and so a face for it must have.
std::optional<char32_t> letterOf(std::uint8_t charset) {
    using enum Charset;
    // One letter stands for a whole set, so sets that share a letter are not told apart: a face
    // with U+4E00 will do for both `Gb2312` and `ChineseBig5`.
    constexpr std::pair<Charset, char32_t> kLetters[] = {
        {ShiftJis, U'\u3042'}, {Hangeul, U'\uAC00'},     {Johab, U'\uAC00'},
        {Gb2312, U'\u4E00'},   {ChineseBig5, U'\u4E00'}, {Greek, U'\u03A9'},
        {Turkish, U'\u011F'},  {Vietnamese, U'\u01B0'},  {Hebrew, U'\u05D0'},
        {Arabic, U'\u0627'},   {Baltic, U'\u0173'},      {Russian, U'\u0416'},
        {Thai, U'\u0E01'},     {EastEurope, U'\u0151'},
    };
    for (const auto& [set, letter] : kLetters) {
        if (static_cast<std::uint8_t>(set) == charset) return letter;
    }
    // A set outside the table, such as 0, demands no letter, and `match` then takes the first
    // family that is installed.
    return std::nullopt;
}

/// The family whose faces take up the same room as those of `key`'s, if it is one we know.
std::optional<std::string_view> sameMetricsAs(std::string_view key) {
    for (const auto& [family, substitute] : kSameMetrics) {
        if (family == key) return substitute;
    }
    return std::nullopt;
}

// The pitch goes before the family: 0x31 is fixed by its pitch and 0x30 by its family, but 0x32
// names another pitch and so ends as sans-serif. 0x12 gives the serif family.
std::string_view genericFamily(std::uint8_t pitchAndFamily) {
    constexpr int kFixedPitch = 0x01, kRomanFamily = 0x10, kModernFamily = 0x30;
    const int pitch = pitchAndFamily & 0x03;
    const int family = pitchAndFamily & 0xF0;
    if (pitch == kFixedPitch || (pitch == 0 && family == kModernFamily)) return kFixed;
    return family == kRomanFamily ? kSerif : kSans;
}

/// Family names compare without blanks and without ASCII case.
std::string familyKey(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (c != ' ') key += toLowerAscii(c);
    }
    return key;
}

// Null when the font has no such text at `index`, which is how the loop over family names finds
// its end. The text belongs to the pattern and must be copied to outlive it.
const char* textOf(const FcPattern* font, const char* property, int index = 0) {
    FcChar8* text = nullptr;
    FcPatternGetString(font, property, index, &text);
    return reinterpret_cast<const char*>(text);
}

// Fontconfig writes the result only when it finds a number, so `otherwise` survives where the
// property is missing or holds another type, such as a range of weights.
int numberOf(const FcPattern* font, const char* property, int otherwise) {
    FcPatternGetInteger(font, property, 0, &otherwise);
    return otherwise;
}

bool hasOutlines(const FcPattern* font) {
    FcBool outline = FcFalse;
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    return outline != FcFalse;
}

}  // namespace

// What is kept of one font. It holds copies or a reference of its own, because the pattern goes
// when the constructor of the catalogue drops its configuration.
struct FontCatalog::Entry {
    Entry(const FcPattern* font, const char* file)
        : face{file, numberOf(font, FC_INDEX, 0)},
          weight(numberOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR)),
          width(numberOf(font, FC_WIDTH, FC_WIDTH_NORMAL)),
          slanted(numberOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) {
        // A font can carry several family names, for instance in several languages, and is to be
        // found under each.
        for (int i = 0; const char* family = textOf(font, FC_FAMILY, i); ++i) {
            families.push_back(familyKey(family));
        }
        // The set handed out is still the pattern's; `FcCharSetCopy` takes the reference that
        // `characters` later gives back. Without a set the handle stays null, and `has` answers
        // false.
        FcCharSet* set = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) == FcResultMatch) {
            characters.reset(FcCharSetCopy(set));
        }
    }

    /// Less is nearer to the style.
    std::tuple<bool, int, int> distanceTo(bool bold, bool italic) const {
        // The parts compare from left to right, so a wrong slant outweighs any difference in
        // weight. For bold italic, a regular italic at (false, 120, 0) beats an upright bold at
        // (true, 0, 0).
        return {slanted != italic, std::abs(weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)),
                std::abs(width - FC_WIDTH_NORMAL)};
    }

    Face face;
    int weight;
    int width;
    // Set for oblique faces as well as italic ones.
    bool slanted;
    std::vector<std::string> families;
    CHandle<FcCharSet, FcCharSetDestroy> characters;
};

FontCatalog::FontCatalog() {
    // A configuration of our own leaves the host's alone, and can be loaded without complaints.
    const CHandle<FcConfig, FcConfigDestroy> config(FcConfigCreate());
    if (!config) throw std::bad_alloc();
    FcConfigParseAndLoad(config.get(), nullptr, FcFalse);
    FcConfigBuildFonts(config.get());
    const FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetSystem);
    if (!fonts) return;

    // The patterns belong to `config`, which is destroyed when the constructor ends, so whatever
    // is needed later must be taken from them in this loop.
    for (const FcPattern* font : std::span(fonts->fonts, static_cast<std::size_t>(fonts->nfont))) {
        const char* file = textOf(font, FC_FILE);
        if (file && hasOutlines(font)) entries_.emplace_back(font, file);
    }
    // Plain faces first, in an order that does not depend on that of the directories.
    std::ranges::sort(entries_, {}, [](const Entry& entry) {
        // A regular upright face of normal width has the distance (false, 0, 0) and comes first.
        // File and index settle ties.
        return std::tuple(entry.distanceTo(false, false), std::string_view(entry.face.file),
                          entry.face.indexInFile);
    });
    // Numbers are given out only after sorting, since they are positions in `entries_`. Equal keys
    // keep the order in which they were added, so within a family the plainer face comes first.
    for (std::size_t number = 0; number < entries_.size(); ++number) {
        for (const std::string& key : entries_[number].families) families_.emplace(key, number);
    }
}

FontCatalog::~FontCatalog() = default;

std::optional<std::size_t> FontCatalog::match(const FontRequest& request) const {
    const std::string key = familyKey(toUtf8(request.face));
    // The first element views `key`, which must therefore outlive the array. The last one always
    // holds a family, though it need not be installed.
    const std::optional<std::string_view> families[] = {key, sameMetricsAs(key),
                                                        genericFamily(request.pitchAndFamily)};

    // Text of a character set is set in a face that has its letters, whatever the name asked for.
    const std::optional<char32_t> letter = letterOf(request.charset);
    std::optional<std::size_t> found;
    for (const std::optional<std::string_view>& family : families) {
        // Only the family's face nearest in style is tested for the letter; its other faces get
        // their turn in `nearestWith`.
        const std::optional<std::size_t> choice =
            family ? inFamily(*family, request) : std::nullopt;
        if (!choice) continue;
        if (!letter || has(*choice, *letter)) return choice;
        // The first face without the letter is remembered, in case no installed face has it.
        if (!found) found = choice;
    }
    if (letter) {
        if (const auto other = nearestWith(*letter, request)) return other;
    }
    if (found) return found;
    // Reached when none of the families is installed. Asking for an "a" passes over faces that
    // hold only symbols, and face 0 serves if none has that letter.
    return entries_.empty() ? std::nullopt : std::optional(covering(U'a').value_or(0));
}

bool FontCatalog::has(std::size_t number, char32_t character) const {
    const FcCharSet* characters = entries_[number].characters.get();
    return characters && FcCharSetHasChar(characters, character);
}

std::optional<std::size_t> FontCatalog::nearestWith(char32_t character,
                                                    const FontRequest& request) const {
    std::optional<std::size_t> nearest;
    std::tuple<bool, int, int> nearestDistance;
    for (std::size_t number = 0; number < entries_.size(); ++number) {
        if (!has(number, character)) continue;
        const auto distance = entries_[number].distanceTo(request.bold, request.italic);
        // The test for an empty `nearest` is needed because a fresh tuple is already the least
        // distance there is. On a tie the earlier, plainer face stays.
        if (!nearest || distance < nearestDistance) {
            nearest = number;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<std::size_t> FontCatalog::covering(char32_t character) const {
    // The order of `entries_` makes the first hit the plainest one.
    for (std::size_t number = 0; number < entries_.size(); ++number) {
        if (has(number, character)) return number;
    }
    return std::nullopt;
}

const FontCatalog::Face& FontCatalog::face(std::size_t number) const {
    // The number is not checked: it must be one that this catalogue gave out.
    return entries_[number].face;
}

std::optional<std::size_t> FontCatalog::inFamily(std::string_view key,
                                                 const FontRequest& request) const {
    const auto [first, last] = families_.equal_range(key);
    // For an empty range `min_element` would return its end, which must not be dereferenced.
    if (first == last) return std::nullopt;
    return std::ranges::min_element(first, last, {},
                                    [&](const auto& member) {
                                        return entries_[member.second].distanceTo(request.bold,
                                                                                  request.italic);
                                    })
        ->second;
}

}  // namespace platform
