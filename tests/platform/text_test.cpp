/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, malformed input included, and the
 * mapping of single ANSI bytes to UTF-16 units.
 */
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
    // A high surrogate without its partner becomes three bytes, which strict UTF-8 forbids, and
    // comes back unchanged.
    EXPECT_EQ(toUtf8(u"\xD83Dx"), "\xED\xA0\xBDx");
    EXPECT_EQ(toUtf16("\xED\xA0\xBDx"), u"\xD83Dx");
}

TEST(Unicode, ReplacesEachByteOfAMalformedSequence) {
    EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // an overlong '/'
    EXPECT_EQ(toUtf16("\xE2\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(toUtf16("\xC3x"), u"\uFFFDx");
    // F4 90 80 80 would encode U+110000, one past the last code point, so each of its four bytes
    // is replaced.
    EXPECT_EQ(toUtf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(CodePage, DiffersFromLatin1Between0x80And0x9F) {
    const std::pair<std::uint8_t, char16_t> cases[] = {
        {0x7F, u'\x7F'},   {0x80, u'\u20AC'}, {0x81, u'\x81'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xFF, u'\u00FF'},
    };
    for (const auto& [byte, unit] : cases) EXPECT_EQ(fromAnsi(byte), unit) << int{byte};
}

}  // namespace
}  // namespace platform
