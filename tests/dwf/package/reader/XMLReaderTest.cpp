/*
 * Checks how a DWFXMLReader turns elements into sources and passes them along. At a start tag
 * SourceReader has its builder make a source and hands it to provide, which goes through the
 * provideSource of the filter, if one is set, before the reader's own.
 */
#include "dwf/package/reader/XMLReader.h"

#include <gmock/gmock.h>

#include "dwf/package/Source.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using Source = std::unique_ptr<DWFSource>;
using testing::ElementsAre;

/// Makes a source of every element, notes its href and depth, and keeps the one named `kept`.
struct SourceReader : DWFXMLReader<SourceReader> {
    explicit SourceReader(const char* href = "") : DWFXMLReader(nullptr, 0), kept(href) {}

    void notifyStartElement(const char*, const char** attributes) override {
        provide(&SourceReader::provideSource, builder().buildSource(attributes), depth());
    }
    void notifyEndElement(const char*) override {}

    virtual Source provideSource(Source source, int level) {
        seen.push_back(source->href().toUTF8() + std::to_string(level));
        // Returning null withholds the source from the next reader, and the source dies here. It
        // was noted first, so the filter lists b1 while the reader behind it does not.
        if (source->href() == kept) return nullptr;
        return source;
    }

    DWFCore::DWFString kept;
    std::vector<std::string> seen;
};

TEST(XMLReader, SeesWhatItsFilterPassesOn) {
    SourceReader filter("b"), reader;
    reader.setFilter(&filter);

    support::parseXML("<s href='a'><s href='b'/><s href='c'/></s>", reader);

    EXPECT_THAT(filter.seen, ElementsAre("a0", "b1", "c1"));
    EXPECT_THAT(reader.seen, ElementsAre("a0", "c1"));
}

TEST(XMLReader, BuildsThroughTheBuilderItIsGiven) {
    struct Builder : DWFXMLElementBuilder {
        Source buildSource(const char**) override {
            // Ignores the attributes of the document; the list must end in null. Seeing other0
            // rather than a0 proves that this override ran.
            const char* attributes[] = {"href", "other", nullptr};
            return DWFXMLElementBuilder::buildSource(attributes);
        }
    } builder;
    SourceReader reader;
    reader.setElementBuilder(builder);

    support::parseXML("<s href='a'/>", reader);

    EXPECT_THAT(reader.seen, ElementsAre("other0"));
}

}  // namespace
}  // namespace DWFModel
