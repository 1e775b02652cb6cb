/*
 * Feeds XML texts to parseDocument and compares what the callback hears, flattened into one
 * string, with an expected string. outcomeOf ties the pieces together: Trickle hands out the
 * document in chosen portions, Recorder writes down the events, and the message of a failure goes
 * behind the events that came before it. Later tests bring callbacks and streams of their own to
 * measure time and reading ahead, or to filter. Depth comes from the callback base class and is 0
 * at the root.
 */
#include "dwf/package/reader/XMLParser.h"

#include <algorithm>
#include <stdexcept>

#include <expat.h>
#include <gtest/gtest.h>

#include "dwf/package/reader/XMLInput.h"
#include "support/engine_failure.h"
#include "support/timing.h"
#include "support/xml.h"

// Null where the Expat loaded lacks it.
extern "C" [[gnu::weak]] XML_Bool XML_SetReparseDeferralEnabled(XML_Parser, XML_Bool);

namespace DWFModel {
namespace {

using namespace DWFCore;
using namespace std::string_literals;
using support::failureOf;

/// Writes down what it is told, as "0a v=1{text}".
struct Recorder : DWFXMLCallback {
    void notifyStartElement(const char* name, const char** attributes) override {
        // The s suffix makes this compare contents rather than addresses. Throwing before anything
        // is recorded leaves no trace of the element in the events.
        if (name == "throw"s) throw std::range_error("from the callback");
        events += std::to_string(depth()) + name;
        for (; *attributes; attributes += 2) events += " "s + attributes[0] + "=" + attributes[1];
        events += '{';
    }
    void notifyEndElement(const char*) override { events += '}'; }
    void notifyCharacterData(const char* text, int length) override {
        events.append(text, static_cast<std::size_t>(length));
    }

    std::string events;
};

/// Gives at most `step` bytes a read, and always claims to have more.
struct Trickle : DWFBufferInputStream {
    Trickle(std::string_view text, std::size_t most)
        : DWFBufferInputStream(text.data(), text.size()), step(most) {}

    std::size_t available() const override { return 1; }
    std::size_t read(void* buffer, std::size_t bytes) override {
        const std::size_t count = DWFBufferInputStream::read(buffer, std::min(bytes, step));
        taken += count;
        return count;
    }

    std::size_t step;
    std::size_t taken = 0;
};

/// The events of `document` and then its failure, if any.
std::string outcomeOf(std::string_view document, std::size_t step = 1 << 20) {
    Trickle stream(document, step);
    Recorder recorder;
    const std::string failure = failureOf([&] { parseDocument(stream, recorder); });
    return recorder.events + failure;
}

std::string utf16(std::string_view ascii, bool bigEndian) {
    std::string wide = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // The braces build a two-character string, zero byte included; with parentheses, (0, c) would
    // mean no copies of c. An 'a' becomes 00 61 or 61 00, which is right for ASCII alone.
    for (const char c : ascii) wide += bigEndian ? std::string{0, c} : std::string{c, 0};
    return wide;
}

TEST(XMLParser, ReadsTheSameInEveryEncodingWhereverTheBlocksEnd) {
    const std::string badNumber = "DWFIOException: reference to invalid character number [line: 1]";
    // A document that is empty or cut short ends without a failure, and a zero byte is accepted
    // after the root but not inside it. References to surrogates, such as 55296 (D800) and 57343
    // (DFFF), turn into one question mark apiece, while the neighbours D7FF and E000 pass through.
    // Inside CDATA or after an escaped ampersand the same characters are plain text, and a CDATA
    // opening within a comment or processing instruction must not hide the reference that follows.
    const struct {
        std::string document, outcome;
    } cases[] = {
        {"", ""},
        {"<d:a v='1'>x<b><c/></b></d:a>", "0d:a v=1{x1b{2c{}}}"},
        {"<a><b/><c v='cut", "0a{1b{}"},
        {"<a>\n<b></a>", "0a{\n1b{DWFIOException: mismatched tag [line: 2]"},
        {"<a/>\0"s, "0a{}"},
        {"<a>\0</a>"s, "0a{DWFIOException: not well-formed (invalid token) [line: 1]"},
        {"<a v='&#xD83D;&#xde00;'>&#55296;&#57343;</a>", "0a v=?\?{?\?}"},
        {"<a>&#x000000000000DBFF;&#0000055296;</a>", "0a{?\?}"},
        {"<a>&#xD7FF;&#xE000;&#x1D800;&amp;#xD800;</a>", "0a{\uD7FF\uE000\U0001D800&#xD800;}"},
        {"<a><![CDATA[]>&#xD800;]]]>&#xD800;</a>", "0a{]>&#xD800;]?}"},
        {"<a><!-- > <![CDATA[ --><?p > <![CDATA[ ?>&#xD800;</a>", "0a{?}"},
        {"<a>&#xFFFE;</a>", "0a{" + badNumber},
        {"<a>&#65535;</a>", "0a{" + badNumber},
    };
    for (const auto& [document, outcome] : cases) {
        for (const auto& encoded : {document, utf16(document, false), utf16(document, true)}) {
            // Steps of 1, 3 and 7 cut UTF-16 units in half, and 1000 exceeds every document here,
            // even at two bytes a character.
            for (const std::size_t step : {1u, 2u, 3u, 7u, 1000u}) {
                EXPECT_EQ(outcomeOf(encoded, step), outcome) << document << ", step " << step;
            }
        }
    }
}

TEST(XMLParser, MendsAReferenceThatStraddlesTwoFullBlocks) {
    // With the three bytes of the root tag in front, the eight-byte reference starts at offsets
    // 16375 to 16384. It thus moves from wholly before offset 16384, through every split across
    // it, to wholly after.
    for (std::size_t length = 16'372; length < 16'382; ++length) {
        const std::string text(length, 'x');
        EXPECT_EQ(outcomeOf("<a>" + text + "&#xD800;" + text + "</a>"),
                  "0a{" + text + "?" + text + "}");
    }
}

TEST(XMLParser, DeliversALastElementWithAVeryLongAttribute) {
    const std::string value(100'000, 'x');
    EXPECT_EQ(outcomeOf("<a><b v='" + value + "'/></a>"), "0a{1b v=" + value + "{}}");
}

// Such a build would keep the last token, however short, until the end of the input was announced.
TEST(XMLParser, DeliversEveryTokenOnABuildThatCanPutTokensOff) {
    if (!XML_SetReparseDeferralEnabled) GTEST_SKIP() << "the Expat loaded cannot put tokens off";
    const std::string value(100'000, 'x');
    EXPECT_EQ(outcomeOf("<a><b/></a>", 1), "0a{1b{}}");
    EXPECT_EQ(outcomeOf("<a><b v='" + value + "'/></a>"), "0a{1b v=" + value + "{}}");
}

/// The least processor time, in seconds, that a few parses of `document` take.
double parseTime(const std::string& document) {
    struct : DWFXMLCallback {
        void notifyStartElement(const char*, const char**) override {}
        void notifyEndElement(const char*) override {}
        void notifyCharacterData(const char*, int) override {}
    } nothing;
    return support::leastProcessorSeconds([&] { support::parseXML(document, nothing); });
}

// Scanning the unfinished token anew for every block takes about six times as long as the text
// under the sanitizers and more than forty times on an optimised build, and grows with the length
// of the token. On an optimised build the text costs Expat alone, while Expat's copies of the
// growing token bring it to between two and five times as long.
TEST(XMLParser, ReadsALongTokenAboutAsFastAsTextOfItsLength) {
#ifdef NDEBUG
    // Ten lies between the five times that copying may cost and the forty of rescanning; the three
    // below sits under the six of a build with sanitizers.
    constexpr double kMostTimesTheText = 10;
#else
    constexpr double kMostTimesTheText = 3;
#endif
    const std::string value(4'000'000, 'x');
    const double token = parseTime("<a v='" + value + "'/>");
    const double text = parseTime("<a>" + value + "</a>");
    EXPECT_LT(token, kMostTimesTheText * text) << token << " s, " << text << " s";
}

// Reading further ahead than Expat needs would hold ever more of the document in memory, and a read
// that failed would lose what came before it.
TEST(XMLParser, ReadsNoMoreThanABlockAheadOfWhatItDelivers) {
    // Static, because a local struct such as Lead cannot use automatic variables of the function
    // around it.
    static constexpr std::string_view kRoot = "<a>", kElement = "<b/>";
    std::string document(kRoot);
    while (document.size() < 300'000) document += kElement;
    Trickle stream(document, DWFXMLInput::kBlockSize);
    struct Lead : DWFXMLCallback {
        explicit Lead(const Trickle& read) : stream(read) {}
        void notifyStartElement(const char*, const char**) override {
            // Counts up to the end of the element being reported. The root finds elements at 0,
            // giving 3; the first child finds 1, giving 3 + 4 = 7.
            const std::size_t delivered = kRoot.size() + kElement.size() * elements++;
            // The unsigned difference cannot wrap, since the bytes of a reported element have
            // already been taken.
            most = std::max(most, stream.taken - delivered);
        }
        void notifyEndElement(const char*) override {}
        void notifyCharacterData(const char*, int) override {}

        const Trickle& stream;
        std::size_t elements = 0;
        std::size_t most = 0;
    } lead(stream);
    parseDocument(stream, lead);
    // Without this check a parser that delivered nothing would pass with a lead of 0. The document
    // grows to 300,003 bytes, so 75,001 elements are expected.
    EXPECT_EQ(lead.elements, 1 + (document.size() - kRoot.size()) / kElement.size());
    EXPECT_LE(lead.most, DWFXMLInput::kMaxBlockSize);
}

TEST(XMLParser, RefusesElementsNestedDeeperThanAThousand) {
    std::string document;
    // The depths run from 0 to 999. One more element, even an empty one, would be at depth 1000
    // and is refused before the callback hears of it.
    for (int level = 0; level < 1000; ++level) document += "<a>";
    EXPECT_TRUE(outcomeOf(document).ends_with("999a{"));
    EXPECT_TRUE(outcomeOf(document + "<a/>")
                    .ends_with("999a{DWFIOException: elements nested too deeply [line: 1]"));
}

TEST(XMLParser, ExpandsEntitiesButNotIntoAMultipleOfTheDocument) {
    const std::string declarations =
        "<!DOCTYPE a [<!ENTITY one '<b/>'><!ENTITY four '&one;&one;&one;&one;'>"
        "<!ENTITY more '&four;&four;&four;&four;&four;&four;&four;&four;'>]>";
    EXPECT_EQ(outcomeOf(declarations + "<a>&four;</a>"), "0a{1b{}1b{}1b{}1b{}}");

    std::string expanding = declarations + "<a>";
    std::string escaped = "<a>";
    for (int count = 0; count < 1000; ++count) {
        expanding += "&more;";
        escaped += "&lt;";
    }
    const std::string outcome = outcomeOf(expanding);
    // Each reference to "more" stands for 8 times 4, or 32, elements, so a thousand would record
    // 32,000 times four characters. The outcome, message included, must stay below the roughly
    // 6,100 bytes of the document.
    EXPECT_LT(outcome.size(), expanding.size());
    EXPECT_TRUE(outcome.ends_with("breached [line: 1]")) << outcome;
    EXPECT_EQ(outcomeOf(escaped), "0a{" + std::string(1000, '<'));
}

TEST(XMLParser, StopsAtAnExceptionOfTheCallbackAndStartsTheNextDocumentAtTheRoot) {
    Recorder recorder;
    EXPECT_THROW(support::parseXML("<a><throw/><b/></a>", recorder), std::range_error);
    support::parseXML("<c/>", recorder);
    // The second root is recorded at depth 0 although the first was never closed, so the abandoned
    // parse leaves no depth behind.
    EXPECT_EQ(recorder.events, "0a{0c{}");
}

TEST(XMLParser, ReadsThroughTheStreamFilterAndCanSkipCharacterData) {
    struct Renamer : DWFBufferInputStream {
        // Has no bytes of its own, so what it reads comes from the document that parseDocument
        // chains to it.
        Renamer() : DWFBufferInputStream(nullptr, 0) {}
        std::size_t read(void* buffer, std::size_t bytes) override {
            const std::size_t count = DWFBufferInputStream::read(buffer, bytes);
            std::ranges::replace(std::span(static_cast<char*>(buffer), count), 'a', 'z');
            return count;
        }
    } filter;
    Recorder recorder;
    recorder.setStreamFilter(filter);
    Trickle stream("<a>text</a>", 100);

    parseDocument(stream, recorder, CharacterData::Skip);

    EXPECT_EQ(recorder.events, "0z{}");
    // Trickle never reports fewer than one byte available, so a filter still asking it could not
    // report 0.
    EXPECT_EQ(filter.available(), 0u) << "the document is still chained";
}

}  // namespace
}  // namespace DWFModel
