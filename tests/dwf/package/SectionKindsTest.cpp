/*
 * Checks what each kind of section writes for a descriptor it has read, and how the builder picks
 * the kind from a type name. expectWrittenBack parses a descriptor into a fresh section and
 * compares the output with a normal form, in which defaults are filled in and elements have a
 * fixed order. The builder tests feed create with raw attributes and look at the class, the type
 * and the interface of the section that comes out.
 */
#include <typeinfo>

#include <gtest/gtest.h>

#include "dwf/package/DataSection.h"
#include "dwf/package/EModelSection.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/SectionBuilder.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using support::parseXML;
using support::withNumberedIds;
using support::writtenXML;

// The transform that a graphic or image resource writes when its descriptor gave none.
constexpr const char* kIdentity = R"(transform="1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1")";

/// `descriptor` is written back as `expected`, and so is that in its turn.
template <class Section>
void expectWrittenBack(const std::string& descriptor, const std::string& expected) {
    EXPECT_TRUE(support::isWellFormed(expected));
    // Reading the expected text as well proves that the normal form is stable: a second trip
    // through the section changes nothing more. Each document gets a new section, so nothing is
    // left over from the first.
    for (const std::string& document : {descriptor, expected}) {
        // The second argument is the title used when the descriptor has no name, as with the data
        // section below; the first is the name under which a global section is written.
        Section section(u"folder", u"from the manifest", nullptr);
        parseXML(document, section);
        // The family that a caller names gives way to the section's own.
        constexpr XMLFlags kFamilies = XMLFlag::EPlot | XMLFlag::EModel | XMLFlag::Data;
        // Generated ids differ from run to run, so they are replaced by #1, #2 and so on before
        // the comparison.
        EXPECT_EQ(withNumberedIds(writtenXML(section, XMLFlag::Descriptor | kFamilies)), expected);
    }
}

TEST(SectionKinds, APageIsWrittenBack) {
    // The output differs from the input in several ways: the color 255 128 gets its missing third
    // part as 0, the paper gets a white color, Author moves ahead of _Label, and the graphic
    // resource ahead of the image. The property of the graphic resource stays with it and does not
    // mix with those of the page.
    expectWrittenBack<DWFEPlotSection>(
        R"(<ePlot:Page color="255 128" plotOrder="2.5" name="Sheet &#xE9;" objectId="p" version="1.2">
            <ePlot:Resources>
                <ePlot:ImageResource role="thumbnail" mime="image/png" href="t.png" colorDepth="24"/>
                <ePlot:GraphicResource role="2d streaming graphics" href="a.w2d" zOrder="3">
                    <ePlot:Properties><ePlot:Property name="own" value="1"/></ePlot:Properties>
                </ePlot:GraphicResource>
            </ePlot:Resources>
            <ePlot:Properties>
                <ePlot:Property name="_Label" value="L" category="hidden"/>
                <ePlot:Property name="Author" value="A &amp; B"/>
            </ePlot:Properties>
            <ePlot:Paper units="mm" width="297" height="210"/>
        </ePlot:Page>)",
        R"(<ePlot:Page xmlns:ePlot="DWF-ePlot:1.2" version="1.2" objectId="p" )"
        R"(name="Sheet &#x00E9;" plotOrder="2.5" color="255 128 0">)"
        R"(<ePlot:Paper units="mm" width="297" height="210" color="255 255 255"/>)"
        R"(<ePlot:Properties id="#1"><ePlot:Property name="Author" value="A &amp; B"/>)"
        R"(<ePlot:Property name="_Label" value="L" category="hidden"/></ePlot:Properties>)"
        R"(<ePlot:Resources>)"
        R"(<ePlot:GraphicResource role="2d streaming graphics" href="a.w2d" zOrder="3" )" +
            std::string(kIdentity) +
            R"(><ePlot:Properties id="#2"><ePlot:Property name="own" value="1"/>)"
            R"(</ePlot:Properties></ePlot:GraphicResource>)"
            R"(<ePlot:ImageResource role="thumbnail" mime="image/png" href="t.png" )" +
            kIdentity + R"( colorDepth="24"/></ePlot:Resources></ePlot:Page>)");
}

TEST(SectionKinds, APageWritesItsColorUnlessItIsWhite) {
    const std::string start =
        R"(<ePlot:Page xmlns:ePlot="DWF-ePlot:0.0" version="0.0" plotOrder="-1")";
    // A page that has read nothing is black, not white, so its color is written. Once white has
    // been read, the attribute disappears; a paper, in contrast, writes its white color, as the
    // page above shows.
    DWFEPlotSection page(u"folder", u"", nullptr);
    EXPECT_EQ(writtenXML(page, XMLFlag::Descriptor), start + R"( color="0 0 0"/>)");
    parseXML("<Page color='255 255 255'/>", page);
    EXPECT_EQ(writtenXML(page, XMLFlag::Descriptor), start + "/>");
}

TEST(SectionKinds, AModelSpaceIsWrittenBack) {
    // Element names are accepted without a prefix. The objectId is not kept, 1.04 is written with
    // one decimal as 1.0, and the single contentId c turns into the list contentIds with a space
    // after each id.
    expectWrittenBack<DWFEModelSection>(
        R"(<Space objectId="unread" name="Pump" version="1.04" plotOrder="1">
            <Resources><ContentResource role="texture" href="t" contentId="c"/></Resources>
            <Units type="feet"/>
        </Space>)",
        R"(<eModel:Space xmlns:eModel="DWF-eModel:1.0" version="1.0" name="Pump" plotOrder="1">)"
        R"(<eModel:Units type="feet"/><eModel:Resources>)"
        R"(<eModel:Resource role="texture" href="t" contentIds="c "/>)"
        R"(</eModel:Resources></eModel:Space>)");
}

TEST(SectionKinds, ADataSectionIsWrittenBack) {
    // A data section passes over the graphic resource and keeps the font. The missing name is
    // filled from the constructor's title, plotOrder falls back to -1, and the font gains the
    // characterCode unicode.
    expectWrittenBack<DWFDataSection>(
        R"(<Data:Section objectId="d" version="1">
            <Data:Resources>
                <Data:GraphicResource href="unread"/>
                <Data:FontResource role="font" href="f" request="2" privilege="editable"/>
            </Data:Resources>
        </Data:Section>)",
        R"(<Data:Section xmlns:Data="DWF-Data:1.0" version="1.0" objectId="d" )"
        R"(name="from the manifest" plotOrder="-1"><Data:Resources>)"
        R"(<Data:FontResource role="font" href="f" request="2" privilege="editable" )"
        R"(characterCode="unicode"/></Data:Resources></Data:Section>)");
}

TEST(SectionKinds, AGlobalSectionIsWrittenBackUnderItsName) {
    // The name Title in the descriptor does not win: the output carries folder, the name given to
    // the constructor. The outer Bookmark is only the container, so the nesting of A and A1 below
    // it has to survive.
    expectWrittenBack<DWFEPlotGlobalSection>(
        R"(<Global name="Title" version="1">
            <Bookmark><Bookmark name="A" href="a"><Bookmark name="A1"/></Bookmark></Bookmark>
            <Properties><Property name="_Label" value="L"/></Properties>
        </Global>)",
        R"(<ePlot:Global xmlns:ePlot="DWF-ePlot:1.0" version="1.0" name="folder">)"
        R"(<ePlot:Properties id="#1"><ePlot:Property name="_Label" value="L"/></ePlot:Properties>)"
        R"(<ePlot:Bookmark><ePlot:Bookmark name="A" href="a"><ePlot:Bookmark name="A1"/>)"
        R"(</ePlot:Bookmark></ePlot:Bookmark></ePlot:Global>)");
    expectWrittenBack<DWFEModelGlobalSection>(
        R"(<dwf:Global version="2"/>)",
        R"(<eModel:Global xmlns:eModel="DWF-eModel:2.0" version="2.0" name="folder"/>)");
}

std::unique_ptr<DWFSection> create(const DWFSectionBuilder& builder, const char* type) {
    // A flat list of names and values, ended by a null pointer. The type occurs twice, with and
    // without prefix, and the first one has to win over 2nd.
    const char* attributes[] = {"dwf:type", type,   "name", "n",    "title",
                                "t",        "type", "2nd",  nullptr};
    return builder.createSection(attributes, nullptr);
}

TEST(SectionBuilder, ChoosesTheKindWhoeverTheMakerIsAndKeepsTheType) {
    // The pattern is com, a maker, dwf and the kind. The maker may contain dots, as in x.labs, but
    // must not be missing, and the kind is compared with case. Types that do not fit still give a
    // plain section which keeps the type as written. Only ePlot, eModel and Data sections build an
    // interface.
    const struct {
        const char* type;
        const std::type_info& kind;
        const char* interface;
    } cases[] = {
        {"com.zorurada.dwf.ePlot", typeid(DWFEPlotSection), "ePlot"},
        {"com.zorurada.dwf.eModel", typeid(DWFEModelSection), "eModel"},
        {"com.zorurada.dwf.Data", typeid(DWFDataSection), "Data"},
        {"com.zorurada.dwf.ePlotGlobal", typeid(DWFEPlotGlobalSection), ""},
        {"com.zorurada.dwf.eModelGlobal", typeid(DWFEModelGlobalSection), ""},
        {"com.example.dwf.ePlot", typeid(DWFEPlotSection), "ePlot"},
        {"com.x.labs.dwf.eModelGlobal", typeid(DWFEModelGlobalSection), ""},
        {"com.example.dwf.eplot", typeid(DWFSection), ""},
        {"org.example.dwf.ePlot", typeid(DWFSection), ""},
        {"com..dwf.ePlot", typeid(DWFSection), ""},
        {"com.dwf.ePlot", typeid(DWFSection), ""},
        {"", typeid(DWFSection), ""},
    };
    const auto builder = DWFSectionBuilder::WithStandardKinds();
    for (const auto& [type, kind, interface] : cases) {
        const auto owned = create(*builder, type);
        // Applied to a reference to a polymorphic class, typeid gives the class of the object
        // itself, which is what the table lists.
        DWFSection& section = *owned;
        const auto built = section.buildInterface();
        EXPECT_EQ(typeid(section), kind) << type;
        EXPECT_EQ(section.type().toUTF8(), type);
        EXPECT_EQ(section.name().toUTF8() + section.title().toUTF8(), "nt");
        EXPECT_EQ(built ? built->name().toUTF8() : "", interface) << type;
    }
}

TEST(SectionBuilder, PrefersTheExactTypeAndReturnsTheFactoryItReplaces) {
    const auto builder = DWFSectionBuilder::WithStandardKinds();
    const char* const type = "com.example.dwf.ePlot";
    // The standard builder already makes a page for this type, but by the pattern, so no factory
    // is replaced and null comes back. The second call finds the factory just added under the
    // exact type and returns it, and from then on the exact entry beats the pattern.
    EXPECT_EQ(builder->addFactory(std::make_unique<DWFSection::Factory>(type)), nullptr);
    EXPECT_NE(builder->addFactory(std::make_unique<DWFGlobalSection::Factory>(type)), nullptr);
    EXPECT_NE(dynamic_cast<DWFGlobalSection*>(create(*builder, type).get()), nullptr);
    EXPECT_EQ(support::failureOf([&] { builder->addFactory(nullptr); }),
              "DWFInvalidArgumentException: No factory provided");
}

}  // namespace
}  // namespace DWFModel
