/*
 * Checks raster images in both classes that carry them, from contents to ASCII and binary forms
 * and back. Most tests start from the one-pixel image of onePixel, whose expected frame binaryForm
 * builds independently of the serializer. The later tests cover bitonal conversion, spare data,
 * incomplete contents, damaged operands and the corners under rotation.
 */
#include "w2d/drawables/image.h"

#include "support/shapes.h"

namespace {

using namespace support;
using Format = WT_Image_Format;
using Colors = std::vector<WT_Packed_Color>;

const WT_Color_Map kTwoColors(Colors{{1, 2, 3, 4}, {5, 6, 7, 8}});
// A count byte, then four bytes for each colour: 1 + 2 * 4 = 9 bytes, which binaryForm adds to the
// frame size.
const Bytes kBinaryMap{2, 1, 2, 3, 4, 5, 6, 7, 8};
const std::string kAsciiMap = " \r\n(ColorMap 2\r\n\t1,2,3,4 5,6,7,8)";

WT_Image_Contents onePixel(Format format, std::optional<WT_Color_Map> map = {}) {
    return {format, 1, 1, {100, 100}, {200, 150}, 7, std::move(map), {0x10, 0x20, 0x30, 0x40}};
}

Bytes binaryForm(int opcode, const Bytes& map, const Bytes& data, int columns = 1) {
    // The size counts everything after its own field. Its fixed 31 bytes are opcode 2, columns 2,
    // rows 2, corners 16, identifier 4, data length 4 and the closing brace 1. The maximum corner
    // is sent as a step from the minimum: (200,150) - (100,100) = (100,50).
    return bytes({'{', le32(31 + std::ssize(map) + std::ssize(data)), le16(opcode), le16(columns),
                  le16(1), longSteps({{100, 100}, {100, 50}}), le32(7), map, le32(std::ssize(data)),
                  data, '}'});
}

void expectContents(const WT_Raster_Image& image, const WT_Image_Contents& contents) {
    EXPECT_EQ(image.format(), contents.format);
    EXPECT_EQ(image.columns(), contents.columns);
    EXPECT_EQ(image.rows(), contents.rows);
    EXPECT_EQ(image.min_corner(), contents.min_corner);
    EXPECT_EQ(image.max_corner(), contents.max_corner);
    EXPECT_EQ(image.identifier(), contents.identifier);
    EXPECT_EQ(Bytes(image.data().begin(), image.data().end()), contents.data);
    // Asserted before the comparison below, which dereferences both maps once the image has one.
    ASSERT_EQ(image.color_map() != nullptr, contents.color_map.has_value());
    EXPECT_TRUE(!image.color_map() || *image.color_map() == *contents.color_map);
}

template <class Image>
void expectImageReads(const Piece& form, const WT_Image_Contents& contents) {
    for (const Pace pace : kPaces) {
        Reader reader(form, WT_Version::kDefault, pace);
        expectContents(reader.next<Image>(), contents);
        // Reaching the end of the stream next shows that the image consumed its whole operand,
        // with nothing left over to be taken for another object.
        EXPECT_EQ(reader.process(), WT_Result::End_Of_Stream_Opcode);
    }
}

template <class Image>
void expectImageForms(const WT_Image_Contents& contents, const std::string& start,
                      const std::string& map, const Bytes& binary) {
    SCOPED_TRACE(start);
    // The caller's start holds the opening parenthesis, opcode name and format name. The
    // identifier, size, corners and data are fixed here, so they must agree with onePixel.
    const std::string ascii =
        "\r\n   " + start + " 7 1,1 100,100 200,150" + map + " (4 \r\n\t10203040))";
    EXPECT_EQ(writtenAscii(Image(contents)), ascii);
    EXPECT_EQ(written(Image(contents), Form::Binary), binary);
    expectImageReads<Image>(ascii, contents);
    expectImageReads<Image>(binary, contents);
}

TEST(Image, CarriesTheBytesOfEveryFormat) {
    const Bytes data{0x10, 0x20, 0x30, 0x40};
    const auto image = expectImageForms<WT_Image>;
    image(onePixel(Format::Group3X, kTwoColors), "(Image 'group 3X'", kAsciiMap,
          binaryForm(3, kBinaryMap, data));
    image(onePixel(Format::Indexed), "(Image 'indexed'", "", binaryForm(4, {}, data));
    image(onePixel(Format::Mapped, kTwoColors), "(Image 'mapped'", kAsciiMap,
          binaryForm(5, kBinaryMap, data));
    image(onePixel(Format::RGB), "(Image 'RGB'", "", binaryForm(6, {}, data));
    // Only the binary RGBA form swaps the first and third byte of a pixel: 10 20 30 40 is stored
    // as 30 20 10 40. The ASCII form keeps the order, and both must read back to the same data.
    image(onePixel(Format::RGBA), "(Image 'RGBA'", "", binaryForm(7, {}, {0x30, 0x20, 0x10, 0x40}));
    image(onePixel(Format::JPEG), "(Image 'JPEG'", "", binaryForm(8, {}, data));

    const auto later = expectImageForms<WT_PNG_Group4_Image>;
    later(onePixel(Format::Group4), "(Group4PNGImage 'Group4'", "", binaryForm(9, {}, data));
    later(onePixel(Format::PNG), "(Group4PNGImage 'PNG'", "", binaryForm(12, {}, data));
    // The ASCII form of this format has a number between the corners and the map. The read below
    // has 0 there and no map, and must give an image without one.
    later(onePixel(Format::Group4X, kTwoColors), "(Group4PNGImage 'group 4X'", " 9" + kAsciiMap,
          binaryForm(13, kBinaryMap, data));
    expectImageReads<WT_PNG_Group4_Image>(
        "(Group4PNGImage 'group 4X' 7 1,1 100,100 200,150 0 (4 10203040))",
        onePixel(Format::Group4X));
}

// The row 0x0F is four white and four black pixels. Its code 00 1011 011, packed from the lowest
// bit, gives 0xB4 and 0x01, and the opcode is that of Group 3X.
TEST(Image, WritesABitonalOneAsGroup3X) {
    WT_Image_Contents contents = onePixel(Format::Bitonal, kTwoColors);
    contents.columns = 8;
    contents.data = {0x0F};
    EXPECT_EQ(written(WT_Image(contents), Form::Binary),
              binaryForm(3, kBinaryMap, {0xB4, 0x01}, 8));
}

TEST(Image, ReadsBackWithSpareDataOrALargeColourMap) {
    WT_Image_Contents spare = onePixel(Format::RGBA);
    // Seven bytes are one RGBA pixel and three to spare. The spare ones do not make up a pixel, so
    // they must come back as they were.
    spare.data.insert(spare.data.end(), {1, 2, 3});
    // A count of 257 does not fit in the single count byte that a small map uses.
    for (const auto& contents : {spare, onePixel(Format::Mapped, WT_Color_Map(Colors(257)))}) {
        expectImageReads<WT_Image>(written(WT_Image(contents), Form::Binary), contents);
    }
}

// Each failure has to be found before the first byte goes out, since the writer must end up empty.
// Thirty-three bitonal columns need five bytes and two RGBA pixels need eight, but the data has
// four.
TEST(Image, WritesNothingOfOneThatIsNotWhole) {
    const auto wide = [](WT_Image_Contents contents, std::uint16_t columns) {
        contents.columns = columns;
        return contents;
    };
    const struct {
        WT_Image_Contents contents;
        WT_Result result;
    } cases[] = {
        {wide(onePixel(Format::JPEG), 0), WT_Result::Not_Applicable},
        {onePixel(Format::PNG), WT_Result::Not_Supported},
        {onePixel(Format::Mapped), WT_Result::Write_Failed},
        {onePixel(Format::Bitonal, WT_Color_Map(Colors(3))), WT_Result::Not_Applicable},
        {wide(onePixel(Format::Bitonal, kTwoColors), 33), WT_Result::Corrupt_Data},
        {wide(onePixel(Format::RGBA), 2), WT_Result::Corrupt_Data},
    };
    for (const auto& [contents, result] : cases) {
        Writer writer(Form::Binary);
        EXPECT_EQ(WT_Image(contents).serialize(writer.file), result);
        EXPECT_EQ(writer.take(), Bytes());
    }
}

TEST(Image, RefusesDamagedOperands) {
    Bytes unclosed = binaryForm(8, {}, {1});
    // The frame keeps its correct size, so only the check of the closing byte can catch this.
    unclosed.back() = ')';
    // The RGBA image of 65535 by 65535 needs 17,179,344,900 bytes. In signed 32-bit arithmetic
    // that would wrap to -524284, and its empty data would seem to be enough. Other bodies drop a
    // comma or a parenthesis, or announce a length that is negative or far beyond the data.
    for (const Piece& body : std::initializer_list<Piece>{
             binaryForm(2, kBinaryMap, {1}), binaryForm(7, {}, {1, 2, 3}), unclosed,
             "(Image 'bitonal' 1 1,1 0,0 1,1 (1 00))", "(Image 'RGBA' 1 65535,65535 0,0 1,1 (0 ))",
             "(Image 'RGB' 1 1 1 0,0 1,1 (1 00))", "(Image 'RGB' 1 1,1 0,0 1,1 1 00)",
             "(Image 'RGB' 1 1,1 0,0 1,1 (2147483647 00))",
             "(Group4PNGImage 'PNG' 1 1,1 0,0 1,1 (-1 ))"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << asText(body.run);
    }
    // PNG belongs to the other image class, so under this opcode it is as unknown as a name that
    // neither class has.
    for (const char* body : {"(Image 'TIFF' 1)", "(Image 'PNG' 1)"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Unknown_Extended_Opcode) << body;
    }
}

// A quarter turn maps (x, y) to (kFar - y, x), so (100,100) and (200,150) become (kFar - 100, 100)
// and (kFar - 150, 200). Neither is the lesser in both axes, so the corners must be sorted again
// for each axis.
TEST(Image, KeepsItsMinimumCornerTheLesserThroughATurn) {
    constexpr std::int32_t kFar = WT_Transform::kTurnOffset;
    const struct {
        int rotation;
        Points corners;
    } cases[] = {
        {90, {{kFar - 150, 100}, {kFar - 100, 200}}},
        {180, {{kFar - 200, kFar - 150}, {kFar - 100, kFar - 100}}},
        {270, {{100, kFar - 200}, {150, kFar - 100}}},
    };
    for (const auto& [rotation, corners] : cases) {
        Reader reader(binaryForm(8, {}, {1}));
        Writer writer(Form::Binary);
        // Both files turn. The image that was read has been turned by its reader and must not be
        // turned again, while the one made here is turned as it is written. Both must end with the
        // same corners.
        for (WT_Stream_File* file : {&reader.file, &writer.file}) {
            file->options().apply_transform = true;
            file->options().transform.rotation = rotation;
        }
        ASSERT_OK(reader.next<WT_Image>().serialize(writer.file));
        ASSERT_OK(WT_Image(onePixel(Format::JPEG)).serialize(writer.file));

        Reader plain(writer.take());
        for (int image = 0; image < 2; ++image) {
            const auto& read = plain.next<WT_Image>();
            EXPECT_EQ((Points{read.min_corner(), read.max_corner()}), corners) << rotation;
        }
    }
}

}  // namespace
