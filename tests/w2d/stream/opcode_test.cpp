#include "w2d/stream/opcode.h"

#include "support/w2d_streams.h"
#include "w2d/stream/option.h"
#include "w2d/stream/unknown.h"

namespace {

using namespace support;
using ID = WT_Object::ID;

ID idMadeFor(const Piece& opcode, int version = WT_Version::kDefault, const char* before = "") {
    Reader reader(bytes({before, opcode, " "}), version);
    if (*before) {
        EXPECT_OK(reader.process());
    }
    EXPECT_OK(reader.file.get_next_object());
    return reader.file.current_object()->object_id();
}

TEST(Opcode, RefusesMalformedTokens) {
    EXPECT_EQ(resultOfReading("(" + std::string(39, 'a') + ")"), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(resultOfReading("(" + std::string(40, 'a') + ")"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading("(a~b)"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading(")"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading("Z"), WT_Result::Unknown_Opcode);
    EXPECT_EQ(resultOfReading("B"), WT_Result::Wrong_Opcode_Kind);
}

TEST(Opcode, ChoosesTheClassByFillAndVersion) {
    EXPECT_EQ(idMadeFor("P"), ID::Polyline);
    EXPECT_EQ(idMadeFor("P", 55, "F"), ID::Polygon);
    EXPECT_EQ(idMadeFor("(Circle"), ID::Outline_Ellipse);
    EXPECT_EQ(idMadeFor(0x92, 55, "F"), ID::Filled_Ellipse);
    EXPECT_EQ(idMadeFor("G", 600), ID::Legacy_Macro_Index);
    EXPECT_EQ(idMadeFor("G", 601), ID::Macro_Index);
    EXPECT_EQ(idMadeFor("(Commentary"), ID::Comments);
    EXPECT_EQ(idMadeFor("(Colors"), ID::Unknown);
    EXPECT_EQ(idMadeFor("(DWF V"), ID::Unknown);
}

TEST(OptionCode, StopsBeforeTheOwnersParenthesis) {
    constexpr std::string_view kTokens[] = {"(Size", "bold"};
    for (const Pace pace : kPaces) {
        Reader reader(" bold (Size 3) (Other (x))plain )", WT_Version::kDefault, pace);
        WT_Option_Code code;
        std::vector<int> numbers;
        const auto readOption = [&](const WT_Option_Code& option) -> WT_Result {
            WT_TRY(WT_Option<WT_Object>::skip_option(option, reader.file));
            numbers.push_back(option.option_number(kTokens));
            return WT_Result::Ok;
        };
        EXPECT_OK(reader.retry([&] { return code.read_options(reader.file, readOption); }));
        EXPECT_EQ(numbers, (std::vector{2, 1, 0, 0}));
        EXPECT_OK(reader.file.expect_byte(')'));
    }
}

TEST(Unknown, CarriesItsBytesThrough) {
    const Bytes cases[] = {
        bytes({"(Future (a b) ')' c)"}),
        bytes({"(Future {", le32(4), le16(0x0200), ")})"}),
        bytes({"(Future ", Bytes(70'000, 'x'), ")"}),
        bytes({"{", le32(6), le16(0x0200), "a})}"}),
    };
    for (const Bytes& original : cases) {
        expectReads<WT_Unknown>(original, [&](const WT_Unknown& unknown) {
            EXPECT_EQ(written(unknown, Form::Ascii), original);
        });
    }
}

TEST(Unknown, RefusesASizeThatCannotHoldItsFrame) {
    const auto resultOf = [](int size) {
        return resultOfReading(bytes({"{", le32(size), le16(0x0200), "}"}));
    };
    EXPECT_EQ(resultOf(0), WT_Result::Unknown_Extended_Opcode);
    EXPECT_EQ(resultOf(2), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOf(-1), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOf(3), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(resultOf(INT32_MAX), WT_Result::End_Of_Input);
}

}  // namespace
