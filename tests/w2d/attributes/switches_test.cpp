/*
 * Checks the written and read forms of three on/off attributes, and that fill and delineate cannot
 * both be on. A test either compares one value with its text and binary forms, or sends several
 * values through a single Writer or Reader and looks at the rendition they leave behind. The order
 * of the values matters there, because switching one of the pair on also switches the other off in
 * that rendition.
 */
#include "w2d/attributes/switches.h"

#include "support/w2d_streams.h"
#include "w2d/attributes/delineate.h"

namespace {

using namespace support;

TEST(Switches, AreOneByteEach) {
    expectForms(WT_Visibility(true), "\r\nV", "V");
    expectForms(WT_Visibility(false), "\r\nv", "v");
    expectForms(WT_Fill(true), "\r\nF", "F");
    expectForms(WT_Fill(false), "\r\nf", "f");
}

// The last f finds the fill already off, yet it must still be acted on, because it is what ends
// the delineation.
TEST(Switches, FillAndDelineateEndEachOther) {
    Reader reader("F(Delineate)f");
    ASSERT_OK(reader.process());
    EXPECT_TRUE(reader.rendition().fill().fill());
    ASSERT_OK(reader.process());
    EXPECT_FALSE(reader.rendition().fill().fill());
    EXPECT_TRUE(reader.rendition().delineate().delineate());
    ASSERT_OK(reader.process());
    EXPECT_FALSE(reader.rendition().delineate().delineate());
}

TEST(Switches, FillAndDelineateEndEachOtherForTheWriterToo) {
    Writer writer(Form::Ascii);
    EXPECT_OK(WT_Fill(true).sync(writer.file));
    EXPECT_OK(WT_Delineate(true).sync(writer.file));
    // The fill was on before, but the delineation turned it off in the current rendition, so this
    // counts as a change and a second F goes out.
    EXPECT_OK(WT_Fill(true).sync(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\nF\r\n(Delineate)\r\nF");
    EXPECT_FALSE(writer.file.current_attribute_state().delineate().delineate());
}

TEST(Delineate, HasNoOperandAtAll) {
    // The size 3 counts the two opcode bytes and the closing '}', but neither the '{' nor the size
    // field itself.
    expectForms(WT_Delineate(true), "\r\n(Delineate)", bytes({'{', le32(3), le16(0x017C), '}'}));
    EXPECT_EQ(resultOfReading("(Delineate )"), WT_Result::Corrupt_Data);
    // A byte that the size holds is passed over; the '}' must still end the size.
    EXPECT_EQ(resultOfReading(bytes({'{', le32(4), le16(0x017C), 1, '}'})),
              WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(resultOfReading(bytes({'{', le32(4), le16(0x017C), '}', 1})),
              WT_Result::Corrupt_Data);
}

TEST(Delineate, IsWrittenOnlyWhenOnAndAfter0600) {
    Writer old(Form::Ascii, 600);
    EXPECT_EQ(WT_Delineate(true).serialize(old.file), WT_Result::Not_Applicable);
    // Unlike serialize, sync reports success here, and the current rendition stays off to match a
    // stream that holds nothing.
    EXPECT_OK(WT_Delineate(true).sync(old.file));
    EXPECT_EQ(old.takeText(), "");
    EXPECT_FALSE(old.file.current_attribute_state().delineate().delineate());

    Writer writer(Form::Ascii);
    EXPECT_OK(WT_Delineate(false).serialize(writer.file));
    EXPECT_OK(WT_Delineate(false).sync(writer.file));
    EXPECT_EQ(writer.takeText(), "");
}

TEST(Delineate, IsEndedByTheFillInForce) {
    Writer writer(Form::Ascii);
    // Off has no opcode of its own: sync writes the current fill instead, here f, and the reader
    // below takes that as the end.
    for (const bool on : {true, false, true}) EXPECT_OK(WT_Delineate(on).sync(writer.file));
    const std::string text = writer.takeText();
    EXPECT_EQ(text, "\r\n(Delineate)\r\nf\r\n(Delineate)");
    EXPECT_TRUE(writer.file.current_attribute_state().delineate().delineate());

    Reader reader(text);
    for (const bool on : {true, false, true}) {
        ASSERT_OK(reader.process());
        EXPECT_EQ(reader.rendition().delineate().delineate(), on);
    }
}

}  // namespace
