/*
 * Times the XML reader on generated lists of properties and resources, against Expat alone on the
 * same document or against itself on a tenth of the elements. A document is made once, before the
 * timing; then each iteration parses it into a new `Lists`, whose containers are freed at the end
 * of that iteration. The tenfold pairs tell linear growth, a ratio near 10, from quadratic growth,
 * near 100.
 */
#include <string>

#include "bench/expat_alone.h"
#include "bench/ratio.h"
#include "dwf/package/reader/XMLParser.h"
#include "dwf/package/reader/XMLReader.h"
#include "dwf/package/utility/ResourceContainer.h"

namespace {

using namespace DWFModel;
using bench::expatAlone;

/// Keeps every child of the root: as a resource if its name begins with "R", else as a property.
struct Lists : DWFXMLReader<Lists> {
    Lists() : DWFXMLReader(nullptr, 0) {}

    void notifyStartElement(const char* name, const char** attributes) override {
        // The root starts at depth 0 and is not an entry itself.
        if (depth() == 0) return;
        // The first letter is enough for the documents made here: `Resource` goes one way,
        // `Property` and `ePlot:Property` the other.
        if (*name == 'R') {
            resources.addResource(builder().buildResource(attributes, nullptr));
        } else {
            properties.addProperty(builder().buildProperty(attributes));
        }
    }
    void notifyEndElement(const char*) override {}

    DWFPropertyContainer properties;
    DWFResourceContainer resources;
};

/// `count` elements with numbers between `before` and `after`. Each number comes `repeats` times.
std::string listOf(int count, const std::string& before, const std::string& after,
                   int repeats = 1) {
    std::string document = "<List>";
    for (int index = 0; index < count; ++index) {
        // With 100,000 elements and 2 repeats, the numbers run from 0 to 49,999 and then once
        // more, so a repeat comes long after its first use. `repeats` must lie between 1 and
        // `count`, or the division or the remainder would be by zero.
        document += before + std::to_string(index % (count / repeats)) + after;
    }
    return document + "</List>";
}

std::string properties(int count, int repeats = 1) {
    return listOf(count, "<ePlot:Property name=\"Name ",
                  "\" value=\"Some value\" category=\"General\"/>", repeats);
}

std::string resources(int count) {
    // Role and type are the same throughout and only the href differs, so 50,000 elements have
    // 25,000 distinct hrefs.
    return listOf(count, "<Resource role=\"font\" mime=\"text/plain\" href=\"", "\"/>", 2);
}

std::string longAttribute() {
    return "<List><Property value=\"" + std::string(20'000'000, 'x') + "\"/></List>";
}

bench::Work reading(bench::MakeDocument makeDocument) {
    return [=](benchmark::State& state) {
        const std::string document = makeDocument();
        for (auto _ : state) {
            DWFCore::DWFBufferInputStream stream(document.data(), document.size());
            // Declared inside the loop, so that freeing what was read is timed along with reading
            // it.
            Lists lists;
            parseDocument(stream, lists);
        }
    };
}

// Both sides parse the same text, so the ratio shows what building, keeping and freeing the
// properties adds to the parsing.
const bench::Ratio kProperties("100,000 properties read and freed / Expat alone", 5,
                               reading([] { return properties(100'000); }),
                               expatAlone([] { return properties(100'000); }));

const bench::Ratio kReplacedProperties("100,000 properties, half of them replaced / 10,000", 20,
                                       reading([] { return properties(100'000, 2); }),
                                       reading([] { return properties(10'000, 2); }));

const bench::Ratio kResources("50,000 resources of one role and type, half replaced / 5,000", 20,
                              reading([] { return resources(50'000); }),
                              reading([] { return resources(5'000); }));

// Scanning the unfinished attribute again for every block would take hundreds of times as long.
const bench::Ratio kLongAttribute("an attribute of 20 MB / Expat alone", 8, reading(longAttribute),
                                  expatAlone(longAttribute));

}  // namespace
