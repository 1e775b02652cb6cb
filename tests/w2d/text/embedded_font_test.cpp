/*
 * Writes embedded fonts in ASCII and binary form, compares the bytes and reads them back into
 * equal values. A font that is refused must leave the writer empty, and a body whose counts or
 * sizes do not add up must end in an error result.
 */
#include "w2d/text/embedded_font.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

void expectReadsAs(const Piece& body, const WT_Embedded_Font& expected) {
    const auto values = [](const WT_Embedded_Font& font) {
        return std::tuple(font.word_a(), font.byte_a(), font.byte_b(), font.data_a(), font.data_b(),
                          font.data_c());
    };
    expectReads<WT_Embedded_Font>(
        body, [&](const WT_Embedded_Font& font) { EXPECT_EQ(values(font), values(expected)); });
}

TEST(EmbeddedFont, HasTwoForms) {
    const WT_Embedded_Font font(0x101, 4, 3, bytes({"a)'"}), bytes({"12"}), {0xAB});
    const std::string ascii = "\r\n   (Embedded_Font 257 4 3 3 a)' 2 12 (1 \r\n\tAB))";
    // The size 27 counts what follows it: 2 for the opcode, 4+1+1 for the numbers, 4+3, 4+2 and
    // 4+1 for the counted data, and 1 for the '}'.
    const Bytes binary = bytes({'{', le32(27), le16(0x013E), le32(0x101), 4, 3, le32(3), "a)'",
                                le32(2), "12", le32(1), 0xAB, '}'});
    EXPECT_EQ(writtenAscii(font), ascii);
    EXPECT_EQ(written(font, Form::Binary), binary);
    expectReadsAs(ascii, font);
    expectReadsAs(binary, font);
}

TEST(EmbeddedFont, ReadsBackWithDataThatIsEmptyOrBeginsWithWhiteSpace) {
    // Raw data follows its count after one separator, so a reader that skipped further white space
    // would lose the first byte of " a".
    for (const Bytes& data : {Bytes(), bytes({" a"}), bytes({0, 1})}) {
        const WT_Embedded_Font font(1, 1, 1, {}, data, {});
        expectReadsAs(written(font, Form::Ascii), font);
    }
}

TEST(EmbeddedFont, IsNotWrittenWithValuesOutOfRange) {
    const struct {
        int word;
        std::uint8_t byteA, byteB;
    } cases[] = {{0x100, 1, 1}, {1, 0, 1}, {1, 5, 1}, {1, 1, 0}, {1, 1, 4}};
    Writer writer(Form::Binary);
    for (const auto& [word, byteA, byteB] : cases) {
        EXPECT_EQ(WT_Embedded_Font(word, byteA, byteB, {}, {}, {}).serialize(writer.file),
                  WT_Result::Not_Supported);
    }
    EXPECT_EQ(writer.takeText(), "");
}

TEST(EmbeddedFont, TrustsNoCount) {
    // With three empty runs the right size is 21: 2+4+1+1+4+4+4+1. A size of 20 leaves no room for
    // the '}'.
    const auto binary = [](int size, int count, char close) {
        return bytes(
            {'{', le32(size), le16(0x013E), le32(1), 1, 1, le32(count), le32(0), le32(0), close});
    };
    for (const Bytes& body :
         {binary(21, -1, '}'), binary(20, 0, '}'), binary(21, 0, ')'),
          bytes({"(Embedded_Font 1 1 1 0 0 (-1 ))"}), bytes({"(Embedded_Font 1 1 1 0 0 0 )"})}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << asText(body);
    }
    // This count fits the huge size, so the input runs out first; with size 21 the count alone
    // shows the body to be corrupt.
    EXPECT_EQ(resultOfReading(binary(INT32_MAX, 0x7FFF'0000, '}')), WT_Result::End_Of_Input);
    EXPECT_EQ(resultOfReading(binary(21, INT32_MAX, '}')), WT_Result::Corrupt_Data);
}

}  // namespace
