/*
 * Measures reading section descriptors: one very large descriptor against Expat alone, the same
 * one read twice against once, and many small sections against a tenth as many. The input is built
 * before the timed loop. The page or package reader is made anew inside the loop, so its
 * construction and release are part of the time.
 */
#include <string>
#include <vector>

#include "bench/expat_alone.h"
#include "bench/ratio.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/reader/PackageReader.h"
#include "support/sample_package.h"

namespace {

using namespace DWFModel;

/// A page with 100,000 properties in 20 categories, in no order of either name or category.
std::string largeDescriptor() {
    constexpr int kCount = 100'000;
    // The stride shares no factor with `kCount`, so the products modulo `kCount` take each number
    // from 0 to 99,999 exactly once. The largest product, 99,999 * 7,919 = 791,892,081, still fits
    // an int.
    constexpr int kStride = 7'919;

    std::string document = R"(<ePlot:Page version="1.2" name="Sheet"><ePlot:Properties>)";
    for (int index = 0; index < kCount; ++index) {
        // Index 13 gives 102,947 % 100,000 = 2,947, which falls in category 2,947 % 20 = 7.
        const int number = index * kStride % kCount;
        document += "<ePlot:Property name=\"Name " + std::to_string(number) + "\" value=\"Value " +
                    std::to_string(index) + "\" category=\"Group " + std::to_string(number % 20) +
                    "\"/>";
    }
    return document + "</ePlot:Properties></ePlot:Page>";
}

bench::Work readingDescriptor(int times) {
    return [=](benchmark::State& state) {
        const std::string document = largeDescriptor();
        for (auto _ : state) {
            DWFEPlotSection page(u"page", u"", nullptr);
            for (int time = 0; time < times; ++time) {
                // Parsing uses up the stream, so each reading needs its own, while the page keeps
                // what the reading before left in it.
                DWFCore::DWFBufferInputStream stream(document.data(), document.size());
                page.readDescriptor(page, stream);
            }
        }
    };
}

/// Reads the manifest, and then every descriptor twice.
bench::Work readingSections(std::size_t count) {
    return [=](benchmark::State& state) {
        const support::Bytes package =
            support::packageOfPages(std::vector<std::string>(count, "drawing")).bytes();
        for (auto _ : state) {
            DWFCore::DWFBufferInputStream stream(package);
            DWFPackageReader reader(stream);
            for (int pass = 0; pass < 2; ++pass) {
                for (DWFSection* page : reader.getManifest().getSections()) page->readDescriptor();
            }
        }
    };
}

const bench::Ratio kProperties("a descriptor of 100,000 properties read and freed / Expat alone", 5,
                               readingDescriptor(1), bench::expatAlone(largeDescriptor));

const bench::Ratio kTwice("that descriptor read twice / once", 2.5, readingDescriptor(2),
                          readingDescriptor(1));

// Ten times the sections may take 12 times as long, which a search through all sections for each
// one would exceed.
const bench::Ratio kSections("a manifest and 2,000 descriptors, each read twice / 200", 12,
                             readingSections(2'000), readingSections(200));

}  // namespace
