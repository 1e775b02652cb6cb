#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/unicode.h"

namespace platform {
namespace {

TEST(Unicode, ConvertsSequencesOfEveryLength) {
    EXPECT_EQ(toUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(toUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00E9\u20AC\U0001F600");
}

TEST(Unicode, KeepsHalfAPair) {
    EXPECT_EQ(toUtf8(u"\xD83Dx"), "\xED\xA0\xBDx");
    EXPECT_EQ(toUtf16("\xED\xA0\xBDx"), u"\xD83Dx");
}

TEST(Unicode, ReplacesEachByteOfAMalformedSequence) {
    EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // an overlong '/'
    EXPECT_EQ(toUtf16("\xE2\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(toUtf16("\xC3x"), u"\uFFFDx");
    EXPECT_EQ(toUtf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(CodePage, DiffersFromLatin1Between0x80And0x9F) {
    EXPECT_EQ(fromAnsi("\x7F\x80\x81\x9F\xA0\xFF"), u"\x7F\u20AC\x81\u0178\u00A0\u00FF");
}

}  // namespace
}  // namespace platform
