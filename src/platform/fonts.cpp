/*
 * Turns text into glyph outlines measured in ems, through one `Typesetter` that the whole process
 * shares. It picks a face from the catalogue, opens it with FreeType, reads each character's shape
 * and adds up the advances. Open faces and finished glyphs are cached behind one mutex. Measuring
 * takes the same path and then converts the line's size back to font units.
 */
#include "platform/fonts.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include "platform/c_handle.h"
#include "platform/font_catalog.h"
#include "platform/unicode.h"

namespace platform {
namespace {

// A cache that is full starts again empty.
constexpr std::size_t kMostOpenFaces = 32;
// Emptying this cache does not harm lines already laid out, since they share ownership of their
// glyphs.
constexpr std::size_t kMostGlyphs = 4096;

/// Takes down the outline that FreeType walks, into room that was reserved: nothing may be thrown
/// through its frames.
class OutlineRecorder {
public:
    // `glyph` must come in empty, as the room reserved is counted from nothing.
    static void record(FT_Outline& outline, double unitsPerEm, Glyph& glyph) {
        // Each point ends at most one step, and each contour needs one more to close it.
        const auto mostSteps = static_cast<std::size_t>(outline.n_points + 2 * outline.n_contours);
        // A triangle of three points in one contour reserves 5 steps and 15 points, and uses 4 of
        // each: a move, two lines and the line that closes it.
        glyph.steps.reserve(mostSteps);
        glyph.points.reserve(3 * mostSteps);

        static constexpr FT_Outline_Funcs kSteps = {
            add<Glyph::Step::Move>, add<Glyph::Step::Line>, addConic, addCubic, 0, 0};
        OutlineRecorder recorder(glyph, unitsPerEm);
        FT_Outline_Decompose(&outline, &kSteps, &recorder);

        FT_BBox box;
        // This box encloses the control points too, so it can be larger than the visible shape.
        FT_Outline_Get_CBox(&outline, &box);
        glyph.low = recorder.inEms({box.xMin, box.yMin});
        glyph.high = recorder.inEms({box.xMax, box.yMax});
    }

private:
    OutlineRecorder(Glyph& glyph, double unitsPerEm) : glyph_(glyph), unitsPerEm_(unitsPerEm) {}

    static OutlineRecorder& of(void* user) { return *static_cast<OutlineRecorder*>(user); }

    template <Glyph::Step kStep>
    static int add(const FT_Vector* to, void* user) {
        return of(user).append(kStep, {of(user).inEms(*to)});
    }

    static int addConic(const FT_Vector* control, const FT_Vector* to, void* user) {
        OutlineRecorder& self = of(user);
        // Raises a quadratic curve to a cubic one by putting each control point two thirds of the
        // way from an end to the single one given. From (0, 0) by (3, 3) to (6, 0), they become
        // (2, 2) and (4, 2).
        const auto toward = [pull = self.inEms(*control)](Glyph::Point end) {
            return Glyph::Point{(end.x + 2 * pull.x) / 3, (end.y + 2 * pull.y) / 3};
        };
        const Glyph::Point end = self.inEms(*to);
        // The last point recorded is where the pen stands. There is one, because each contour
        // begins with a move.
        return self.append(Glyph::Step::Curve,
                           {toward(self.glyph_.points.back()), toward(end), end});
    }

    static int addCubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                        void* user) {
        OutlineRecorder& self = of(user);
        return self.append(Glyph::Step::Curve,
                           {self.inEms(*first), self.inEms(*second), self.inEms(*to)});
    }

    int append(Glyph::Step step, std::initializer_list<Glyph::Point> points) {
        glyph_.steps.push_back(step);
        glyph_.points.insert(glyph_.points.end(), points);
        // Anything but zero would make FreeType stop the walk.
        return 0;
    }

    Glyph::Point inEms(FT_Vector point) const {
        return {static_cast<double>(point.x) / unitsPerEm_,
                static_cast<double>(point.y) / unitsPerEm_};
    }

    Glyph& glyph_;
    double unitsPerEm_;
};

/// The installed fonts and what has been read from them. FreeType wants one thread at a time.
class Typesetter {
public:
    std::optional<TextLine> layOut(const FontRequest& request, std::u16string_view text) {
        const std::optional<std::size_t> number = catalog_.match(request);
        // The catalogue never changes, so it is searched before locking; FreeType and both caches
        // are used only from here on.
        const std::scoped_lock lock(mutex_);
        const FT_Face face = number ? open(*number) : nullptr;
        if (!face) return std::nullopt;

        TextLine line;
        // The face's measures are read before any glyph, because `glyph` may open another face and
        // thereby close this one.
        line.unitsPerEm = face->units_per_EM;
        line.ascent = static_cast<double>(face->ascender) / line.unitsPerEm;
        // FreeType counts the descender and the underline's position upwards, so both change sign.
        // With 1000 units per em, a thickness of 100 and a position of -150 give a depth of 0.2.
        line.descent = -static_cast<double>(face->descender) / line.unitsPerEm;
        // The position is that of the middle of the stroke.
        line.underlineDepth =
            (face->underline_thickness / 2.0 - face->underline_position) / line.unitsPerEm;
        line.glyphs.reserve(text.size());
        while (!text.empty()) {
            // A control character has no shape, and takes the room of a blank.
            line.glyphs.push_back(glyph(*number, std::max(takeCharacter(text), U' ')));
            line.width += line.glyphs.back()->advance;
        }
        return line;
    }

private:
    using Face = CHandle<FT_FaceRec, FT_Done_Face>;

    /// Valid until the next call; null when the file cannot be read.
    FT_Face open(std::size_t number) {
        if (const auto known = faces_.find(number); known != faces_.end()) {
            return known->second.get();
        }
        // The library is started at first use. If that fails, `library_` stays null and the next
        // call tries again.
        if (FT_Library library = nullptr; !library_) {
            if (FT_Init_FreeType(&library) != 0) return nullptr;
            library_.reset(library);
        }
        // This closes every open face, also one that a caller got earlier, so no pointer may be
        // kept across a call.
        if (faces_.size() >= kMostOpenFaces) faces_.clear();

        const auto& [file, index] = catalog_.face(number);
        FT_Face opened = nullptr;
        if (FT_New_Face(library_.get(), file.c_str(), index, &opened) != 0) return nullptr;
        Face face(opened);
        // Sizes are divided by this number later. The handle already owns the face and closes it
        // on this return.
        if (face->units_per_EM == 0) return nullptr;
        return faces_.emplace(number, std::move(face)).first->second.get();
    }

    // The reference lasts until the next call, which may empty the cache; `layOut` copies the
    // pointer at once.
    const std::shared_ptr<const Glyph>& glyph(std::size_t number, char32_t character) {
        // The face number fills the upper half and the character the lower: face 3 with U+0041
        // gives 0x300000041.
        const std::uint64_t key = std::uint64_t{number} << 32 | character;
        if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;

        if (glyphs_.size() >= kMostGlyphs) glyphs_.clear();
        // A shape that could not be read is kept as well, as an empty glyph without advance, and
        // is not tried again while it stays cached.
        return glyphs_.emplace(key, std::make_shared<Glyph>(read(number, character))).first->second;
    }

    Glyph read(std::size_t number, char32_t character) {
        FT_Face face = open(number);
        if (face && FT_Get_Char_Index(face, character) == 0) {
            // The old pointer must be replaced in any case, since opening may have closed its
            // face. Where no face has the character, the first one is opened again and supplies
            // its glyph for missing characters.
            face = open(catalog_.covering(character).value_or(number));
        }
        Glyph shape;
        if (!face || FT_Load_Char(face, character, FT_LOAD_NO_SCALE) != 0) return shape;

        // The divisor is that of the face actually used: 500 of 1000 units and 1024 of 2048 both
        // come near half an em and can be added up.
        shape.advance = static_cast<double>(face->glyph->metrics.horiAdvance) / face->units_per_EM;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            OutlineRecorder::record(face->glyph->outline, face->units_per_EM, shape);
        }
        return shape;
    }

    const FontCatalog catalog_;
    std::mutex mutex_;
    // Declared before `faces_` so that it is destroyed after them: `FT_Done_Face` needs a library
    // that still exists.
    CHandle<FT_LibraryRec_, FT_Done_FreeType> library_;
    std::unordered_map<std::size_t, Face> faces_;
    std::unordered_map<std::uint64_t, std::shared_ptr<const Glyph>> glyphs_;
};

}  // namespace

std::optional<TextLine> layOutText(const FontRequest& request, std::u16string_view text) {
    // Built by the first call, which therefore bears the cost of listing the fonts; threads that
    // arrive meanwhile wait for it.
    static Typesetter typesetter;
    return typesetter.layOut(request, text);
}

std::optional<TextExtent> measureText(const FontRequest& request, std::u16string_view text) {
    const std::optional<TextLine> line = layOutText(request, text);
    if (!line) return std::nullopt;
    return extentOf(*line, request.underline);
}

TextExtent extentOf(const TextLine& line, bool underline) {
    const auto inUnits = [&](double ems) { return std::llround(ems * line.unitsPerEm); };
    // With 1000 units per em, an ascent of 0.9, a descent of 0.2 and an underline reaching 0.25,
    // the height is 1150 underlined and 1100 without.
    const double below = underline ? std::max(line.descent, line.underlineDepth) : line.descent;
    return TextExtent{inUnits(line.width), static_cast<std::int32_t>(inUnits(line.ascent + below)),
                      line.unitsPerEm};
}

}  // namespace platform
