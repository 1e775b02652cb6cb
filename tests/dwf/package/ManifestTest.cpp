/*
 * Parses manifest documents into a DWFManifest and checks what it keeps, how it finds and writes
 * it, and who owns it afterwards. Most tests read the same sample, whose repeated names, ids and
 * hrefs show which of several equals wins. The last test puts a recording subclass of
 * DWFManifestReader in the manifest's place, to see what the reader hands over for each flag.
 */
#include "dwf/package/Manifest.h"

#include <gtest/gtest.h>

#include "dwf/package/Dependency.h"
#include "dwf/package/EPlotSection.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using support::parseXML;
using support::writtenXML;

// The repetitions are deliberate. Two sections are named p, two thumbnails share the href p/t, and
// two interfaces share the objectId 2. The root has both dwf:version and a plain version, with
// different values, so a test can tell which one was read.
constexpr const char* kManifest = R"(
    <dwf:Manifest objectId="m" dwf:version="6.01" version="7">
        <dwf:Sections>
            <dwf:Section type="com.example.dwf.ePlot" name="p" title="Page" objectId="unread">
                <dwf:Source href="plan.dxf" provider="Plotter"/>
                <dwf:Toc>
                    <dwf:Resource role="thumbnail" mime="text/plain" href="p/t"/>
                    <dwf:Resource role="descriptor" mime="text/xml" href="p/descriptor.xml"/>
                    <dwf:Resource role="thumbnail" mime="image/png" href="p/t"/>
                </dwf:Toc>
            </dwf:Section>
            <dwf:Section type="com.zorurada.dwf.ePlotGlobal" name="g"/>
            <dwf:Section type="Other" name="p" title="Twin"/>
        </dwf:Sections>
        <dwf:Dependencies><dwf:Dependency href="d"/></dwf:Dependencies>
        <dwf:Properties><dwf:Property name="b" value="1"/><dwf:Property name="a"/></dwf:Properties>
        <dwf:Interfaces>
            <dwf:Interface name="first" objectId="2"/>
            <dwf:Interface name="second" objectId="2"/>
            <dwf:Interface name="first" objectId="1" href="h"/>
        </dwf:Interfaces>
    </dwf:Manifest>)";

// Joins the titles in list order with nothing between them, so one string shows both which
// sections are listed and in what order. A section without a title leaves no trace in it.
std::string titlesOf(const DWFManifest& manifest) {
    std::string titles;
    for (const DWFSection* section : manifest.getSections()) titles += section->title().toUTF8();
    return titles;
}

TEST(Manifest, IsWrittenBack) {
    // Of the two interfaces with objectId 2 the earlier stays, while of the two thumbnails at p/t
    // the later does. Interfaces come out by objectId and the global section moves to the front,
    // but properties keep their order, b before a. The version is written as 6.0 although 6.01 was
    // read, and the dependency and the section's objectId are not written.
    const std::string expected =
        R"(<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0" objectId="m"><dwf:Interfaces>)"
        R"(<dwf:Interface objectId="1" name="first" href="h"/>)"
        R"(<dwf:Interface objectId="2" name="first"/></dwf:Interfaces>)"
        R"(<dwf:Properties><dwf:Property name="b" value="1"/><dwf:Property name="a"/>)"
        R"(</dwf:Properties><dwf:Sections>)"
        R"(<dwf:Section type="com.zorurada.dwf.ePlotGlobal" name="g">)"
        R"(<dwf:Source/><dwf:Toc/></dwf:Section>)"
        R"(<dwf:Section type="com.example.dwf.ePlot" name="p" title="Page">)"
        R"(<dwf:Source provider="Plotter" href="plan.dxf"/><dwf:Toc>)"
        R"(<dwf:Resource role="descriptor" mime="text/xml" href="p/descriptor.xml"/>)"
        R"(<dwf:Resource role="thumbnail" mime="image/png" href="p\#1.png"/>)"
        R"(</dwf:Toc></dwf:Section>)"
        R"(<dwf:Section type="Other" name="p" title="Twin"><dwf:Source/><dwf:Toc/></dwf:Section>)"
        R"(</dwf:Sections></dwf:Manifest>)";

    std::string document = kManifest;
    // The second round parses what the first one wrote, so the written form must reproduce itself.
    // The document itself is fed back; the ids are numbered only in the copy that is compared.
    for (int round = 0; round < 2; ++round) {
        DWFManifest manifest;
        parseXML(document, manifest);
        document = writtenXML(manifest, XMLFlag::Manifest);
        EXPECT_EQ(support::withNumberedIds(document), expected);
        EXPECT_TRUE(support::isWellFormed(document));
    }
}

TEST(Manifest, IsNotWrittenWithoutAnInterface) {
    DWFManifest manifest;
    EXPECT_EQ(support::failureOf([&] { writtenXML(manifest, XMLFlag::Manifest); }),
              "DWFDoesNotExistException: There must be at least one document interface");
}

TEST(Manifest, ListsGlobalSectionsApartAndFindsTheLastOfAName) {
    DWFManifest manifest;
    parseXML(kManifest, manifest);
    // This is the value of dwf:version; the plain version="7" is passed over.
    EXPECT_EQ(manifest.version(), 6.01);
    EXPECT_EQ(titlesOf(manifest), "PageTwin");
    EXPECT_EQ(manifest.globalSections(), std::vector{manifest.findSectionByName(u"g")});

    DWFSection* const twin = manifest.findSectionByName(u"p");
    EXPECT_EQ(manifest.findSectionsByType(u"Other"), std::vector{twin});
    // The new name is made of the type, an underscore and the argument: "Other" and "1" give
    // "Other_1". With the twin gone from the name p, the lookup falls back to the earlier section,
    // which must therefore still be known under it.
    twin->rename(u"1");
    EXPECT_EQ(manifest.findSectionByName(u"Other_1"), twin);
    EXPECT_EQ(manifest.findSectionByName(u"p")->title(), u"Page");
}

TEST(Manifest, TakesElementsOnlyWhereTheyBelong) {
    DWFManifest manifest;
    // All three documents go into the same manifest, so anything wrongly taken from the first two
    // would show beside "kept". The first has a root with another prefix, and the second ends
    // before its section is closed.
    parseXML("<ePlot:Manifest version='6'><Sections><Section title='a'/></Sections>", manifest);
    parseXML("<Manifest><Sections><Section title='cut off'>", manifest);
    // Depth decides inside a section. A Source counts only directly below it, and a Resource only
    // one level further down, whatever the element between is called: the one in Any is taken, but
    // neither "high" above it nor "low" inside it.
    parseXML(R"(<Manifest>
        <Section title="b"/>
        <Properties><Section title="c"/><Property><Source/><Toc><Resource/></Toc></Property>
        </Properties>
        <Sections>
            <Other><Source/><Toc><Resource/></Toc></Other>
            <Section title="kept">
                <Resource href="high"/>
                <Any><Source href="low"/><Resource href="r"><Resource href="low"/></Resource></Any>
            </Section>
        </Sections></Manifest>)",
             manifest);

    EXPECT_EQ(manifest.version(), 0);
    ASSERT_EQ(titlesOf(manifest), "kept");
    // The section has no name attribute, so it is found by the empty name.
    const DWFSection& section = *manifest.findSectionByName(u"");
    EXPECT_TRUE(section.source().href().empty());
    EXPECT_EQ(section.resourcesByRole(), std::vector{section.findResourceByHREF(u"r")});
}

TEST(Manifest, ForgetsWhatOthersDeleteAndLeavesThemWhatIsTheirs) {
    // The survivor is declared before the manifest and so outlives it. Both observed sections are
    // local variables, so the manifest must not delete them.
    DWFEPlotSection survivor(u"s", u"Survivor", nullptr);
    DWFManifest manifest;
    parseXML(kManifest, manifest);
    manifest.observeSection(survivor);
    {
        DWFEPlotSection brief(u"b", u"Brief", nullptr);
        manifest.observeSection(brief);
        EXPECT_EQ(titlesOf(manifest), "PageTwinSurvivorBrief");

        // The heir takes over the twin, the last section named p, and the property a. It is
        // destroyed before brief at the end of the block, and each deletion must leave the
        // manifest without a dangling pointer. Two owners of the twin would delete it twice.
        DWFManifest heir;
        heir.provideSection(std::unique_ptr<DWFSection>(manifest.findSectionByName(u"p")));
        heir.adoptProperty(*manifest.findProperty(u"a", u""));
    }
    EXPECT_EQ(titlesOf(manifest), "PageSurvivor");
    EXPECT_EQ(manifest.findProperty(u"a", u""), nullptr);
}

TEST(ManifestReader, ProvidesWhatItsFlagsName) {
    // Notes a letter for each thing.
    struct Recorder : DWFManifestReader {
        using DWFManifestReader::DWFManifestReader;

        // A nullptr_t converts both to const char* and to a unique_ptr of any type, so the
        // overrides below can note their letter and return null in one statement. The object
        // passed in is then destroyed with the parameter.
        std::nullptr_t note(char letter) {
            log += letter;
            return nullptr;
        }
        double provideVersion(double version) override {
            note('v');
            return version;
        }
        const char* provideObjectId(const char*) override { return note('o'); }
        std::unique_ptr<DWFDependency> provideDependency(std::unique_ptr<DWFDependency>) override {
            return note('d');
        }
        std::unique_ptr<DWFInterface> provideInterface(std::unique_ptr<DWFInterface>) override {
            return note('i');
        }
        std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty>) override {
            return note('p');
        }
        std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection>) override {
            return note('s');
        }

        std::string log;
    };
    // Each of the six lower bits lets one kind of thing through. The reader passes on repetitions,
    // so 0x08 gives three interfaces although a manifest keeps two, and 0x20 includes the global
    // section. With 0xFF the letters follow the order of the document: objectId, version,
    // sections, dependency, properties, interfaces.
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x01, "v"},  {0x02, "o"},   {0x04, "d"},           {0x08, "iii"},
        {0x10, "pp"}, {0x20, "sss"}, {0xFF, "ovsssdppiii"},
    };
    for (const auto& [flags, letters] : cases) {
        Recorder reader(nullptr, flags);
        parseXML(kManifest, reader);
        EXPECT_EQ(reader.log, letters);
    }
}

}  // namespace
}  // namespace DWFModel
