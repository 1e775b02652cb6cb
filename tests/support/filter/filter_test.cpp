/*
 * Drives the filter module as its host would: the fixture writes the input file, fills in the call
 * structures and passes them to the module. Loaded drawings are read back as lines of a listing,
 * raster rows through a callback into a Picture. The calls point into the fixture and into the
 * caller's objects, which must outlive them.
 */
#include "support/filter_test.h"

#include <algorithm>
#include <sstream>

#include "dwffilter/image_decoder.h"
#include "dwfhost/listing.h"
#include "platform/files.h"
#include "raster/controls.h"
#include "support/linked_kernels.h"
#include "support/w2d_streams.h"

// GoogleTest looks this up through the type of the argument, so it has to stay outside `support`.
void PrintTo(HostResult result, std::ostream* out) {
    *out << static_cast<int>(result);
}

namespace support {
namespace {

// Receives the pointers that rasterCall set and checks that they come back unchanged. Rows must
// arrive singly and in order from 0, since each index is compared with the number of rows kept so
// far. The test chooses the result through `answer`.
HostResult DWF_CALL takeRow(void* argument, HostBitmap* target, const std::uint8_t* pixels,
                            std::uint32_t flags, std::int32_t row, std::int32_t rowCount,
                            void* user) {
    Picture& picture = *static_cast<Picture*>(argument);
    EXPECT_EQ(target, &picture.target);
    EXPECT_EQ(user, &picture.rows);
    EXPECT_EQ(row, std::ssize(picture.rows));
    EXPECT_EQ(rowCount, 1);
    picture.rows.emplace_back(pixels, pixels + target->bytesPerLine);
    picture.flags.push_back(flags);
    return picture.answer;
}

}  // namespace

Lines listingOf(VectorHandle& drawing) {
    const platform::File file(std::tmpfile());
    succeed(dwfhost::printListing(linkedKernels(), drawing, file.get()));
    // After printing, the position is the length of the text. The rewind is also what C requires
    // between writing and reading one stream.
    std::string text(static_cast<std::size_t>(std::ftell(file.get())), '\0');
    std::rewind(file.get());
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), file.get()), text.size());
    // objectsOf cuts at the first space, so a tab must count as one.
    std::ranges::replace(text, '\t', ' ');

    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

Bytes onPaper(const Piece& body) {
    return streamOf(
        bytes({"(PlotInfo show 0 mm 1000 1000 0 0 1000 1000 ((1 0 0)(0 1 0)(0 0 1)))", body}), 55);
}

HostColor Picture::at(int x, int y) const {
    // Three bytes make a pixel, so x = 2 starts at byte 6. The bytes 0x11, 0x22, 0x33 give
    // 0x112233.
    const std::uint8_t* pixel =
        &rows.at(static_cast<std::size_t>(y)).at(3 * static_cast<std::size_t>(x));
    return static_cast<HostColor>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

// Runs after the test body, so a Drawing local to the test is already destroyed, while one kept in
// the fixture would still hold its blocks.
void FilterTest::TearDown() {
    EXPECT_EQ(host::heldBlocks().size(), 0U);
    EXPECT_EQ(host::openFileCount(), 0U);
    EXPECT_EQ(temporaryFiles.count(), 0U);
}

void FilterTest::setInput(const Piece& content) {
    directory.write(inputName, content);
}

// Leaves `file` unset; info() opens the input for the length of the call.
InfoCall FilterTest::infoCall() {
    InfoCall call{};
    call.information = &information;
    call.options = &options;
    call.sizeMode = SizeMode::Keep;
    call.decodeImage = rkDecodeImage;
    return call;
}

LoadCall FilterTest::vectorCall(VectorHandle& drawing) {
    LoadCall call{};
    call.fileName = inputName.c_str();
    call.mode = LoadMode::Vector;
    call.drawing = &drawing;
    call.options = &options;
    call.decodeImage = rkDecodeImage;
    return call;
}

// The call keeps addresses within `picture`, and takeRow compares them, so the picture must not be
// moved or copied between this and the load.
LoadCall FilterTest::rasterCall(Picture& picture, int width, int height) {
    succeed(rkInitBitmap(&picture.target, sizeof picture.target, width, height, kBitsPerPixel));
    LoadCall call{};
    call.fileName = inputName.c_str();
    call.mode = LoadMode::Raster;
    call.target = &picture.target;
    call.takeRow = takeRow;
    call.rowArgument = &picture;
    call.rowUser = &picture.rows;
    call.width = width;
    call.height = height;
    call.options = &options;
    call.decodeImage = rkDecodeImage;
    return call;
}

HostResult FilterTest::info(InfoCall call) {
    call.file = rkOpenFile(inputName.c_str(), kOpenBinary | kOpenReadOnly, FilePermission::Read);
    const HostResult result = module.info(call);
    rkCloseFile(call.file);
    return result;
}

HostResult FilterTest::load(const Piece& content, VectorHandle& drawing) {
    setInput(content);
    return load(vectorCall(drawing));
}

HostResult FilterTest::load(const Piece& content) {
    Drawing drawing;
    return load(content, drawing);
}

// Saves to the name that the loads read, so a save replaces the input and a following load reads
// the saved drawing.
HostResult FilterTest::save(VectorHandle& drawing, FileFormat format) {
    SaveCall call{};
    call.fileName = inputName.c_str();
    call.format = format;
    call.source = SaveSource::Vector;
    call.drawing = &drawing;
    return module.save(call);
}

Lines FilterTest::listed(const Piece& content) {
    Drawing drawing;
    EXPECT_EQ(load(content, drawing), HostResult::Success);
    return listingOf(drawing);
}

Lines FilterTest::objectsOf(const Piece& body) {
    // A diagonal as large as the paper leaves the fit nothing to do.
    Lines lines = listed(onPaper(bytes({"L 0,0 1000,1000 C 0 ", body})));
    // Drops the lines of the diagonal put in front. A failed load may list fewer than two, hence
    // the minimum.
    lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(2, std::ssize(lines)));
    // Removes the first field of each line: "a b c" becomes "b c". Without a space, find gives
    // npos, which wraps to 0 with the 1 added, and the line stays whole.
    for (std::string& line : lines) line.erase(0, line.find(' ') + 1);
    return lines;
}

}  // namespace support
