/*
 * Checks the text form of a four-point area, the versions that accept it, and the mapping of its
 * points on output.
 */
#include "w2d/metadata/inked_area.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

const WT_Inked_Area kArea({{{1, 2}, {3, 2}, {3, 4}, {1, 4}}});

TEST(InkedArea, HasFourPointsAndEndsWithVersion599) {
    expectForms(kArea, "\r\n(InkedArea 1,2 3,2 3,4 1,4)", "(InkedArea 1,2 3,2 3,4 1,4)", 599);
    EXPECT_EQ(written(WT_Inked_Area(), Form::Binary, 55), Bytes());
    EXPECT_EQ(resultOfReading("(InkedArea 1,2 3,2 3,4)", 55), WT_Result::Corrupt_Data);

    Writer writer(Form::Ascii, 600);
    EXPECT_EQ(kArea.serialize(writer.file), WT_Result::Not_Applicable);
}

TEST(InkedArea, IsMappedAlikeEachTimeItIsWritten) {
    Writer writer(Form::Binary, 55);
    writer.file.options().apply_transform = true;
    writer.file.options().transform.x_scale = 10;
    // The object is const and must keep its own coordinates. If the first write stored the mapped
    // ones, x would go from 1 to 10 and then to 100.
    for (int time = 0; time < 2; ++time) {
        EXPECT_OK(kArea.serialize(writer.file));
        EXPECT_EQ(writer.takeText(), "(InkedArea 10,2 30,2 30,4 10,4)");
    }
}

}  // namespace
