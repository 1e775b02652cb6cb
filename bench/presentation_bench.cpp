#include <string>

#include "bench/ratio.h"
#include "dwf/package/reader/XMLParser.h"
#include "dwf/presentation/ContentPresentationResource.h"

namespace {

/// One view of `count` sibling nodes, whose ids come in no order and each `repeats` times.
std::string viewOf(unsigned count, unsigned repeats) {
    constexpr unsigned kScramble = 2'654'435'761U;
    std::string document =
        R"(<ContentPresentation version="1.0"><Presentations><Presentation id="p"><Views>)"
        R"(<View id="v"><Nodes>)";
    for (unsigned index = 0; index < count; ++index) {
        const std::string number = std::to_string(index % (count / repeats) * kScramble);
        document += R"(<ReferenceNode id=")" + number + R"(" label="Part" contentElementRefs="e)" +
                    number + R"("/>)";
    }
    return document +
           "</Nodes></View></Views></Presentation></Presentations></ContentPresentation>";
}

bench::Work reading(unsigned count, unsigned repeats) {
    return [=](benchmark::State& state) {
        const std::string document = viewOf(count, repeats);
        for (auto _ : state) {
            DWFCore::DWFBufferInputStream stream(document.data(), document.size());
            DWFModel::DWFContentPresentationResource resource;
            parseDocument(stream, resource);
        }
    };
}

// What 10,000 nodes hold stays in the processor's caches and what 100,000 hold does not: a node
// takes as many instructions either way, and up to two thirds more time.
const bench::Ratio kSiblings("100,000 sibling nodes read and freed / 10,000", 18,
                             reading(100'000, 1), reading(10'000, 1));

const bench::Ratio kReplacedSiblings("100,000 sibling nodes, half of them replaced / 10,000", 18,
                                     reading(100'000, 2), reading(10'000, 2));

}  // namespace
