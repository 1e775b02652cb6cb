/*
 * Checks two pairs of macro attribute classes that share their written forms but divide the
 * versions between them, the legacy pair up to 600 and the other from 601.
 */
#include "w2d/attributes/macro_attributes.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(MacroAttributes, HaveTheSameFormsOnBothSidesOf0601) {
    expectForms(WT_Macro_Size(100), "\r\nS 100", bytes({'s', le32(100)}), 601);
    expectForms(WT_Legacy_Macro_Size(-100), "\r\nS -100", bytes({'s', le32(-100)}), 600);
    expectForms(WT_Macro_Index(3), "\r\n   G 3", "G 3", 601);
    expectForms(WT_Legacy_Macro_Index(3), "\r\n   G 3", "G 3", 600);
}

TEST(MacroAttributes, StayOutOfTheOtherClassesVersions) {
    Writer old(Form::Ascii, 600);
    EXPECT_EQ(WT_Macro_Size(1).serialize(old.file), WT_Result::Not_Applicable);
    EXPECT_EQ(WT_Macro_Index(1).serialize(old.file), WT_Result::Not_Applicable);
    EXPECT_OK(WT_Legacy_Macro_Size(2).sync(old.file));
    EXPECT_EQ(old.takeText(), "\r\nS 2");

    Writer writer(Form::Ascii, 601);
    EXPECT_EQ(WT_Legacy_Macro_Index(1).serialize(writer.file), WT_Result::Not_Applicable);
    EXPECT_EQ(WT_Legacy_Macro_Size(1).sync(writer.file), WT_Result::Not_Applicable);
    // At 601 the legacy size is refused by sync, yet a direct serialize still writes it, unlike
    // the legacy index above.
    EXPECT_OK(WT_Legacy_Macro_Size(2).serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\nS 2");
}

}  // namespace
