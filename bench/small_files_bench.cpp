// The costliest uncompressed files below 1 kB that we know, each rendered and saved by dwfhost.

#include <algorithm>

#include "bench/ratio.h"
#include "dwfhost/commands.h"
#include "dwfhost/failure.h"
#include "support/scratch_directory.h"
#include "support/zip_archive.h"

namespace {

using namespace support;

constexpr std::size_t kLongestFile = 1023;

/// `head`, and then `unit` as often as the file has room for.
Bytes filled(const Piece& head, const Piece& unit) {
    Bytes file = head.run;
    while (file.size() + unit.run.size() <= kLongestFile) file = bytes({file, unit});
    return file;
}

/// On paper so large that the fit leaves the pen its width.
Bytes circlesInADottedPen(int weight) {
    return filled(
        "(DWF V00.55)(PlotInfo show 0 mm 1 1 0 0 30000 30000 ((1 0 0)(0 1 0)(0 0 1)))(LinePattern "
        "Dotted)(LineWeight " +
            std::to_string(weight) + ")L0,0 9,9",
        "R5,5 4");
}

/// Every four bytes make a triangle as large as the picture.
Bytes stripOfDottedHairlines() {
    return filled("(DWF V00.55)(LinePattern Dotted)T246 ", "0,0 9,1 4,7 ");
}

/// Every two bytes make thousands of lines when text is saved as outlines.
Bytes intricateCharacters(int perText) {
    constexpr int kSnowman = 0x2603;
    Bytes text = bytes({'x', le32(0), le32(0), '{', le32(perText)});
    for (int index = 0; index < perText; ++index) text = bytes({text, le16(kSnowman)});
    return filled("(DWF V00.55)P1 0,0 (Font (Height 999999)(Rotation 5000))", bytes({text, '}'}));
}

/// XML in which each entity stands for four of the one before, and the last for `4 ^ levels` units.
std::string expanding(const std::string& head, const std::string& unit, int levels) {
    std::string declarations = "<!ENTITY a '" + unit + "'>";
    std::string reference = "&a;";
    for (int level = 1; level <= levels; ++level) {
        const auto name = static_cast<char>('a' + level);
        declarations += std::string("<!ENTITY ") + name + " '";
        for (int copy = 0; copy < 4; ++copy) declarations += reference;
        declarations += "'>";
        reference[1] = name;
    }
    return "<!DOCTYPE x [" + declarations + "]>" + head + reference;
}

Bytes packageOfEntities() {
    const std::string manifest = expanding(
        "<Manifest version='6.0'><Sections>",
        R"(<Section type="com.a.dwf.ePlot"><Toc><Resource role="descriptor" href="d"/></Toc>)"
        "</Section>",
        2);
    const std::string descriptor = expanding("<Page><Resources>", "<GraphicResource/>", 9);
    return zipArchive(
        {{"manifest.xml", manifest, Packing::Stored}, {"d", descriptor, Packing::Stored}},
        "(DWF V06.00)");
}

std::vector<Bytes> files() {
    std::vector<Bytes> all = {stripOfDottedHairlines(), intricateCharacters(30),
                              intricateCharacters(470), packageOfEntities()};
    for (int weight = 1; weight <= 20; ++weight) all.push_back(circlesInADottedPen(weight));
    return all;
}

/// The greatest of what `measure` says of each command on each file.
double worst(double (*measure)(const std::function<void()>&)) {
    const ScratchDirectory directory;
    double most = 0;
    for (const Bytes& file : files()) {
        if (file.size() > kLongestFile) throw std::length_error("a file is too long");
        dwfhost::Arguments arguments{.input = directory.write("drawing.dwf", file),
                                     .output = directory / "output",
                                     .outlines = true};
        for (const auto command : {dwfhost::Command::Render, dwfhost::Command::Save}) {
            arguments.command = command;
            most = std::max(most, measure([&] {
                                try {
                                    dwfhost::run(arguments);
                                } catch (const dwfhost::Failure& failure) {
                                    // The package may be refused, as long as that is quick.
                                    if (failure.result != HostResult::NotDwf) throw;
                                }
                            }));
        }
    }
    return most;
}

const bench::Limit claims[] = {
    {"Files below 1 kB: greatest peak memory", 100, "MB",
     [] { return worst(bench::peakMegabytes); }},
    {"Files below 1 kB: longest time", 1000, "ms",
     [] { return worst(bench::processorMilliseconds); }},
};

}  // namespace
