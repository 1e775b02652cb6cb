/*
 * Checks both forms of a text background, a kind with a signed number, and what a reader makes of
 * an unknown kind.
 */
#include "w2d/text/text_background.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;
using Kind = WT_Text_Background::Kind;

TEST(TextBackground, HasTwoForms) {
    expectForms(WT_Text_Background(Kind::Solid, 12), "\r\n(TextBackground Solid 12)",
                bytes({'{', le32(8), le16(0x0177), 2, le32(12), '}'}));
    expectForms(WT_Text_Background(Kind::Ghosted, -1), "\r\n(TextBackground Ghosted -1)",
                bytes({'{', le32(8), le16(0x0177), 1, le32(-1), '}'}));
}

TEST(TextBackground, TakesAKindItDoesNotKnowForNone) {
    // The solid background comes first to show that the unknown kind really sets None instead of
    // leaving Solid in place; its number 5 is kept.
    Reader reader("(TextBackground Solid 1)(TextBackground Striped 5)");
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_TRUE(reader.rendition().text_background() == WT_Text_Background(Kind::None, 5));
}

}  // namespace
