/*
 * Builds archives that each show a ZIP reader one trait or a few, such as a way of packing,
 * encryption, odd names, text around the members or no members at all.
 */
#include "fuzz/seeds.h"
#include "support/zip_archive.h"

using support::bytes;
using support::Packing;
using support::zipArchive;

std::vector<fuzz::Seed> fuzz::seeds() {
    // The repeated sentence gives deflation an earlier match to refer to.
    const std::string text = "A member that says it twice. A member that says it twice.";
    // The 500,000 bytes of "bomb" exceed the 65,536 that zip_fuzzer.cpp reads of a member, so its
    // reading stops early there.
    return {
        {"stored", zipArchive({{"a", text, Packing::Stored}})},
        {"deflated", zipArchive({{"a", text}})},
        {"no-members", zipArchive({}, "header")},
        {"package", zipArchive({{"manifest.xml", text}, {"/a/Page.w2d", text}, {"a\\empty", ""}},
                               "(DWF V06.00)", "comment")},
        {"encrypted",
         zipArchive({{"a", text, Packing::Deflated, "123"}, {"b", text, Packing::Stored, "123"}})},
        {"tagged",
         zipArchive({{"manifest.xml", text, Packing::Deflated,
                      R"(123manifest.xml\S]ifest.xmlmanifest.xml)", bytes({"DWF", 0x80})}})},
        {"long-names", zipArchive({{std::string(300, 'n'), text}, {"\xF0\x9F\x98\x80", text}})},
        {"bomb", zipArchive({{"a", support::Bytes(500'000)}})},
        {"far-end-record", zipArchive({{"a", text}}, "", std::string(1100, ' '))},
    };
}
