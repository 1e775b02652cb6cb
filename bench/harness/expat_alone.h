#pragma once

#include <memory>
#include <string>

#include <expat.h>

#include "bench/ratio.h"

// Null where the Expat loaded lacks it.
extern "C" [[gnu::weak]] XML_Bool XML_SetReparseDeferralEnabled(XML_Parser, XML_Bool);

namespace bench {

using MakeDocument = std::string (*)();

/// The baseline of the XML readers: Expat is given the whole document at once, and handlers that do
/// nothing. A benchmark that uses it links Expat.
inline Work expatAlone(MakeDocument makeDocument) {
    return [=](benchmark::State& state) {
        const std::string document = makeDocument();
        for (auto _ : state) {
            const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
                XML_ParserCreate(nullptr), XML_ParserFree);
            XML_SetElementHandler(
                parser.get(), [](void*, const char*, const char**) {}, [](void*, const char*) {});
            XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), true);
        }
    };
}

/// Which Expat the program runs on. Builds of one version differ in whether they can put off a long
/// token, which the XML readers switch off, or must scan it anew for every block they are handed.
inline const Note kExpatBuild([] {
    return std::string("Measured on ") + XML_ExpatVersion() +
           (XML_SetReparseDeferralEnabled ? ", which can put off long tokens"
                                          : ", which cannot put off long tokens");
});

}  // namespace bench
