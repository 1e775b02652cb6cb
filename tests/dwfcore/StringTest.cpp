#include "dwfcore/String.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "support/engine_failure.h"

namespace DWFCore {
namespace {

using namespace std::literals;
using support::failureOf;

bool isInline(const DWFString& text) {
    const void* const characters = text.c_str();
    return std::less_equal<const void*>()(&text, characters) &&
           std::less<const void*>()(characters, &text + 1);
}

TEST(String, KeepsItsTextThroughGrowthCopiesAndMoves) {
    DWFString text;
    DWFString assigned;
    std::u16string model;
    for (char16_t unit = u'!'; unit < u'~'; ++unit) {
        text.append({&unit, 1});
        model += unit;
        EXPECT_EQ(isInline(text), model.size() <= 15);

        assigned = text;
        assigned = std::as_const(assigned);
        DWFString copy = assigned;
        const DWFString moved = std::move(copy);
        EXPECT_EQ(moved.c_str(), model);
        EXPECT_EQ(DWFString(moved).substring(0), model);

        DWFString doubled = text;
        EXPECT_EQ(doubled.append(doubled).c_str(), model + model);
    }
    const DWFString shorter = u"abc";
    EXPECT_EQ((assigned = shorter).c_str(), u"abc"s);
}

TEST(String, EmptyIsTheNullText) {
    constexpr const char16_t* kNull = nullptr;
    DWFString text = u"longer than the inline buffer";
    text.assign(nullptr, 4);

    EXPECT_EQ(static_cast<const char16_t*>(text), kNull);
    EXPECT_TRUE(text == kNull && text == DWFString(kNull) && text == u""sv);
    EXPECT_TRUE(text != u"");
    EXPECT_TRUE(text < u"\x01");
    EXPECT_FALSE(text < text);
    EXPECT_EQ(text.getUTF8(nullptr, 0), 0U);
}

TEST(String, SubstringStopsAtTheEnd) {
    const DWFString text = "abcdef";
    EXPECT_EQ(text.substring(2, 100), u"cdef");
    EXPECT_EQ(text.substring(1, 2), u"bc");
    EXPECT_TRUE(text.substring(5, 0).empty());
    EXPECT_EQ(failureOf([&] { text.substring(6, 1); }),
              "DWFInvalidArgumentException: Invalid starting position");
}

TEST(String, FindsFromEitherEnd) {
    const struct {
        const char16_t* text;
        const char16_t* wanted;
        int offset;
        bool reverse;
        int position;
    } cases[] = {
        {u"abcab", u"ab", 0, false, 0}, {u"abcab", u"ab", 1, false, 3},
        {u"abcab", u"ab", 0, true, 3},  {u"abcab", u"ab", 1, true, 3},
        {u"abcab", u"ab", 2, true, 0},  {u"abca", u"ab", 0, true, 0},
        {u"aaab", u"ac", 0, true, -1},  {u"ab", u"a", 2, true, -1},
        {u"ab", u"", 0, false, -1},     {nullptr, u"a", 0, false, -1},
    };
    for (const auto& [text, wanted, offset, reverse, position] : cases) {
        EXPECT_EQ(DWFString::Find(text, wanted, offset, reverse), position);
        EXPECT_EQ(DWFString(text).find(wanted, offset, reverse), position);
    }
    EXPECT_EQ(DWFString::Find(u"a/b/", u'/', 1, true), 1);
    EXPECT_EQ(failureOf([] { DWFString::Find(u"a", u'a', -1); }),
              "DWFInvalidArgumentException: iOffset must be greater than or equal to zero.");
}

TEST(String, FixedASCIISurvivesCopyingAndRefusesWideUse) {
    const DWFString bytes = DWFString::FromFixedASCII("a\xE9z");
    DWFString copy = u"wide";
    copy = bytes;
    EXPECT_TRUE(copy == DWFString(bytes));
    EXPECT_FALSE(copy == DWFString(u"aéz") || copy == u"aéz" || copy < u"z");
    EXPECT_EQ(copy.toUTF8(), "a\xE9z");

    char cut[2];
    EXPECT_EQ(std::string(cut, copy.getUTF8(cut, sizeof cut)), "a\xE9");

    const std::function<void()> wideUses[] = {
        [&] { copy.c_str(); },
        [&] { copy.append(u"x"); },
        [&] { copy.substring(0); },
        [&] { DWFString(u"x").append(bytes); },
    };
    for (const auto& use : wideUses) {
        EXPECT_EQ(failureOf(use),
                  "DWFNotImplementedException: This method is not available for fixed ASCII "
                  "strings.");
    }
    EXPECT_FALSE(copy.assign(u"wide again").isFixedASCII());
}

TEST(StringCodecs, UTF8IsProperInBothDirections) {
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const DWFString text = u"a\u00E9\u20AC\U0001F600";
    EXPECT_EQ(DWFString::FromUTF8(utf8), text);
    EXPECT_EQ(text.toUTF8(), utf8);

    std::unique_ptr<char[]> array;
    EXPECT_EQ(text.getUTF8(&array), utf8.size());
    EXPECT_EQ(array.get(), utf8);

    EXPECT_EQ(DWFString("\xED\xA0\xBD\xED\xB8\x80"), u"\U0001F600");
    EXPECT_EQ(DWFString().assign("a\xC3\xA9", 2), u"a\uFFFD");
}

/// Measures, checks that `spare` more characters are needed and no fewer, and then encodes.
template <class Char, class Codec>
std::basic_string<Char> run(const Codec& codec, std::size_t spare, const std::string& overflow) {
    const std::size_t bytes = codec(nullptr, 0);
    std::vector<Char> exact(bytes / sizeof(Char) + spare);
    const std::size_t room = exact.size() * sizeof(Char);

    EXPECT_EQ(failureOf([&] { codec(exact.data(), room - 1); }),
              "DWFOverflowException: " + overflow);
    EXPECT_EQ(codec(exact.data(), room), bytes);
    return {exact.data(), bytes / sizeof(Char)};
}

TEST(StringCodecs, UTF8NeedsRoomForItsTerminator) {
    const auto decode = std::bind_front(DWFString::DecodeUTF8, "a\xF0\x9F\x98\x80", 5U);
    EXPECT_EQ(run<char16_t>(decode, 1, "Buffer too small."), u"a\U0001F600");

    const auto encode = std::bind_front(DWFString::EncodeUTF8, u"\u20AC\0x", 6U);
    EXPECT_EQ(run<char>(encode, 1, "Buffer too small"), "\xE2\x82\xAC");

    EXPECT_EQ(failureOf([] { DWFString(u"a").getUTF8(nullptr, 4); }),
              "DWFInvalidArgumentException: No output buffer provided");
}

TEST(StringCodecs, Base64HasTwoAlphabets) {
    const std::array<std::string, 3> cases[] = {
        {"abc", "YWJj", "YWJj"}, {"ab", "YWI=", "YWI"}, {"\xFB\xEF\xBE\xFF", "++++/w==", "++++_w"}};
    for (const auto& forms : cases) {
        for (const bool standard : {true, false}) {
            const auto encode = [&](char* output, std::size_t size) {
                return DWFString::EncodeBase64(forms[0].data(), forms[0].size(), output, size,
                                               standard);
            };
            EXPECT_EQ(run<char>(encode, 0, "Buffer too small"), forms[standard ? 1 : 2]);
        }
    }
}

template <class Char, class... Flag>
std::basic_string<Char> escaped(std::basic_string_view<Char> text, Flag... nonASCII) {
    const auto encode = [&](Char* output, std::size_t size) {
        return DWFString::EncodeXML(text.data(), text.size() * sizeof(Char), output, size,
                                    nonASCII...);
    };
    return run<Char>(encode, 0, "XML buffer provided is too small");
}

TEST(StringCodecs, EscapesXML) {
    EXPECT_EQ(escaped("a<>&\"'\n\0\x7F\xE9"sv), "a&lt;&gt;&amp;&quot;&apos;&#x0A;\x7F&#xE9;");
    EXPECT_EQ(escaped(u"a<\n\r\té"sv, false), u"a&lt;&#xa;&#xd;\té");
    EXPECT_EQ(escaped(u"a<\né\U0001F600\xDE00\0z"sv, true),
              u"a&lt;&#x000A;&#x00E9;&#x0001F600;&#xDE00;");

    EXPECT_EQ(failureOf([] { escaped(u"\xD83Dz"sv, true); }),
              "DWFInvalidArgumentException: Not a valid Unicode string");
    EXPECT_EQ(failureOf([] { escaped(""sv); }), "DWFInvalidArgumentException: Invalid argument");
}

TEST(StringNumbers, ParsesLenientlyAndExactly) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::string zeros(1000, '0');
    const std::pair<std::string, double> cases[] = {
        {"1.5e+005", 150000},
        {"-2,25", -2.25},
        {"3.5e2", 350},
        {"+1.5", 1.5},
        {" 1.5", 1.5},
        {".5E-1x", 0.05},
        {"1.2.3", 1.2},
        {"7e", 7},
        {"", 0},
        {"word", 0},
        {"1e99999999999999999999", kInfinity},
        {"-2e308", -kInfinity},
        {"-inf", -kInfinity},
        {"1e-400", 0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"0." + zeros + "1e1001", 1},
        {"1" + zeros + "e-1000", 1},
        {"9007199254740993." + zeros, 9007199254740992},
        {"9007199254740993." + zeros + "1", 9007199254740994},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(DWFString::ParseDouble(text), value) << text;
}

TEST(StringNumbers, FormatsAsTheCLibraryDoesAndReadsItBack) {
    const auto printed = [](const char* format, double value) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    std::vector<double> values = {0, -0.0, 6, 6.01, 0.1, 9.96, 12, 120, 0.0001, 0.00001, 1e17};
    std::mt19937_64 random(8);
    while (values.size() < 5000) {
        const auto value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    for (const double value : values) {
        const std::string text = DWFString::FormatDouble(value).toUTF8();
        ASSERT_EQ(text, printed("%.17g", value));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(DWFString::ParseDouble(text)),
                  std::bit_cast<std::uint64_t>(value));
        ASSERT_EQ(DWFString::FormatDouble(value, 2, true).toUTF8(), printed("%#2.2g", value));
    }
}

TEST(StringNumbers, NormalizesWhatStandsBetweenDigits) {
    char16_t text[] = u"1,5 2,25 1e-005 1-2 1,2,3 4,";
    EXPECT_EQ(DWFString::NormalizeDecimalPoint(text), u"1.5 2.25 1e-005 1.2 1.2,3 4,"s);
}

}  // namespace
}  // namespace DWFCore
