#include "w2d/stream/operand_writer.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(Count, SwitchesToTheLongFormAt256) {
    const struct {
        int value;
        Bytes bytes;
    } cases[] = {{1, {0x01}},
                 {255, {0xFF}},
                 {256, {0x00, 0x00, 0x00}},
                 {556, {0x00, 0x2C, 0x01}},
                 {65'791, {0x00, 0xFF, 0xFF}}};
    for (const auto& [value, bytes] : cases) {
        Writer writer(Form::Binary);
        EXPECT_OK(writer.file.write_count(value));
        EXPECT_EQ(writer.take(), bytes) << value;

        Reader reader(bytes, WT_Version::kDefault, Pace::Trickle);
        std::int32_t count = 0;
        EXPECT_OK(reader.retry([&] { return reader.file.read_count(count); }));
        EXPECT_EQ(count, value);
    }
}

TEST(OperandWriter, PrintsNumbersAsTheCFormatsDo) {
    Writer writer(Form::Ascii);
    WT_Stream_File& file = writer.file;
    const auto text = [&](WT_Result result) {
        EXPECT_OK(result);
        return writer.takeText();
    };
    const WT_Point32 points[] = {{1, -2}, {INT32_MIN, 4}};

    EXPECT_EQ(text(file.write_ascii_unsigned(4'294'967'295)), "4294967295");
    EXPECT_EQ(text(file.write_ascii(0.5, ' ', 1.0 / 3, ' ', 1e11, ' ', -2e-5)),
              "0.5 0.33333333333 1e+11 -2e-05");
    EXPECT_EQ(text(file.write_ascii_points(points)), "1,-2 -2147483648,4");
    EXPECT_EQ(text(file.write_padded_ascii_points(points)),
              "00000000001,-0000000002 -2147483648,00000000004");
    EXPECT_EQ(text(file.write_padded_ascii_unsigned(77)), "00000000077");
    EXPECT_EQ(text(file.write_padded_ascii_int16(-12)), "   -12");
    EXPECT_EQ(text(file.write_padded_ascii_double(-1.0 / 3)), "-000.333333");
    EXPECT_EQ(text(file.write_ascii_rgba({1, 2, 3, 4})), "1,2,3,4");
}

TEST(OperandWriter, BreaksLinesOnlyInAsciiStreams) {
    const Bytes data(31, 0xA7);
    std::string line;
    for (int count = 0; count < 30; ++count) line += "A7";

    Writer ascii(Form::Ascii);
    {
        const auto indented = ascii.file.indent(2);
        EXPECT_OK(ascii.file.write_ascii(WT_Line_Break::Plain, 'a', WT_Line_Break::Indented, 'b'));
    }
    EXPECT_OK(ascii.file.write_hex_dump(data));
    EXPECT_EQ(ascii.takeText(), "\r\n  a\r\n     b\r\n\t" + line + "\r\n\tA7");

    Writer binary(Form::Binary);
    EXPECT_OK(binary.file.write_line_break_indented());
    EXPECT_OK(binary.file.write_hex_dump(data));
    EXPECT_EQ(binary.takeText(), "\t" + line + "\tA7");
}

}  // namespace
