// Writes the example drawings into the folder that is its one argument.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/jpeg.h"
#include "support/memory_stream.h"
#include "support/sample_package.h"
#include "w2d/w2d.h"

namespace {

constexpr WT_Packed_Color kInk{40, 44, 52};
constexpr WT_Packed_Color kFurniture{128, 88, 52};
constexpr WT_Packed_Color kWater{40, 120, 190};
constexpr WT_Packed_Color kPlant{96, 160, 90};
constexpr WT_Packed_Color kMeasure{190, 60, 50};
constexpr WT_Packed_Color kLivingFloor{250, 240, 220};

// Multiplies before dividing, so that in whole numbers 90 gives a quarter of kFullTurn and not 90
// times a rounded 360th of it.
constexpr std::uint16_t degrees(int angle) {
    return static_cast<std::uint16_t>(angle * kFullTurn / 360);
}

/// An A4 sheet to draw on, in millimetres of the world.
class Sheet {
public:
    // The version and compression are set before the stream is opened, and the plot information
    // goes out ahead of any drawing. Its last two points lie 10 inside the paper: 297 - 10 = 287
    // and 210 - 10 = 200.
    explicit Sheet(int version) {
        file_.options().set_version(version, &file_);
        file_.options().set_compress_output(true);
        check(stream_.open(file_, WT_File_Mode::Write));
        put(WT_Plot_Info({WT_Paper_Units::Millimeters, 297, 210, {10, 10}, {287, 200}}));
    }

    void put(const WT_Object& object) { check(object.serialize(file_)); }
    // What is set here is not written by itself: it goes out with the objects put afterwards, and
    // holds until it is set again.
    WT_Attribute_State& state() { return file_.desired_attribute_state(); }

    // Numbers count up from 1, and each call takes a new one, even for a name used before. The
    // colour is set too, or that of the previous layer would carry over.
    void layer(const char* name, WT_Packed_Color ink) {
        state().layer() = WT_Layer(file_, ++layers_, name);
        color(ink);
    }

    void color(WT_Packed_Color ink) { state().color() = WT_Color(ink); }
    void line(WT_Point32 from, WT_Point32 to) { put(WT_Polyline({from, to})); }
    void fill(WT_Point32 from, WT_Point32 to) {
        put(WT_Polygon({from, {to.x, from.y}, to, {from.x, to.y}}));
    }
    // A polyline does not close itself as the polygon in `fill` does, so the first corner is
    // repeated as a fifth point.
    void box(WT_Point32 from, WT_Point32 to) {
        put(WT_Polyline({from, {to.x, from.y}, to, {from.x, to.y}, from}));
    }

    // Sets all three font fields each time, so a rotation of 90 does not leak into the next text.
    void text(WT_Point32 position, WT_Text_String words, int height, int angle = 0) {
        WT_Font& font = state().font();
        font.name().set("Liberation Sans");
        font.height().set(height);
        font.rotation().set(degrees(angle));
        put(WT_Text(position, std::move(words)));
    }

    // Closing can still write, above all with compression on, so the bytes are taken only
    // afterwards. Nothing can be put on the sheet after this.
    std::string finish() {
        check(file_.close());
        return support::asText(stream_.bytes);
    }

private:
    static void check(WT_Result result) {
        if (result != WT_Result::Ok) throw std::runtime_error("cannot write the drawing");
    }

    // Declared before `file_`, which is opened on it, so that it is destroyed after it.
    support::MemoryStream stream_;
    WT_Stream_File file_;
    int layers_ = 0;
};

// The origin is the inner corner of the outer walls, which are 240 thick and lie outside 0 to
// 12,000 by 0 to 7600. Floors come before walls, so that the walls are painted over their edges.
void drawShell(Sheet& sheet) {
    sheet.layer("Sheet", kInk);
    sheet.box({-1700, -2500}, {13'300, 8750});

    sheet.layer("Floors", kLivingFloor);
    sheet.fill({0, 0}, {7000, 7600});
    sheet.color({232, 240, 226});
    sheet.fill({7000, 3000}, {12'000, 7600});
    sheet.color({222, 236, 246});
    // The points zigzag, because each three in a row make a triangle: the first three cover one
    // half of the floor, the last three the other.
    sheet.put(WT_Polytriangle({{7000, 0}, {12'000, 0}, {7000, 3000}, {12'000, 3000}}));

    sheet.layer("Walls", kInk);
    // The gaps are the openings. Between 4900 and 5900 the front wall leaves 1000 for a door; the
    // inner wall leaves 850 from 1700 and 900 from 3400. Moving a wall means moving the windows
    // and doors below.
    const WT_Point32 walls[][2] = {
        {{-240, -240}, {4900, 0}},        {{5900, -240}, {12'240, 0}},
        {{-240, 0}, {0, 1200}},           {{-240, 3600}, {0, 7840}},
        {{0, 7600}, {1200, 7840}},        {{5200, 7600}, {8300, 7840}},
        {{10'700, 7600}, {12'240, 7840}}, {{12'000, 0}, {12'240, 7600}},
        {{6940, 0}, {7060, 1700}},        {{6940, 2550}, {7060, 3400}},
        {{6940, 4300}, {7060, 7600}},     {{7060, 2940}, {12'000, 3060}},
    };
    for (const auto& [from, to] : walls) sheet.fill(from, to);

    sheet.layer("Windows", kWater);
    // Each fills a gap in the outer walls and is 120 deep, 60 from either face: -240 + 60 = -180.
    const WT_Point32 windows[][2] = {
        {{-180, 1200}, {-60, 3600}}, {{1200, 7660}, {5200, 7780}}, {{8300, 7660}, {10'700, 7780}}};
    for (const auto& [from, to] : windows) sheet.box(from, to);

    sheet.layer("Doors", kInk);
    // Each leaf is as long as its opening, and the arc of that radius around its hinge ends at the
    // other jamb: 5900 - 1000 = 4900 for the first.
    sheet.line({5900, 0}, {5900, 1000});
    sheet.line({7060, 2550}, {7910, 2550});
    sheet.line({7060, 3400}, {7960, 3400});
    sheet.put(WT_Outline_Ellipse({5900, 0}, 1000, 1000, degrees(90), degrees(180)));
    sheet.put(WT_Outline_Ellipse({7060, 2550}, 850, 850, degrees(270), degrees(360)));
    sheet.put(WT_Outline_Ellipse({7060, 3400}, 900, 900, degrees(0), degrees(90)));
}

void drawRug(Sheet& sheet) {
    const support::Bytes weave = support::jpeg(96, 64, [](int x, int y) -> HostColor {
        constexpr HostColor kYarns[] = {0x4A5AB0, 0x9CC8E6, 0x786048, 0x9CC8E6};
        // Gives concentric diamonds, each band 7 pixels of distance from the centre: distance 0
        // takes yarn 0, 7 takes yarn 1, and 28 is back at yarn 0.
        return kYarns[(std::abs(x - 48) + std::abs(y - 32)) / 7 % 4];
    });
    sheet.put(WT_Image({.format = WT_Image_Format::JPEG,
                        .columns = 96,
                        .rows = 64,
                        .min_corner = {1700, 5000},
                        .max_corner = {4700, 7000},
                        .data = weave}));
}

void drawFurniture(Sheet& sheet) {
    sheet.layer("Furniture", kFurniture);
    drawRug(sheet);
    sheet.box({300, 4800}, {1300, 7200});
    sheet.box({550, 5000}, {1300, 6000});
    sheet.box({550, 6000}, {1300, 7000});
    sheet.put(WT_Filled_Ellipse({5600, 5900}, 560, 320, 0, 0, degrees(65)));

    sheet.put(WT_Outline_Ellipse({2400, 2200}, 1200, 650));
    // Mirrored about the table's centre: four seats 550 across and 920 up or down, two 1520 to the
    // sides. Those two clear the table by 1520 - 1200 - 230 = 90.
    for (const WT_Point32 seat : {WT_Point32{1850, 3120},
                                  {2950, 3120},
                                  {1850, 1280},
                                  {2950, 1280},
                                  {880, 2200},
                                  {3920, 2200}}) {
        sheet.put(WT_Outline_Ellipse(seat, 230, 230));
    }
    sheet.box({9800, 4500}, {11'900, 6400});
    sheet.box({11'350, 4650}, {11'780, 5380});
    sheet.box({11'350, 5520}, {11'780, 6250});
    sheet.line({11'100, 4500}, {11'100, 6400});

    sheet.color(kPlant);
    for (const WT_Point32 pot : {WT_Point32{6450, 7100}, {7600, 7100}})
        sheet.put(WT_Filled_Ellipse(pot, 300, 300));

    sheet.layer("Plumbing", kWater);
    sheet.box({11'050, 100}, {11'900, 2000});
    sheet.put(WT_Outline_Ellipse({11'475, 1050}, 320, 820));
    sheet.put(WT_Filled_Ellipse({9000, 0}, 420, 420, degrees(0), degrees(180)));
    sheet.put(WT_Outline_Ellipse({10'150, 380}, 220, 330));
    sheet.state().line_pattern().set(WT_Line_Pattern::Dashed);
    sheet.put(WT_Polyline({{9000, 420}, {9000, 950}, {11'475, 950}}));
    // Without this, all lines drawn later on the sheet would be dashed too.
    sheet.state().line_pattern().set(WT_Line_Pattern::Solid);
}

void drawDimensions(Sheet& sheet) {
    sheet.layer("Dimensions", kMeasure);
    sheet.line({0, -800}, {12'000, -800});
    // The ticks stand at the inner faces and the middle of the dividing wall, so the labels follow
    // from them: 12,000 - 7000 is 5.00 m.
    for (const int x : {0, 7000, 12'000}) sheet.line({x, -950}, {x, -450});
    sheet.line({-800, 0}, {-800, 7600});
    for (const int y : {0, 7600}) sheet.line({-950, y}, {-450, y});
    sheet.text({3150, -720}, "7.00 m", 220);
    sheet.text({9150, -720}, "5.00 m", 220);
    sheet.text({-880, 3450}, "7.60 m", 220, 90);

    sheet.state().line_pattern().set(WT_Line_Pattern::Dash_Dot);
    sheet.line({-400, 4550}, {6900, 4550});
    sheet.state().line_pattern().set(WT_Line_Pattern::Solid);
}

// The areas are worked out by hand from the floors: 7 x 7.6 = 53.2, 5 x 4.6 = 23 and 5 x 3 = 15.
void drawLabels(Sheet& sheet, const char* title) {
    sheet.layer("Labels", kInk);
    sheet.text({3700, 3850}, u"Living  53 m\u00B2", 300);
    sheet.text({9100, 3650}, u"Bedroom  23 m\u00B2", 300);
    sheet.text({8700, 2150}, u"Bath  15 m\u00B2", 300);
    sheet.text({0, -1950}, title, 480);

    sheet.color(kWater);
    // Set after the other labels so that only the last text carries the link. Nothing clears it,
    // so anything drawn later would carry it too.
    sheet.state().url().url_list().add({1, "https://example.org/garden-house", "Project page"});
    sheet.text({9050, -1950}, "example.org/garden-house", 250);
}

// Each drawing has a sheet of its own, so layer numbers and attributes start afresh. Labels go
// last because they leave their link set.
std::string drawing(int version, const char* title, std::initializer_list<void (*)(Sheet&)> parts) {
    Sheet sheet(version);
    drawShell(sheet);
    for (const auto draw : parts) draw(sheet);
    drawLabels(sheet, title);
    return sheet.finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];

    // The folder must exist: opening a file does not create it.
    std::ofstream plan(folder / "floor-plan.dwf", std::ios::binary);
    plan << drawing(WT_Version::kBlocks, "Garden house", {drawFurniture, drawDimensions})
         << std::flush;

    const support::SamplePackage sheets = support::packageOfPages({
        drawing(WT_Version::kDefault, "1  Shell", {}),
        drawing(WT_Version::kDefault, "2  Dimensions", {drawDimensions}),
        drawing(WT_Version::kDefault, "3  Furniture", {drawFurniture}),
    });
    std::ofstream package(folder / "sheet-set.dwf", std::ios::binary);
    package << sheets.zipped().content() << std::flush;
    // Both streams were flushed, so a write that fails late, as on a full disk, shows here and not
    // unseen in their destructors.
    return plan && package ? 0 : 1;
}
