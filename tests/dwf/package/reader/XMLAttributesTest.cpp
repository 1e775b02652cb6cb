/*
 * Tests how attributes are matched by name and how their texts become numbers, colours and lists.
 */
#include "dwf/package/reader/XMLAttributes.h"

#include <gmock/gmock.h>

#include "support/xml.h"

namespace DWFModel {
namespace {

using DWFCore::DWFString;
using testing::ElementsAre;

TEST(XMLAttributes, TakesTheFirstOccurrenceOfANameWithoutOneKnownPrefix) {
    // The third case matches nothing: one name lacks the colon, one differs in case, one has a
    // prefix outside the common set and one has two prefixes.
    const struct {
        const char* element;
        const char* name;
    } cases[] = {
        {"<e dwf:name='A' name='B'/>", "A"},
        {"<e name='' eModel:name='B'/>", ""},
        {"<e dwfname='A' Name='B' Data:name='C' dwf:ePlot:name='D'/>", "unread"},
        {"<e other='A' eCommon:name='\u00E9\U0001F600'/>", "\u00E9\U0001F600"},
    };
    for (const auto& [element, expected] : cases) {
        DWFString name = u"unread";
        support::withAttributesOf(element, [&](const char** attributes) {
            readAttributes(attributes, kCommonPrefixes, {{"name", name}});
        });
        EXPECT_EQ(name.toUTF8(), expected) << element;
    }
}

TEST(XMLValues, ReadsTheIntegerThatBeginsAText) {
    // Reading stops at the first character that does not fit, and values out of range end at the
    // nearest limit.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {" \t+12abc", 12},
        {"-7.9", -7},
        {"+-1", 0},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseInteger(text), value) << text;
}

TEST(XMLValues, SplitsListsAtBlanksOnly) {
    // 300 wraps to 44, which is 0x2C; 128 is 0x80, and the absent third part is 0.
    EXPECT_EQ(parseColor("  300  128"), 0x2C8000u);

    std::array<double, 3> numbers{9, 9, 9};
    readValue(" 1,5  -2e1 ", numbers);
    // A comma counts as a decimal point, and the unfilled place becomes 0 instead of keeping its
    // 9.
    EXPECT_THAT(numbers, ElementsAre(1.5, -20, 0));
    readValue("1 2 3 4", numbers);
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));

    std::vector<DWFString> words;
    readValue(" a  b\tc a ", words);
    EXPECT_THAT(words, ElementsAre(u"a", u"b\tc", u"a"));
}

}  // namespace
}  // namespace DWFModel
