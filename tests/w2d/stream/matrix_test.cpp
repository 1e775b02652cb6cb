#include "w2d/stream/matrix.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

constexpr double kOffset = 2'147'483'647;

template <class Matrix>
WT_Result readMatrix(const char* text, Matrix& matrix, Pace pace = Pace::Whole) {
    Reader reader(text, WT_Version::kDefault, pace);
    WT_TRY(reader.retry([&] { return matrix.materialize(reader.file); }));
    EXPECT_EQ(reader.process(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(reader.file.paren_depth(), 0);
    return WT_Result::Ok;
}

TEST(Matrix, IsWrittenOnOneLineOrARowALine) {
    Writer binary(Form::Binary);
    EXPECT_OK(WT_Matrix().serialize(binary.file));
    EXPECT_EQ(binary.takeText(), "((1 0 0 0)(0 1 0 0)(0 0 1 0)(0 0 0 1))");
    EXPECT_OK(WT_Matrix().serialize(binary.file, WT_Number_Format::Padded));
    EXPECT_TRUE(binary.takeText().starts_with("((00000000001 00000000000 "));

    Writer ascii(Form::Ascii);
    EXPECT_OK(WT_Matrix2D({0.5, 0, 0, 0, 2, 0, -3, 4, 1}).serialize(ascii.file));
    EXPECT_EQ(ascii.takeText(), "\r\n\t\t((0.5 0 0)\r\n\t\t(0 2 0)\r\n\t\t(-3 4 1))");
}

TEST(Matrix, IsReadUpToItsOwnClosingParenthesis) {
    for (const Pace pace : kPaces) {
        WT_Matrix matrix;
        EXPECT_OK(
            readMatrix(" ( (1 2 3 4 99 ) (5 6 7 8)(9 10 11 12)(13 14 15 16) (x))", matrix, pace));
        EXPECT_EQ(matrix, WT_Matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

        WT_Matrix2D flat;
        EXPECT_OK(readMatrix(" ((1 2 3) (4 5 6)(7 8 9) more)", flat, pace));
        EXPECT_EQ(flat, WT_Matrix2D({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    for (const char* text : {"( (1 2 3)(4 5 6)(7 8 9))", "((1 2 3 )(4 5 6)(7 8 9))", "1 2 3"}) {
        WT_Matrix2D flat;
        EXPECT_EQ(readMatrix(text, flat), WT_Result::Corrupt_Data) << text;
    }
}

TEST(Transform, TurnsPointsAndMatricesAlike) {
    const struct {
        int degrees;
        double x, y;
    } cases[] = {{0, 120, 260},
                 {90, kOffset - 260, 120},
                 {180, kOffset - 120, kOffset - 260},
                 {270, 260, kOffset - 120}};
    for (const auto& [degrees, x, y] : cases) {
        const WT_Transform transform{{100, 200}, 2, 3, degrees};
        EXPECT_EQ(transform.map({10, 20}), (WT_Point32{to_coordinate(x), to_coordinate(y)}))
            << degrees;

        WT_Matrix matrix;
        matrix.translate_and_scale(transform);
        matrix.rotate(matrix, degrees);
        EXPECT_EQ(10 * matrix(0, 0) + 20 * matrix(1, 0) + matrix(3, 0), x) << degrees;
        EXPECT_EQ(10 * matrix(0, 1) + 20 * matrix(1, 1) + matrix(3, 1), y) << degrees;
    }

    WT_Matrix matrix;
    EXPECT_THROW(matrix.rotate(matrix, 45), WT_Result::Enum);
    EXPECT_THROW((WT_Transform{{}, 1, 1, 45}.map({})), WT_Result::Enum);
    EXPECT_EQ((WT_Transform{{}, 1e300, -1e300, 0}.map({1, 1})), (WT_Point32{INT32_MAX, INT32_MIN}));
}

}  // namespace
