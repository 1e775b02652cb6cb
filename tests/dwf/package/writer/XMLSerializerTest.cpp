/*
 * Checks the exact text that DWFXMLSerializer produces and the calls it refuses, then the prefix
 * rules of DWFXMLSerializable and DWFXMLNamespace. Several tests pass support::writtenXML a lambda
 * that drives a serializer, and compare the returned string character by character. The calls must
 * nest: attributes belong right after startElement, before a child starts, and endElement closes
 * the innermost open element. Refusals are compared as the class name and message that failureOf
 * returns.
 */
#include "dwf/package/writer/XMLSerializer.h"

#include <gtest/gtest.h>

#include "dwf/package/Property.h"
#include "dwf/package/Units.h"
#include "dwf/package/writer/XMLNamespace.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/UUID.h"
#include "support/bytes.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace DWFCore;
using support::failureOf;

/// The value text that `addAttribute` writes.
template <class Value>
std::string written(const Value& value) {
    // The element reads e, a space, v, an equals sign and the quoted value in the short form, so 6
    // characters precede the value and 3 follow it; hence the 9 below. For 0.5 the element has 12
    // characters and substr(6, 3) yields 0.5.
    const std::string element = support::writtenXML([&](DWFXMLSerializer& serializer) {
        serializer.startElement(u"e");
        serializer.addAttribute(u"v", value);
        serializer.endElement();
    });
    return element.substr(6, element.size() - 9);
}

TEST(XMLSerializer, WritesAnElementWithoutChildrenInTheShortForm) {
    const std::string document = support::writtenXML([](DWFXMLSerializer& serializer) {
        serializer.startElement(u"A", u"dwf:");
        serializer.addAttribute(u"dwf", u"<\u00E9>", u"xmlns:");
        serializer.addAttribute(u"empty", u"");
        serializer.startElement(u"A", u"dwf:");
        serializer.endElement();
        serializer.startElement(u"B");
        serializer.endElement();
        serializer.endElement();
    });
    EXPECT_EQ(document, R"(<dwf:A xmlns:dwf="&lt;&#x00E9;&gt;"><dwf:A/><B/></dwf:A>)");
    EXPECT_TRUE(support::isWellFormed(document));
    // Cutting off the last character proves that the checker can also say no; without this, the
    // line above could pass for any text.
    EXPECT_FALSE(support::isWellFormed(document.substr(0, document.size() - 1)));
}

TEST(XMLSerializer, EscapesAllButPlainASCII) {
    EXPECT_EQ(written(u"a<b & \"c\"'"), "a&lt;b &amp; &quot;c&quot;&apos;");
    // A line feed gets four hex digits, while a character beyond U+FFFF gets eight. The surrogate
    // pair has to be joined first, or two references to halves would come out.
    EXPECT_EQ(written(u"\n\U0001F600"), "&#x000A;&#x0001F600;");
    // A null character ends the text even inside a longer string, so the b is lost. A view, in
    // contrast, is read by its length and needs no terminator: two of the three characters below.
    EXPECT_EQ(written(std::u16string(u"a\0b", 3)), "a");
    EXPECT_EQ(written(std::u16string_view(u"abc", 2)), "ab");
    EXPECT_EQ(failureOf([] {
                  written(std::u16string{0xD83D, u'A'});
              }),
              "DWFInvalidArgumentException: Not a valid Unicode string");
}

TEST(XMLSerializer, WritesWhatItsReaderTakesBackOrNothing) {
    if (!support::hasXmllint()) GTEST_SKIP() << "xmllint, which judges the documents, is missing";

    // These values sit at the edges of what XML allows: the whitespace controls, both sides of the
    // surrogate range, the last character before U+FFFE, and the first and last supplementary
    // ones. Tab and line feed survive only as character references, since a parser turns literal
    // ones in an attribute into spaces.
    for (const std::u16string value :
         {u"\t\n\r ~", u"\u00E9\uD7FF\uE000\uFFFD", u"\U00010000\U0001FFFE\U0010FFFF"}) {
        const std::string document = support::writtenXML([&](DWFXMLSerializer& serializer) {
            serializer.startElement(u"Property");
            serializer.addAttribute(u"value", value);
            serializer.endElement();
        });
        EXPECT_TRUE(support::isWellFormed(document)) << document;
        DWFProperty property;
        EXPECT_EQ(support::readElement(property, document).value(), DWFString(value)) << document;
    }

    const std::string invalid = "DWFInvalidArgumentException: Not a valid Unicode string";
    const std::string outside = "DWFInvalidArgumentException: Not a character that XML can hold";
    // Two kinds of refusal are told apart. Controls and U+FFFE or U+FFFF are valid Unicode but not
    // XML characters, whereas a surrogate without its partner is not valid Unicode at all, whether
    // it ends the text or precedes a plain letter.
    const struct {
        std::u16string text;
        std::string failure;
    } refused[] = {
        {{0x0001}, outside},       {{0x000B}, outside},
        {{u'a', 0x001F}, outside}, {{0xFFFE}, outside},
        {{0xFFFF}, outside},       {{0xDC00}, invalid},
        {{0xD800}, invalid},       {{u'a', 0xDBFF, u'b'}, invalid},
    };
    for (const auto& entry : refused) {
        const std::u16string& text = entry.text;
        const std::string& failure = entry.failure;
        const std::string document = support::writtenXML([&](DWFXMLSerializer& serializer) {
            serializer.startElement(u"e");
            // The same text is tried as value, name and prefix of an attribute, and as name and
            // prefix of an element. A refused call must write nothing and open nothing, otherwise
            // endElement would close the wrong element and the result would differ from the bare
            // e.
            EXPECT_EQ(failureOf([&] { serializer.addAttribute(u"v", text); }), failure);
            EXPECT_EQ(failureOf([&] { serializer.addAttribute(text, u"v"); }), failure);
            EXPECT_EQ(failureOf([&] { serializer.addAttribute(u"v", u"v", text); }), failure);
            EXPECT_EQ(failureOf([&] { serializer.startElement(text); }), failure);
            EXPECT_EQ(failureOf([&] { serializer.startElement(u"v", text); }), failure);
            serializer.endElement();
        });
        EXPECT_EQ(document, "<e/>");
    }
}

TEST(XMLSerializer, WritesNumbersWithSeventeenDigits) {
    EXPECT_EQ(written(0.5), "0.5");
    // The float is widened to double first, so its rounding error shows within the seventeen
    // significant digits. For 0.5 no trailing zeros are added.
    EXPECT_EQ(written(0.1f), "0.10000000149011612");
    EXPECT_EQ(written(std::vector{1, -2, 3}), "1 -2 3");
    // 10,000 values of 4 characters make 40,000, and the 9,999 spaces between them bring the total
    // to 49,999.
    EXPECT_EQ(written(std::vector(10'000, 0.25)).size(), 49'999u);
    EXPECT_EQ(failureOf([] { written(std::vector<double>()); }),
              "DWFInvalidArgumentException: No values provided for attribute");
}

TEST(XMLSerializer, FlushesWhenItLeavesATargetAndRefusesCallsOutOfOrder) {
    // The buffers are declared outside the block below, so they outlive the serializer and are
    // read after its destruction.
    DWFBufferOutputStream first(16), second(16);
    DWFUUID ids;
    {
        DWFXMLSerializer serializer(ids);
        serializer.detach();
        EXPECT_EQ(failureOf([&] { serializer.addAttribute(u"v", u""); }),
                  "DWFUnexpectedException: No output stream attached");

        serializer.attach(first);
        EXPECT_THROW(serializer.endElement(), DWFIllegalStateException);
        serializer.startElement(u"a");
        serializer.startElement(u"b");
        serializer.endElement();
        // Starting b completed the start tag of a, so a can take no more attributes although it is
        // still open.
        EXPECT_THROW(serializer.addAttribute(u"late", 1), DWFIllegalStateException);

        // Changing the target keeps the stack of open elements: a began in the first buffer and
        // its end tag lands in the second.
        serializer.attach(second);
        serializer.endElement();
    }
    EXPECT_EQ(support::asText(first.buffer()), "<a><b/>");
    EXPECT_EQ(support::asText(second.buffer()), "</a>");
}

TEST(XMLSerializable, TakesItsPrefixFromTheFlagsBeforeItsDefault) {
    DWFUnits units;
    EXPECT_EQ(units.namespaceXML(XMLFlag::Global), u"dwf:");
    units.setDefaultNamespace(u"own:");
    EXPECT_EQ(units.namespaceXML(0), u"own:");
    // With several flags set, one prefix wins: EPlot goes before EModel, and EModel before Data.
    // The default serves when no flag picks a prefix.
    EXPECT_EQ(units.namespaceXML(XMLFlag::EPlot | XMLFlag::EModel), u"ePlot:");
    EXPECT_EQ(units.namespaceXML(XMLFlag::EModel | XMLFlag::Data), u"eModel:");
    EXPECT_THROW(units.addNamespace(u"a", u"b"), DWFNotImplementedException);
}

TEST(XMLNamespace, RefusesEmptyPartsAndTheFormatsOwnPrefixes) {
    const std::string incomplete =
        "DWFInvalidArgumentException: The full namespace definition must be provided.";
    EXPECT_EQ(failureOf([] { DWFXMLNamespace(u"abc", u""); }), incomplete);
    EXPECT_EQ(failureOf([] { DWFXMLNamespace(u"", u"uri"); }), incomplete);
    // The known prefixes are compared with their colon, so the same word without it is accepted
    // below.
    EXPECT_EQ(failureOf([] { DWFXMLNamespace(u"eCommon:", u"uri"); }),
              "DWFInvalidArgumentException: Cannot provide a known DWF namespace to this method.");
    EXPECT_EQ(DWFXMLNamespace(u"eCommon", u"uri").prefix(), u"eCommon");
}

}  // namespace
}  // namespace DWFModel
