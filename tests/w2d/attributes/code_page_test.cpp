/*
 * Checks that a code page is written as the same words in both kinds of stream, and that text
 * after its number does no harm.
 */
#include "w2d/attributes/code_page.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(CodePage, HasOneFormInBothKindsOfStream) {
    expectForms(WT_Code_Page(932), "\r\n(CodePage 932)", "(CodePage 932)");
    EXPECT_EQ(resultOfReading("(CodePage ansi)"), WT_Result::Corrupt_Data);
}

TEST(CodePage, ReachesTheRenditionWhateverFollowsTheNumber) {
    // The quoted parenthesis must not count as a closing one.
    Reader reader("(CodePage 1251 (Later 'additions)'))");
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(reader.rendition().code_page().code_page(), 1251);
}

}  // namespace
