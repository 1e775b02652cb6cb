/*
 * Checks streams that encode UTF-16 text as UTF-8 or escape it for XML and pass the result to a
 * target. RecordingStream keeps the text of each call, which shows how writes are divided up.
 */
#include "dwfcore/EncodingOutputStreams.h"

#include <gmock/gmock.h>

#include "support/engine_failure.h"
#include "support/streams.h"

namespace DWFCore {
namespace {

using support::failureOf;
using testing::ElementsAre;

std::size_t write(DWFOutputStream& stream, std::u16string_view text) {
    return stream.write(text.data(), text.size() * sizeof(char16_t));
}

TEST(EncodingOutputStreams, EncodeEachWriteAsUtf8) {
    support::RecordingStream target;
    DWFUTF8EncodingOutputStream stream(target);

    EXPECT_EQ(write(stream, u"\u00E9"), 2U);
    // The result counts encoded bytes, not the 8 bytes passed in: 3 + 3 + 4 = 10, the surrogate
    // pair becoming one sequence of four.
    EXPECT_EQ(write(stream, u"\u20AC\u20AC\U0001F600"), 10U);
    // Five bytes are two and a half characters, and the odd byte is dropped. The next text ends at
    // its zero character, so only "d" goes out.
    stream.write(u"abc", 5);
    stream.write(u"d\0e", 6);
    EXPECT_THAT(target.calls,
                ElementsAre("\xC3\xA9", "\xE2\x82\xAC\xE2\x82\xAC\xF0\x9F\x98\x80", "ab", "d"));
    EXPECT_EQ(stream.bytesWritten(), 15U);
    stream.attach(target);
    EXPECT_EQ(stream.bytesWritten(), 0U);
}

TEST(EncodingOutputStreams, EscapeForXml) {
    support::RecordingStream target;
    DWFXMLEncodingOutputStream narrow(target, false);
    // Here zero characters are skipped and do not end the text: "b" still arrives.
    narrow.write("a\0\0\0\0\0\0\0b", 9);
    narrow.write("a<b\n", 4);

    // Streams can be stacked: the outer one owns the inner one, and a flush passes through both to
    // the target.
    DWFXMLEncodingOutputStream wide(std::make_unique<DWFUTF8EncodingOutputStream>(target), true);
    write(wide, u"<\u00E9");
    wide.flush();
    EXPECT_THAT(target.calls, ElementsAre("ab", "a&lt;b&#x0A;", "&lt;&#x00E9;", "flush"));
    EXPECT_EQ(failureOf([&] { write(wide, u""); }),
              "DWFInvalidArgumentException: Invalid argument");
}

TEST(EncodingOutputStreams, NeedATarget) {
    DWFUTF8EncodingOutputStream stream;
    EXPECT_EQ(failureOf([&] { write(stream, u"a"); }),
              "DWFNullPointerException: No stream to write to");
    EXPECT_EQ(failureOf([&] { stream.flush(); }), "DWFNullPointerException: No stream to flush");
}

}  // namespace
}  // namespace DWFCore
