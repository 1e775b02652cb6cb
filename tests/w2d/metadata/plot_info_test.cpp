/*
 * Checks how the paper, the rotation and the transform to paper are written and read, with the
 * differences between versions. Values go through a Writer or Reader directly, except for the unit
 * conversion, which depends on a file option and is therefore checked in the rendition after the
 * whole stream has been processed.
 */
#include "w2d/metadata/plot_info.h"

#include <cmath>

#include "support/w2d_streams.h"

namespace {

using namespace support;

const std::string kLengths = " 10 20 1 2 9 18 ((2 0 0)(0 3 0)(5 6 1)))";
const WT_Paper kPaper{WT_Paper_Units::Millimeters, 10, 20, {1, 2}, {9, 18}};
const WT_Matrix2D kToPaper({2, 0, 0, 0, 3, 0, 5, 6, 1});

TEST(PlotInfo, WritesTheRotationOfTheTransformWhereTheVersionHasOne) {
    EXPECT_EQ(asText(written(WT_Plot_Info(), Form::Binary)),
              "(PlotInfo hide 0 in 8.5 11 0.25 0.25 8.25 10.75 ((1 0 0)(0 1 0)(0 0 1)))");

    // The rotation comes from the file's transform and not from the plot info. Versions 37 and 39
    // have no such field, while those on either side of them do.
    const std::pair<int, std::string> cases[] = {{36, "90 "}, {37, ""}, {39, ""}, {40, "90 "}};
    for (const auto& [version, rotation] : cases) {
        Writer writer(Form::Binary, version);
        writer.file.options().transform.rotation = 90;
        EXPECT_OK(WT_Plot_Info(kPaper, kToPaper, true).serialize(writer.file));
        EXPECT_EQ(writer.takeText(), "(PlotInfo show " + rotation + "mm" + kLengths);
    }
}

TEST(PlotInfo, ReadsTheRotationOfEachVersion) {
    // Up to version 40 the field is a word, and a number there gives 0. Later numbers go to the
    // nearest multiple of 90, with halves going up: 44 gives 0, 45 gives 90 and 135 gives 180. A
    // value of -90 gives 0, and the largest int must come out as 23860929 * 90 without overflow.
    const struct {
        int version;
        std::string field;
        int rotation;
    } cases[] = {{36, "flipped", 90}, {37, "", 0},
                 {39, "", 0},         {40, "Flipped", 90},
                 {40, "90", 0},       {41, "44", 0},
                 {600, "45", 90},     {600, "135", 180},
                 {600, "-90", 0},     {600, "2147483647", 2147483610}};
    for (const auto& row : cases) {
        expectReads<WT_Plot_Info>(
            "(PlotInfo Show " + row.field + " MM" + kLengths,
            [&](const WT_Plot_Info& info) {
                EXPECT_TRUE(info.show());
                EXPECT_EQ(info.rotation(), row.rotation);
                EXPECT_EQ(info.paper(), kPaper);
                EXPECT_EQ(info.to_paper(), kToPaper);
            },
            row.version);
    }
}

TEST(PlotInfo, ConvertsAMillimeterPaperOfACreatorKnownToMisstateIt) {
    const auto stored = [](const std::string& operand, bool convert) {
        Reader reader("(PlotInfo hide 0 " + operand);
        reader.file.options().convert_units = convert;
        EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
        return reader.rendition().plot_info();
    };
    EXPECT_EQ(stored("mm" + kLengths, false).paper(), kPaper);
    EXPECT_EQ(stored("in" + kLengths, true).paper_width(), 10);

    const WT_Plot_Info info = stored("mm" + kLengths, true);
    // The paper grows by 25.4 but the margins keep their width, so the upper corner is 254 - 1 and
    // 508 - 2.
    EXPECT_EQ(info.paper(), (WT_Paper{WT_Paper_Units::Millimeters, 254, 508, {1, 2}, {253, 506}}));
    // The scale grows with the clip box, whose height goes from 16 to 504. The result of 63 is
    // used for y as well, in place of the 3 that was read, and the translation stays as it was.
    EXPECT_DOUBLE_EQ(info.to_paper()(0, 0), 2.0 * 504 / 16);
    EXPECT_EQ(info.to_paper()(1, 1), info.to_paper()(0, 0));
    EXPECT_EQ(info.to_paper()(2, 0), 5);

    // A clip box of no height gives no ratio to scale by, so the matrix is kept.
    EXPECT_EQ(stored("mm 1 1 0 0 0 0 ((2 0 0)(0 2 0)(0 0 1)))", true).to_paper()(0, 0), 2);
}

TEST(PlotInfo, IsNotWrittenWithValuesThatWouldNotReadBack) {
    Writer writer(Form::Binary);
    for (const WT_Paper& paper :
         {WT_Paper{.units = WT_Paper_Units{2}}, WT_Paper{.width = INFINITY}}) {
        EXPECT_EQ(WT_Plot_Info(paper).serialize(writer.file), WT_Result::Not_Supported);
    }
    EXPECT_EQ(writer.takeText(), "");
}

}  // namespace
