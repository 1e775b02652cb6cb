#include "w2d/stream/operand_reader.h"

#include <cmath>
#include <optional>

#include "support/w2d_streams.h"

namespace {

using namespace support;

/// The value that `read` finds at the start of `text` at both paces; nothing if it is corrupt.
template <class Value>
std::optional<Value> valueOf(WT_Result (WT_Operand_Reader::*read)(Value&), const Piece& text,
                             int version = WT_Version::kDefault) {
    std::optional<Value> found[2];
    for (const Pace pace : kPaces) {
        Reader reader(text, version, pace);
        Value value{};
        const WT_Result result = reader.retry([&] { return (reader.file.*read)(value); });
        if (result == WT_Result::Corrupt_Data) continue;
        EXPECT_OK(result);
        found[static_cast<int>(pace)] = value;
    }
    EXPECT_EQ(found[0], found[1]) << asText(text.run);
    return found[0];
}

TEST(OperandReader, ReadsIntegersAndWrapsTheTooLong) {
    const auto read = &WT_Operand_Reader::read_ascii_integer;
    EXPECT_EQ(valueOf(read, bytes({" \t\r\n", 0, "+12"})), 12);
    EXPECT_EQ(valueOf(read, "-  34x"), -34);
    EXPECT_EQ(valueOf(read, "-2147483648"), INT32_MIN);
    EXPECT_EQ(valueOf(read, "4294967297"), 1);
    EXPECT_EQ(valueOf(read, "--1"), std::nullopt);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_unsigned, " 4294967295"), 4'294'967'295U);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_unsigned, "+1"), std::nullopt);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_uint16, "65535"), 65'535);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_uint16, "-1"), std::nullopt);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_int16, "-32767"), -32'767);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_int16, "-32768"), std::nullopt);
}

TEST(OperandReader, ReadsRealsWithEitherSeparator) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1,5", 1.5},         {" .5", 0.5},   {"- 2.5e-1", -0.25},
                 {"12E2", 1200},       {"7.5.5", 7.5}, {"1e2147483647", HUGE_VAL},
                 {"1e-2147483648", 0}, {"0e999", 0},   {"e5", std::nullopt},
                 {"1ex", std::nullopt}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_double, text), value) << text;
    }
}

TEST(OperandReader, StartsAfreshAfterCorruptInput) {
    Reader reader("3ex5 1,2 x3,4 5,6 123 ");
    WT_Stream_File& file = reader.file;
    double real = 0;
    EXPECT_EQ(file.read_ascii_double(real), WT_Result::Corrupt_Data);
    file.skip(1);
    EXPECT_OK(file.read_ascii_double(real));
    EXPECT_EQ(real, 5);

    WT_Point32 first, second;
    EXPECT_EQ(file.read_ascii_box(first, second), WT_Result::Corrupt_Data);
    file.skip(1);
    EXPECT_OK(file.read_ascii_box(first, second));
    EXPECT_EQ(first, (WT_Point32{3, 4}));
    EXPECT_EQ(second, (WT_Point32{5, 6}));

    // The end of a binary object cuts a number short.
    std::int32_t integer = 0;
    file.set_limit(file.logical_position() + 3);
    EXPECT_EQ(file.read_ascii_integer(integer), WT_Result::Corrupt_Data);
    file.lift_limit();
    EXPECT_OK(file.read_ascii_integer(integer));
    EXPECT_EQ(integer, 3);
}

TEST(OperandReader, WantsTheCommaRightAfterANumber) {
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_point, " -10, 20"), (WT_Point32{-10, 20}));
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_point, "10 ,20"), std::nullopt);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_rgba, "1, 2,3,40"),
              WT_Packed_Color(1, 2, 3, 40));
    for (const char* text : {"300,0,0,255", "0,0,0,256", "1,2,3", "7"}) {
        EXPECT_EQ(valueOf(&WT_Operand_Reader::read_ascii_rgba, text), std::nullopt) << text;
    }
}

TEST(OperandReader, ReadsBlueFirstUpToVersion32) {
    const Bytes color = {10, 20, 30, 40};
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_rgba, color, 32), WT_Packed_Color(30, 20, 10, 40));
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_rgba, color, 33), WT_Packed_Color(10, 20, 30, 40));
}

TEST(OperandReader, AllowsWhiteSpaceBetweenHexBytesOnly) {
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_hex_byte, "\r\n\t0f"), 0x0F);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_hex_byte, "A 0"), std::nullopt);
    EXPECT_EQ(valueOf(&WT_Operand_Reader::read_hex_byte, "G0"), std::nullopt);
}

TEST(OperandReader, SkipsToTheMatchingParenthesis) {
    expectSkips("(CodePage (a (b)) ')' \\) '\\'(' \"(\"))");
    expectSkips(bytes({"(CodePage {", le32(5), le16(0x0200), ")'} x)"}));
    expectSkips(bytes({"(CodePage {", le32(2), le16(0x4E2D), le16(')'), "} x)"}));
    for (const int size : {0, -5}) {
        EXPECT_EQ(resultOfReading(bytes({"(CodePage 1 {", le32(size), "})"})),
                  WT_Result::Corrupt_Data);
    }
}

TEST(ByteReader, DeliversAllOrNothing) {
    Reader reader("abcdef");
    reader.file.set_stream_read_callback(
        [&](auto&, std::span<std::uint8_t> buffer, std::size_t& delivered) {
            buffer[0] = reader.stream.bytes[reader.stream.position++];
            delivered = 1;
            return WT_Result::Ok;
        });
    Bytes buffer(6);
    for (int call = 0; call < 5; ++call)
        EXPECT_EQ(reader.file.read(buffer), WT_Result::Partial_Read);
    EXPECT_OK(reader.file.read(buffer));
    EXPECT_EQ(asText(buffer), "abcdef");
}

TEST(ByteReader, PutsBytesBackInFrontOfThoseItHolds) {
    Reader reader("abcdef");
    WT_Bytes view;
    EXPECT_OK(reader.file.peek(3, view));
    EXPECT_OK(reader.file.unget(as_bytes("12")));
    EXPECT_OK(reader.file.unget('0'));
    EXPECT_OK(reader.file.read_view(7, view));
    EXPECT_EQ(as_text(view), "012abcd");
}

TEST(ByteReader, SkipsBySeekingAndReadsNoFurtherThanAsked) {
    Reader reader(bytes({Bytes(100, 'x'), "yz"}));
    const std::size_t start = reader.stream.position;
    reader.file.skip(100);
    EXPECT_EQ(reader.stream.position, start);
    EXPECT_OK(reader.file.expect_byte('y'));
    EXPECT_EQ(reader.stream.position, start + 101);
    EXPECT_EQ(reader.file.logical_position(), start + 101);
}

TEST(ByteReader, TakesNoMemoryForBytesThatNeverCome) {
    Reader reader("abc");
    std::vector<WT_Point32> points;
    EXPECT_EQ(reader.retry([&] { return reader.file.read_points(std::size_t{1} << 50, points); }),
              WT_Result::End_Of_Input);
}

}  // namespace
