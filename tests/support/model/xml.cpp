/*
 * Parses XML texts into callbacks, captures what a serializer writes, and makes such output
 * comparable. Reading goes through parseXML; both forms of writtenXML end in one buffer that is
 * returned as text. withNumberedIds then replaces generated ids, which would differ between runs,
 * and isWellFormed leaves the check to xmllint.
 */
#include "support/xml.h"

#include <algorithm>
#include <map>

#include "dwf/package/reader/XMLParser.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/UUID.h"
#include "support/bytes.h"
#include "support/scratch_directory.h"

namespace support {

using namespace DWFCore;
using namespace DWFModel;

void parseXML(std::string_view document, DWFXMLCallback& reader) {
    DWFBufferInputStream stream(document.data(), document.size());
    parseDocument(stream, reader);
}

// Calls `use` for every start element, so a document with a root and one child calls it twice.
void withAttributesOf(std::string_view document, const std::function<void(const char**)>& use) {
    struct Reader : DWFXMLCallback {
        void notifyStartElement(const char*, const char** attributes) override { use(attributes); }
        void notifyEndElement(const char*) override {}

        std::function<void(const char**)> use;
    } reader;
    reader.use = use;
    parseXML(document, reader);
}

std::string writtenXML(const std::function<void(DWFXMLSerializer&)>& write) {
    DWFBufferOutputStream stream(1024);
    DWFUUID ids;
    DWFXMLSerializer serializer(ids);
    serializer.attach(stream);
    write(serializer);
    serializer.detach();
    return asText(stream.buffer());
}

std::string writtenXML(DWFXMLSerializable& object, XMLFlags flags) {
    return writtenXML(
        [&](DWFXMLSerializer& serializer) { object.serializeXML(serializer, flags); });
}

std::string withNumberedIds(std::string_view document) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+_";
    constexpr std::size_t kIdLength = 22;

    std::map<std::string_view, std::size_t> numbers;
    std::string result;
    while (!document.empty()) {
        // A separator in front gives 0, raised to 1 so that the loop advances. If the rest is all
        // one word the result is npos, which substr cuts to what is left; hence the word's own
        // size is removed below.
        const std::size_t length = std::max<std::size_t>(document.find_first_not_of(kAlphabet), 1);
        const std::string_view word = document.substr(0, length);
        document.remove_prefix(word.size());

        // The document now starts just after the word and the result ends just before it, so these
        // tests see both neighbours and spare element and attribute names of the same length.
        const bool isName = document.starts_with('=') || result.ends_with('<') ||
                            result.ends_with("</") || result.ends_with(':');
        if (word.size() == kIdLength && !isName) {
            // Numbers follow first appearance, and a repeated id keeps its number: ids A, B, A
            // become #1, #2, #1.
            result += '#' + std::to_string(numbers.emplace(word, numbers.size() + 1).first->second);
        } else {
            result += word;
        }
    }
    return result;
}

bool isWellFormed(std::string_view document) {
    const ScratchDirectory directory;
    directory.write("document.xml", document);
    // A missing xmllint fails the command too; hasXmllint tells the two cases apart.
    return directory.run("xmllint --noout document.xml 2>/dev/null");
}

bool hasXmllint() {
    return ScratchDirectory().run("command -v xmllint >/dev/null 2>&1");
}

}  // namespace support
