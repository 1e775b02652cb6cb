/*
 * Turns a table of text samples into live objects by reading them, and gives those objects to a
 * caller one at a time. forEachSample picks the rows that suit a version and builds a separate
 * reader for each, so the objects come from the same parsing code that a real stream goes through.
 * streamOfEveryClass passes them on to a single writer, which makes one stream out of many small
 * ones, in either form. skipUnlessNeeded works at the other end: called repeatedly on a file open
 * for reading, it looks at the object the file stands on and decides how to leave it.
 */
#include "support/every_class.h"

#include <algorithm>
#include <array>

namespace support {
namespace {

// Stands for no upper limit. A row with this default passes the version test at any version below
// 9999.
constexpr int kAnyVersion = 9999;

// The range is half open: a sample is used at `since` and no longer at `before`. Two rows can
// therefore share a boundary without overlap, as the two PlotInfo rows do: the one for 37 to 40
// serves 37, 38 and 39, and the one that starts at 40 takes over there. A new row needs a text
// that can be read at every version in its range, since a failed read ends the whole visit.
struct Sample {
    const char* text;  ///< One object, after an "F " if it is a filled one.
    int since = 0;
    int before = kAnyVersion;
};

// clang-format off
constexpr Sample kSamples[] = {
    {"(BlockRef 'Null' 7 0 1 )", 55, 600},
    {"(BlockRef Graphics_Hdr 7 (Guid 1 2 3 0102030405060708)(Time 1 2)(Time 3 4)(Encryption Reserved1)"
     "1 0 5 1 0 1 2.5 (Orientation Always_Different) 90 (Alignment Align_Bottom_Right) 1 2 3 4 5 1,2 3,4)",
     55, 600},
    {"(BlockRef Preview 7 (Guid 1 2 3 0102030405060708)(Time 1 2)(Time 3 4)(Encryption Reserved1) 1"
     "(Guid 4 5 6 0102030405060708) 5 1 2 3 ((2 0 0 0)(0 2 0 0)(0 0 1 0)(5 6 0 1)))", 55, 600},
    {"(Future 'opcode)' (x))"},

    {"(Author 'A. Person')"}, {"(Comments \"00E4\")"}, {"(Copyright c)"}, {"(Creator c)"},
    {"(Description d)"}, {"(Keywords 'k l')"}, {"(SourceFilename f)"}, {"(Subject s)"}, {"(Title t)"},
    {"(Created 1 a b)"}, {"(Modified 2 a b)"}, {"(SourceCreated 3 a b)"}, {"(SourceModified 4 a b)"},
    {"(Embed 'image/png;x' d f u)"},
    {"(UserData 'd' 2 7D29)"},
    {"(SignData 1(GuidList 1 (Guid 1 2 3 0102030405060708)) 1 AB)", 0, 600},
    {"(GuidList 1 (Guid 1 2 3 0102030405060708))"},

    {"(BlockMeaning 'Stamp    ')"}, {"(Encryption 'Reserved1')"}, {"(Orientation 'Decoupled       ')"},
    {"(Alignment 'Align_Top         ')"}, {"(Psswd '0123456789abcdef0123456789abcdef')"},
    {"(Guid 4000000000 2 3 0102030405060708)"}, {"(Time 1 4000000000)"},

    {"(NamedView 0,0 9,9 Plan)"},
    {"(View 1,2 30,40)"},
    {"(Units m ((2 0 0 0)(0 2 0 0)(0 0 1 0)(5 6 0 1)))"},
    {"(Viewport V (Contour 1 3 0,0 9,0 0,9) (Units m ((2 0 0 0)(0 2 0 0)(0 0 1 0)(0 0 0 1))))", 42},
    {"(Viewport V 3 0,0 9,0 0,9)", 0, 42},
    {"(InkedArea 0,0 9,0 9,9 0,9)", 0, 600},
    {"(PlotOptimized 1)"},
    {"(PlotInfo show 0 mm 297 210 5 5 292 205 ((2 0 0)(0 2 0)(3 4 1)))", 40},
    {"(PlotInfo show mm 297 210 5 5 292 205 ((2 0 0)(0 2 0)(3 4 1)))", 37, 40},

    {"(Background 1,2,3,255)", 0, 600},
    {"(ColorMap 2 1,2,3,4 5,6,7,8)"},
    {"(Color 9,8,7,6)"},
    {"(ContrastColor 1,2,3,4)"},
    {"(CodePage 932)"},
    {"(Layer 300 Walls)"},
    {"(Node 5 Door)", 600},
    {"(GroupBegin Door)", 0, 600}, {"(GroupEnd)", 0, 600},
    {"(URL (1 http://example.org/ Name))", 37}, {"(URL http://example.org/)", 0, 37},
    {"(AttributeURL (2 http://example.org/a A))", 37},
    {"V"}, {"f"},
    {"(LinesOverwrite merge)"}, {"(Projection chop)"},
    {"(LineWeight 70000)"}, {"(LinePattern Dash_Dot)"}, {"(DashPattern 3 10,20)"},
    {"(LineStyle (LineJoin round) (MiterAngle 15) (LinePatternScale 2.5))"},
    {"(FillPattern 'Slant Left' (FillPatternScale 2.5))"},
    {"(UserFillPattern 7 125,2 (FillPatternScale 1.5) (2 F00A))"},
    {"(UserHatchPattern 7 125,2 2 (1 2 3 4) (0.5 -2 3 4 5 2 6 -7.5))"},
    {"(PenPattern 3 50 1 (ColorMap 1 1,2,3,4) )"}, {"(PenPat_Options 0 1 0 1)"},

    {"(FontExtension a b)"},
    {"(Font (Name 'Two words') (Height 500) (Style bold) (Rotation 8192))"},
    {"(Embedded_Font 257 4 3 1 a 1 b (1 AB))"},
    {"(TrustedFontList A 'B C')"},
    {"(TextHAlign Right)"}, {"(TextVAlign Capline)"}, {"(TextBackground Solid 12)"},
    {"(Text 100,-200 \"4E2D\")"},
    {"(Text 100,200 abc (Overscore (1 2)) (Underscore (1 0)) (Bounds 0,0 9,0 9,9 0,9))"},

    {"O\x01\x02\x03\x04\x05\x06\x07\x08"},
    {"L 1,2 3,4"}, {"P 3 100000,0 100001,5 100002,0"}, {"P 3 0,0 90000,5 7,0"},
    {"F P 3 0,0 9,0 0,9"},
    {"T 4 0,0 9,0 0,9 9,9"},
    {"(Ellipse 5,6 30,20 100,20000 8192)", 31}, {"R 5,6 70000", 31},
    {"F (Circle 5,6 30 100,20000)", 31},
    {"(Contour 2 3 3 0,0 9,0 0,9 1,1 2,1 1,2)"},
    {"(GourLine 2 0,0 1,2,3,4 9,9 5,6,7,8)"},
    {"(Gouraud 3 0,0 1,2,3,4 9,0 5,6,7,8 0,9 9,9,9,9)", 600},
    {"(Image 'mapped' 7 2,1 0,0 20,10 (ColorMap 2 1,2,3,4 5,6,7,8) (2 0001))"},
    {"(Image 'RGBA' 8 1,1 0,0 10,10 (4 01020304))"},
    {"(Group4PNGImage 'PNG' 9 1,1 0,0 10,10 (2 7D29))"},
    {"(Group4PNGImage 'group 4X' 9 1,1 0,0 10,10 5 (ColorMap 1 1,2,3,4) (1 00))"},

    {"S 100"}, {"G 3"}, {"M 2 1,2 3,4"},
    {"(Macro 7 100 (L 1,2 3,4 F R 5,6 7))", 601},
    {"(Overpost FirstFit False True (L 1,2 3,4 (Text 1,2 a)))", 601},
    {"(Delineate)", 601},
};
// clang-format on

}  // namespace

void forEachSample(int version, const std::function<void(const WT_Object&)>& visit) {
    for (const auto& [text, since, before] : kSamples) {
        if (version < since || version >= before) continue;

        // Names the sample in any failure below, including one that `visit` reports, because the
        // loop itself gives no other hint of the row.
        SCOPED_TRACE(text);
        // A new reader for each row keeps attributes set by one sample, such as a colour map, from
        // reaching the next. Its constructor has already processed the header, so the next object
        // is the sample.
        Reader reader(text, version);
        // The fill switch is an object of its own. "F P 3 0,0 9,0 0,9" takes one step for the F
        // and a second for the polygon, and the polygon is what gets visited. The space in the
        // prefix matters, as it tells a switch with something after it from a sample that is a
        // lone letter.
        if (std::string_view(text).starts_with("F ")) {
            EXPECT_OK(reader.process());
        }
        // A failure here returns from the function, so the rows after it are not visited.
        ASSERT_OK(reader.process());
        // The object belongs to the reader, which ends with this pass of the loop. A visitor that
        // wants to keep it has to copy or serialize it before returning.
        visit(*reader.file.current_object());
    }
}

Bytes streamOfEveryClass(int version, Form form, bool compressed) {
    Writer writer(form, version);
    // Has to come before the first object is serialized, or the start of the body would be written
    // under the default setting. The header is already out by then, written by the constructor.
    writer.file.options().set_compress_output(compressed);
    // The expectation does not stop the visit, so one object that fails to serialize still lets
    // the others into the stream.
    forEachSample(version,
                  [&](const WT_Object& object) { EXPECT_OK(object.serialize(writer.file)); });
    // Closing adds the end of the stream, and the result starts at the header, unlike that of
    // `take`.
    return writer.finish();
}

// Decides by the object that is current now, not by the one to come. A needed object thus takes
// two calls: the first gets it, and the second finds it unmaterialized and processes it. Before
// the first object there is no current one, and the step is a plain get.
WT_Result skipUnlessNeeded(WT_Stream_File& file) {
    using enum WT_Object::ID;
    constexpr std::array kNeeded = {DWF_Header, End_Of_DWF, Compression_Marker, Image,
                                    PNG_Group4_Image};
    const WT_Object* object = file.current_object();
    // An object that is already materialized has nothing left to process, so the file moves on to
    // the next one.
    const bool needed =
        object && !object->materialized() && std::ranges::count(kNeeded, object->object_id()) > 0;
    return needed ? file.process_next_object() : file.get_next_object();
}

}  // namespace support
