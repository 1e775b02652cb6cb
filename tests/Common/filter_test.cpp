/*
 * Tests the module's four exported functions through the fixture's helpers. Most tests give a
 * drawing with setInput, take a call from infoCall, rasterCall or vectorCall, change the fields
 * that matter and check the code returned and what was delivered. Where a call carries a holder,
 * info leaves a block in it that a later load can use in place of the file, and the test must pass
 * that block to freeData at the end.
 */
#include "support/filter_test.h"

#include <algorithm>
#include <fstream>

#include "raster/controls.h"
#include "support/sample_package.h"
#include "support/w2d_streams.h"

namespace {

using namespace support;
using Exports = FilterTest;

/// Blue, with a red square at the lower left and a green one at the upper right.
const Bytes kSquares = onPaper(
    "(Background 0,0,255,255) F (Color 255,0,0,255) P 4 0,0 4,0 4,4 0,4 (Color 0,255,0,255) T 4 "
    "6,6 10,6 6,10 10,10");

TEST_F(Exports, AreTheModulesOnlySymbols) {
    // By default nm sorts by name, so the whole output can be compared as one text, and one export
    // more or fewer fails the test.
    ASSERT_TRUE(directory.run("nm -D --defined-only --format=just-symbols " BUILD_DIRECTORY
                              "/libdwffilter.so >symbols"));
    EXPECT_EQ(asText(directory.read("symbols")), "fltFreeData\nfltInfo\nfltLoad\nfltSave\n");
}

TEST_F(Exports, GiveEachKindOfFileItsCode) {
    // What follows the header decides between the codes. An unreadable end is forgiven once an
    // object is complete: a lone "L 0,0" is Corrupt, but the same kind of cut after "L 0,0 1,1" is
    // Success. Likewise "Z" straight after the header is NotDwf, yet after a line it does no harm.
    const struct {
        const char* content;
        HostResult result;
    } cases[] = {
        {"(DWF V00.55)(EndOfDWF)", HostResult::Success},
        {"(W2D V06.01)(EndOfDWF)", HostResult::Success},
        {"", HostResult::NotDwf},
        {"(DWF V0", HostResult::NotDwf},
        {"(DWF V05.00)(EndOfDWF)", HostResult::NotDwf},
        {"(DWF V00,55)(EndOfDWF)", HostResult::NotDwf},
        {"(DWF V06.00)not an archive", HostResult::NotDwf},
        {"(DWF V00.55) Z", HostResult::NotDwf},
        {"(DWF V00.55) L 0,0", HostResult::Corrupt},
        {"(DWF V00.55) R 5,5 1 v L 0,0 1,1 )", HostResult::Corrupt},
        {"(DWF V00.55) L 0,0 1,1 L 0,", HostResult::Success},
        {"(DWF V00.55) L 0,0 1,1 Z", HostResult::Success},
    };
    for (const auto& [content, result] : cases) {
        EXPECT_EQ(load(content), result) << content;
        // Info has to agree with load on the same content, failures included.
        EXPECT_EQ(info(infoCall()), result) << content;
    }
}

TEST_F(Exports, RefuseCallsThatMakeNoSense) {
    Drawing drawing;
    // Each step keeps the faults of the one before, so the codes also fix the order of the checks:
    // the mode comes before the drawing, and the drawing before opening the input. The last call
    // has all three faults and gives NotDwf.
    LoadCall call = vectorCall(drawing);
    EXPECT_EQ(load(call), HostResult::CannotOpen);
    call.drawing = nullptr;
    EXPECT_EQ(load(call), HostResult::NoDrawing);
    call.mode = LoadMode{2};
    EXPECT_EQ(load(call), HostResult::NotDwf);

    SaveCall saveCall{};
    EXPECT_EQ(module.save(saveCall), HostResult::NotDwf);
    saveCall.source = SaveSource::Vector;
    EXPECT_EQ(module.save(saveCall), HostResult::NoDrawing);
}

/// Line `number` of one of the filter's source files.
std::string sourceLine(const char* file, std::int32_t number) {
    std::ifstream source(std::string(FILTER_DIRECTORY "/") + file);
    std::string line;
    // Lines count from 1. A number of zero or less, or one past the end of the file, gives an
    // empty string, in which no request is found.
    for (std::int32_t at = 0; at < number; ++at) {
        if (!std::getline(source, line)) return {};
    }
    return line;
}

TEST_F(Exports, BookEachBlockToTheLineOfTheFilterThatAsksForIt) {
    // Made ahead of the calls whose blocks it is to list.
    const host::AllocationLog log;
    // Has a link, a layer, a polygon and a long text, so that the requests for each of these are
    // reached in the conversion.
    setInput(
        onPaper("(URL (0 'http://example.org/a/long/way/down' '')) (Layer 1 Walls) "
                "P 3 1,1 2,2 3,1 (Text 5,5 'a text long enough to be kept apart')"));
    InfoHolder holder{};
    InfoCall call = infoCall();
    call.holder = &holder;
    ASSERT_EQ(info(call), HostResult::Success);
    Picture picture;
    ASSERT_EQ(load(rasterCall(picture, 4, 4)), HostResult::Success);
    Drawing drawing;
    ASSERT_EQ(load(vectorCall(drawing)), HostResult::Success);
    ASSERT_EQ(save(drawing), HostResult::Success);
    // A package is needed as well, for the requests made in package_pages.cpp.
    setInput(packageOfPages({"(W2D V06.01) P 1 0,0 (EndOfDWF)"}).bytes());
    ASSERT_EQ(load(vectorCall(drawing)), HostResult::Success);

    // Each row pairs the file name booked with a block with the source file to look in and the
    // text to find there. Several source files share one booked name. No line numbers are kept
    // here, so code may move freely, but the text must stay on the very line that is booked.
    const struct {
        std::u16string_view part;
        const char* file;
        const char* request;
    } requests[] = {
        {u".\\Common\\filter", "filter.cpp", "makeTracked<DwfInfoBlock>"},
        {u".\\Common\\filter", "filter.cpp", "makeTracked<OwnedDrawing>"},
        {u".\\Common\\filter", "raster_output.cpp", "makeTracked<OwnedBitmap>"},
        {u".\\Common\\filter", "raster_output.cpp", "pixels.resize"},
        {u".\\Common\\dwf", "conversion.cpp", "points_.resize"},
        {u".\\Common\\dwf", "conversion.cpp", "linkText_ ="},
        {u".\\Common\\dwf", "conversion.cpp", "wideCopyOf"},
        {u".\\Common\\dwf", "layer_table.cpp", "layers_.emplace"},
        {u".\\Common\\save", "save_context.cpp", "points_.reserve"},
        {u".\\Common\\filter", "package_pages.cpp", "read_.try_emplace"},
        {u".\\Common\\filter", "package_pages.cpp", "pages_.push_back"},
        {u".\\Common\\filter", "package_pages.cpp", "sections_.push_back"},
        {u".\\Common\\filter", "package_pages.cpp", "page.append"},
    };
    const std::vector<host::HeldBlock> blocks = log.blocks();
    for (const auto& expected : requests) {
        EXPECT_TRUE(std::ranges::any_of(blocks, [&](const host::HeldBlock& block) {
            return block.file == expected.part &&
                   sourceLine(expected.file, block.line).find(expected.request) !=
                       std::string::npos;
        })) << expected.request;
    }
    // Freed only now, after the list of blocks was taken.
    EXPECT_EQ(module.freeData(holder.block), HostResult::Success);
}

TEST_F(Exports, InfoReportsTheRaster) {
    setInput(onPaper("L 0,0 100,25"));
    options.xResolution = 72;
    options.yResolution = 96;
    ASSERT_EQ(info(infoCall()), HostResult::Success);
    // A reference, so it also shows what the second call below reports.
    const FileInformation& got = information;
    EXPECT_EQ(got.format, FileFormat{145});
    // 640 x 480 pixels of 3 bytes each.
    EXPECT_EQ(got.imageSize, 921'600U);
    EXPECT_EQ((std::vector{got.width, got.height, got.bitsPerPixel, got.planes, got.passes,
                           got.pageCount, got.xResolution, got.yResolution}),
              (std::vector{640, 480, 24, 1, 1, 0, 72, 96}));

    InfoCall call = infoCall();
    call.width = call.height = 101;
    call.sizeMode = SizeMode::FitDrawing;
    ASSERT_EQ(info(call), HostResult::Success);
    // The drawing is 100 by 25, four to one, so a width of 101 gives a height of 25.25, cut to 25.
    EXPECT_EQ((std::vector{got.width, got.height}), (std::vector{101, 25}));
    // A row of 101 pixels takes 303 bytes, padded to 304, the next multiple of four.
    EXPECT_EQ(got.imageSize, 304U * 25);
}

TEST_F(Exports, LoadUsesTheDrawingThatInfoLoaded) {
    Drawing callers;
    for (VectorHandle* drawing :
         {static_cast<VectorHandle*>(nullptr), static_cast<VectorHandle*>(&callers)}) {
        setInput(kSquares);
        InfoHolder holder{};
        InfoCall call = infoCall();
        call.holder = &holder;
        call.drawing = drawing;
        ASSERT_EQ(info(call), HostResult::Success);
        // With the file gone, the loads below can succeed only from what the holder keeps.
        std::filesystem::remove(inputName);

        Picture picture;
        LoadCall again = rasterCall(picture, 10, 10);
        again.holder = &holder;
        ASSERT_EQ(load(again), HostResult::Success);
        EXPECT_EQ(picture.at(2, 8), kRed);

        again.mode = LoadMode::Vector;
        EXPECT_EQ(load(again), HostResult::Success);
        // The same block goes in twice, so the call with 1 must leave it valid for the one that
        // follows.
        EXPECT_EQ(module.freeData(holder.block, 1), HostResult::Success);
        EXPECT_EQ(module.freeData(holder.block), HostResult::Success);
    }
    // The caller's drawing keeps its objects after the holder's block is freed.
    EXPECT_EQ(callers.objects().size(), 3U);
    EXPECT_EQ(module.freeData(nullptr), HostResult::Success);
}

TEST_F(Exports, RasterModeDeliversRowsFromTheTop) {
    setInput(kSquares);
    options.xResolution = 300;
    Picture picture;
    ASSERT_EQ(load(rasterCall(picture, 200, 100)), HostResult::Success);

    // The 10 by 10 drawing is scaled by about 10 and centred, covering columns 50 to 150. Rows
    // count from the top, so (70, 80) is near 2,2 in the drawing, inside the red square, and (130,
    // 20) is near 8,8, inside the green one. Column 40 lies outside the drawing and still gets the
    // background.
    EXPECT_EQ(picture.at(70, 80), kRed);
    EXPECT_EQ(picture.at(130, 20), kGreen);
    EXPECT_EQ(picture.at(70, 20), kBlue);
    EXPECT_EQ(picture.at(40, 80), kBlue);

    // The first row adds 4 to the common 3, and the last adds 8.
    std::vector<std::uint32_t> flags(100, 3);
    flags.front() = 7;
    flags.back() = 11;
    EXPECT_EQ(picture.flags, flags);
    EXPECT_EQ(picture.target.xResolution, 300);
    EXPECT_EQ(picture.target.paletteBits, 8);
    EXPECT_EQ(picture.target.palette[kPaletteSize - 1].reserved, 0);
}

TEST_F(Exports, TheRowCallbackCanEndTheDelivery) {
    setInput(kSquares);
    Picture oneRow;
    EXPECT_EQ(load(rasterCall(oneRow, 5, 1)), HostResult::Success);
    // A single row is both first and last: 3 + 4 + 8.
    EXPECT_EQ(oneRow.flags, std::vector<std::uint32_t>{15});

    // The callback's answer to the first row stops the delivery and becomes the result of load.
    Picture refused{.answer = HostResult{-100}};
    EXPECT_EQ(load(rasterCall(refused, 5, 5)), HostResult{-100});
    EXPECT_EQ(refused.rows.size(), 1U);
}

}  // namespace
