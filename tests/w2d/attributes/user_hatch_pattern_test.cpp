/*
 * Checks hatch patterns, which are lists of lines with optional dashes, in text and binary. The
 * helpers build the expected binary bytes from plain numbers, and withDash() varies a single dash
 * length to probe rounding and range. Numbers that fixed point cannot hold make the pattern fall
 * back to text, and a value that is not a number is refused before anything is written.
 */
#include "w2d/attributes/user_hatch_pattern.h"

#include <limits>

#include "support/w2d_streams.h"

namespace {

using namespace support;

Bytes binaryForm(std::int64_t size, const Piece& definition) {
    return bytes({'{', le32(size), le16(0x0180), le16(7), definition, '}'});
}

Bytes fixedPoints(std::initializer_list<double> values) {
    Bytes run;
    // Each value becomes a 32-bit number with 16 fractional bits, so -7.5 is stored as -491520.
    for (const double value : values) run = bytes({run, le32(std::int64_t(value * 0x10000))});
    return run;
}

WT_User_Hatch_Pattern withDash(double dash) {
    WT_User_Hatch_Pattern pattern(7, {1, 2});
    pattern.add_line({{1, 2, 3, 4, 5}, {dash, 1}});
    return pattern;
}

TEST(UserHatchPattern, IsANumberWithOrWithoutLines) {
    expectForms(WT_User_Hatch_Pattern(7), "\r\n(UserHatchPattern 7)", binaryForm(5, ""));

    // The low byte of the first dimension is that of a '}'.
    WT_User_Hatch_Pattern pattern(7, {125, 2});
    pattern.add_line({{1, 2, 3, 4}});
    pattern.add_line({{0.5, -2, 3, 4, 5}, {6, -7.5, 8}});
    // Text ends a line without dashes after four numbers, while binary still gives it a fifth
    // number and a dash count, both 0. The size is 5 + 6 + 24 + 36 = 71: frame, head, first line,
    // second line.
    expectForms(pattern, "\r\n(UserHatchPattern 7 125,2 2 (1 2 3 4) (0.5 -2 3 4 5 3 6 -7.5 8))",
                binaryForm(71, bytes({le16(125), le16(2), le16(2), fixedPoints({1, 2, 3, 4, 0}),
                                      le32(0), fixedPoints({0.5, -2, 3, 4, 5}), le32(3),
                                      fixedPoints({6, -7.5, 8})})));
    EXPECT_FALSE(withDash(1) == withDash(2));
}

TEST(UserHatchPattern, RoundsToSinglePrecisionOrTurnsToAscii) {
    // Near 1000, neighbouring floats are 4/65536 apart, about 0.00006. An excess of 0.00001
    // therefore rounds down to 1000, and one of 0.00005 rounds up a full step.
    EXPECT_EQ(written(withDash(1000.00001), Form::Binary), written(withDash(1000), Form::Binary));
    EXPECT_EQ(written(withDash(1000.00005), Form::Binary),
              written(withDash(1000 + 4.0 / 0x10000), Form::Binary));
    // As a float this becomes 32768, just past the largest fixed-point value, so the text form is
    // used and keeps all the digits.
    EXPECT_EQ(asText(written(withDash(32'767.9999), Form::Binary)),
              "(UserHatchPattern 7 1,2 1 (1 2 3 4 5 2 32767.9999 1))");

    Writer writer(Form::Binary);
    EXPECT_EQ(withDash(std::numeric_limits<double>::quiet_NaN()).serialize(writer.file),
              WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
}

TEST(UserHatchPattern, RefusesMalformedLines) {
    // These are 26 bytes: 6 for the head and 20 for the five numbers. With a dash count and the
    // frame a size of 35 would fit, so the 34 below is one short.
    const Bytes line = bytes({le16(1), le16(2), le16(1), fixedPoints({1, 2, 3, 4, 5})});
    const Piece corrupt[] = {
        "(UserHatchPattern 7 1,2 1 (1 2 3 4 5 0))",
        "(UserHatchPattern 7 1,2 1 (1 2 3 4 5 4000000000 1))",
        "(UserHatchPattern 7 1,2 2 (1 2 3 4))",
        "(UserHatchPattern 7 1,2 1 (1 2 3 4) (1 2 3 4))",
        binaryForm(10, bytes({le16(1), le16(2), le16(0)})),
        binaryForm(34, bytes({line, le32(0)})),
        binaryForm(38, bytes({line, le32(1), le32(0)})),
        binaryForm(0x7FFFFFFF, bytes({line, le32(-1)})),
    };
    for (const Piece& body : corrupt) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << asText(body.run);
    }
}

}  // namespace
