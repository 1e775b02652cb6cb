/*
 * Checks that a units name and its 4 by 4 matrix survive both forms, and that the file's transform
 * is worked into the matrix on output.
 */
#include "w2d/metadata/units.h"

#include <cmath>

#include "support/w2d_streams.h"

namespace {

using namespace support;

const WT_Units kFeet("feet", WT_Matrix({0.5, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 7, 8, 0, 1}));

TEST(Units, ReachTheMetadataFromBothForms) {
    EXPECT_EQ(asText(written(kFeet, Form::Binary)),
              "(Units feet ((0.5 0 0 0)(0 2 0 0)(0 0 1 0)(7 8 0 1)))");
    for (const Form form : {Form::Ascii, Form::Binary}) {
        Reader reader(written(kFeet, form), WT_Version::kDefault, Pace::Trickle);
        EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
        EXPECT_TRUE(reader.rendition().drawing_metadata().units() == kFeet);
        expectSkips(written(kFeet, form));
    }
}

TEST(Units, TakeInTheTransformWhenWritten) {
    // Without apply the turn is ignored. Scaling multiplies the first two rows, and the
    // translation is added unscaled: 7 + 10 = 17 and 8 + 20 = 28. A turn of 90 takes (x, y) to
    // (-y, x), so (17, 28) becomes (-28, 17), and the negative x is written as 2147483647 - 28 =
    // 2147483619. The text keeps the sign of a negative zero.
    const struct {
        bool apply, turn;
        std::string matrix;
    } cases[] = {
        {false, true, "((0.5 0 0 0)(0 2 0 0)(0 0 1 0)(7 8 0 1))"},
        {true, false, "((2 0 0 0)(0 6 0 0)(0 0 1 0)(17 28 0 1))"},
        {true, true, "((-0 2 0 0)(-6 0 0 0)(-0 0 1 0)(2147483619 17 0 1))"},
    };
    for (const auto& [apply, turn, matrix] : cases) {
        Writer writer(Form::Binary);
        writer.file.options().apply_transform = apply;
        writer.file.options().transform_units = turn;
        writer.file.options().transform = {{10, 20}, 4, 3, 90};
        EXPECT_OK(kFeet.serialize(writer.file));
        EXPECT_EQ(writer.takeText(), "(Units feet " + matrix + ")");
    }
}

TEST(Units, AreNotWrittenWithAValueThatWouldNotReadBack) {
    Writer writer(Form::Binary);
    EXPECT_EQ(WT_Units("m", WT_Matrix({NAN})).serialize(writer.file), WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
}

}  // namespace
