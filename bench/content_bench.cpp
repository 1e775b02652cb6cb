/*
 * Measures how long a content document takes to load, against Expat alone and against a tenth as
 * many objects. The document is built as text before the timed loop, and each iteration parses it
 * from a fresh stream into the same content object. That object is emptied between iterations with
 * the clock stopped, so the ratios cover loading but not release.
 */
#include <random>
#include <string>
#include <string_view>

#include "bench/expat_alone.h"
#include "bench/ratio.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "dwf/package/reader/XMLParser.h"

namespace {

using namespace DWFModel;

/// An id as writers make them: 22 characters, in no order.
std::string nextId(std::mt19937& random) {
    // There are 64 characters, which divides the generator's range evenly, so the remainder below
    // favours none of them.
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+_";
    std::string id(22, ' ');
    for (char& character : id) character = kAlphabet[random() % kAlphabet.size()];
    return id;
}

/// `kCount` objects of one entity with five properties each, in assemblies of ten.
template <int kCount>
std::string objects() {
    // The default seed gives the same ids on every run, so timings stay comparable.
    std::mt19937 random;
    const std::string entity = nextId(random);
    std::string document = "<dwf:Content version=\"1.0\"><dwf:Entities><dwf:Entity id=\"" + entity +
                           "\"/></dwf:Entities><dwf:Objects>";
    for (int index = 0; index < kCount; ++index) {
        const std::string number = std::to_string(index);
        document += "<dwf:Object id=\"" + nextId(random) + "\" label=\"Part " + number +
                    "\" entityRef=\"" + entity + "\">";
        for (const std::string name : {"Material", "Mass", "Volume", "Supplier", "Finish"}) {
            document += "<dwf:Property name=\"" + name + "\" value=\"Value " + number +
                        "\" category=\"General\"/>";
        }
        // Object 0 of each ten stays open as the parent of the next nine. Object 9 closes itself
        // and then that parent, so the document is well formed only when `kCount` is a multiple of
        // ten.
        if (index % 10 != 0) document += "</dwf:Object>";
        if (index % 10 == 9) document += "</dwf:Object>";
    }
    return document + "</dwf:Objects></dwf:Content>";
}

template <int kCount>
void loading(benchmark::State& state) {
    const std::string document = objects<kCount>();
    DWFContentManager manager;
    DWFContent& content = *manager.getContent();
    for (auto _ : state) {
        DWFCore::DWFBufferInputStream stream(document.data(), document.size());
        parseDocument(stream, static_cast<DWFContentReader&>(content));
        if (content.objects().size() != kCount) state.SkipWithError("objects are missing");

        state.PauseTiming();
        content.unload();
        state.ResumeTiming();
    }
}

const bench::Ratio kObjects("100,000 objects loaded / Expat alone", 8, loading<100'000>,
                            bench::expatAlone(objects<100'000>));

// Ten times the objects would cost 10 times as much if loading is linear, and 100 times if it is
// quadratic.
const bench::Ratio kScaling("100,000 objects loaded / 10,000", 13, loading<100'000>,
                            loading<10'000>);

}  // namespace
