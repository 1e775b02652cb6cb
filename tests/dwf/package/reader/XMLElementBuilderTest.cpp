/*
 * Builds objects from XML attributes and compares what they write back, which covers parsing,
 * defaults and the serialized form at once. Each table row goes through expectRewritten, which
 * builds with a fresh builder and writes with the flags of that row. The flags decide the prefix
 * of the element, which attributes appear and whether anything is written at all. Bookmark trees
 * and null attribute arrays are tested directly.
 */
#include "dwf/package/reader/XMLElementBuilder.h"

#include <gtest/gtest.h>

#include "dwf/package/Bookmark.h"
#include "dwf/package/Dependency.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/Source.h"
#include "dwf/package/Units.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using support::failureOf;
using Builder = DWFXMLElementBuilder;

// The form used by the tests for elements inside an ePlot page descriptor, which mostly gives them
// the ePlot prefix.
constexpr XMLFlags kInPage = XMLFlag::Descriptor | XMLFlag::EPlot;

struct Case {
    const char* attributes;
    XMLFlags flags;
    const char* written;
};

/// Builds an object from the attributes of each case and checks what it writes.
template <class T, class... Reader>
void expectRewritten(std::unique_ptr<T> (Builder::*build)(const char**, Reader...),
                     std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        support::withAttributesOf(
            std::string("<e ") + row.attributes + "/>", [&](const char** list) {
                // The parameters after the attributes are pointers to readers, and Reader{} makes
                // each of them null.
                const auto object = (Builder().*build)(list, Reader{}...);
                EXPECT_EQ(support::writtenXML(*object, row.flags), row.written) << row.attributes;
            });
    }
}

TEST(XMLElementBuilder, InterfacesSourcesAndUnitsWriteWhatTheyRead) {
    // The name with the ePlot prefix is passed over and the one with the dwf prefix taken.
    // Attributes are written in a fixed order, not the order in which they were read.
    expectRewritten(&Builder::buildInterface,
                    {
                        {"href='h' ePlot:name='x' dwf:name='n' objectId='o'", kInPage,
                         R"(<dwf:Interface objectId="o" name="n" href="h"/>)"},
                    });
    expectRewritten(&Builder::buildSource,
                    {
                        {"objectId='o' eModel:href='h' provider='p'", kInPage,
                         R"(<dwf:Source provider="p" href="h" objectId="o"/>)"},
                    });
    expectRewritten(&Builder::buildUnits,
                    {
                        {"eModel:type='feet'", XMLFlag::EModel, R"(<eModel:Units type="feet"/>)"},
                    });
}

TEST(XMLElementBuilder, PaperWritesWhatItRead) {
    // In the first row the eModel prefix hides the width, and the defaults remain: inches, size 0
    // and white. In the second, 300 wraps to 44 and absent numbers become 0, both in the colour
    // and in the clip. The value of show is not written.
    expectRewritten(
        &Builder::buildPaper,
        {
            {"eModel:width='3'", XMLFlag::EPlot,
             R"(<Paper units="in" width="0" height="0" color="255 255 255"/>)"},
            {"show='yes' units='Metric' ePlot:width='11' height='8.5' color='300 2' clip='0 1.5'",
             kInPage,
             R"(<ePlot:Paper units="mm" width="11" height="8.5" color="44 2 0" clip="0 1.5 0 0"/>)"},
        });

    // The same paper is read twice, so the second read must replace what the first one set. The
    // unit "cm" is not recognised and gives NotGiven.
    DWFPaper paper;
    EXPECT_FALSE(support::readElement(paper, "<e show='no' units='cm'/>").show());
    EXPECT_EQ(paper.units(), DWFPaper::Units::NotGiven);
    EXPECT_TRUE(support::readElement(paper, "<e show='Y' units='inch'/>").show());
    EXPECT_EQ(paper.units(), DWFPaper::Units::Inches);
}

TEST(XMLElementBuilder, APropertyTakesItsPrefixFromTheForm) {
    // Without flags there is no prefix. A manifest uses dwf even when the ePlot flag is set as
    // well, while instances take the prefix of the section's kind.
    expectRewritten(
        &Builder::buildProperty,
        {
            {"units='u' type='t' category='c' value='v' name='n'", 0,
             R"(<Property name="n" value="v" category="c" type="t" units="u"/>)"},
            {"name='n'", XMLFlag::Manifest | XMLFlag::EPlot, R"(<dwf:Property name="n"/>)"},
            {"name='n'", XMLFlag::Instances | XMLFlag::Data, R"(<Data:Property name="n"/>)"},
            {"name='n'", XMLFlag::Content, R"(<dwf:Property name="n"/>)"},
        });
}

TEST(XMLElementBuilder, AResourceWritesWhatItReadInEachForm) {
    // The size is read up to its unit, giving 12. The first of the two spellings of the content
    // IDs counts, so "c" is dropped, while the repeated "a" is kept.
    const char* const full =
        "parentObjectId='p' objectId='o' size=' 12kB' title='t' href='h' mime='m' role='r' "
        "dwf:contentId=' a  b a' contentIds='c'";
    // The manifest form has just role, type and href, and the content form writes nothing. A
    // resource with the descriptor role is left out of the page, and a size of 0 is left out of
    // the element.
    expectRewritten(
        &Builder::buildResource,
        {
            {full, kInPage,
             R"(<ePlot:Resource role="r" mime="m" href="h" title="t" size="12" objectId="o" )"
             R"(parentObjectId="p" contentIds="a b a "/>)"},
            {full, XMLFlag::Manifest, R"(<dwf:Resource role="r" mime="m" href="h"/>)"},
            {full, XMLFlag::Content, ""},
            {"role='descriptor'", kInPage, ""},
            {"size='0' href='h'", kInPage, R"(<ePlot:Resource href="h"/>)"},
        });
}

TEST(XMLElementBuilder, AFontResourceWritesWhatItRead) {
    // "Editable" does not match because of its capital letter, so the privilege falls back to
    // noEmbedding. In a manifest a font is written as a plain resource without its font
    // attributes.
    expectRewritten(
        &Builder::buildFontResource,
        {
            {"privilege='Editable'", kInPage,
             R"(<ePlot:FontResource request="0" privilege="noEmbedding" characterCode="unicode"/>)"},
            {"canonicalName='c' logfontName='l' characterCode='glyphIdx' privilege='previewPrint' "
             "request='5' href='h'",
             kInPage,
             R"(<ePlot:FontResource href="h" request="5" privilege="previewPrint" )"
             R"(characterCode="glyphIdx" logfontName="l" canonicalName="c"/>)"},
            {"href='h' request='5'", XMLFlag::Manifest, R"(<dwf:Resource href="h"/>)"},
        });
}

TEST(XMLElementBuilder, GraphicAndImageResourcesWriteWhatTheyRead) {
    // Values equal to the defaults and the unknown orientation are not written, but the identity
    // matrix always is here.
    expectRewritten(&Builder::buildGraphicResource,
                    {
                        {"show='yes' clip='0' orientation='other'", kInPage,
                         R"(<ePlot:GraphicResource transform="1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"/>)"},
                    });
    // Short lists are filled up with zeros: the transform "2" becomes a 2 and fifteen zeros. Both
    // 'T' and '1' are read as true. With the descriptor role the element is still written, but
    // without role and href, and a negative resolution is left out.
    expectRewritten(
        &Builder::buildImageResource,
        {
            {"originalExtents='1 2 3 4' scannedResolution='300' colorDepth='24' invertColors='1' "
             "scanned='T' effectiveResolution='600' transform='2' extents='5 6 7 8' clip='1 2' "
             "zOrder='-1' show='false' orientation='decoupled' modificationTime='m' "
             "creationTime='c' "
             "description='d' author='a' href='h'",
             kInPage,
             R"(<ePlot:ImageResource href="h" author="a" description="d" creationTime="c" )"
             R"(modificationTime="m" orientation="decoupled" show="false" zOrder="-1" clip="1 2 0 0" )"
             R"(extents="5 6 7 8" transform="2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" )"
             R"(effectiveResolution="600" scanned="true" invertColors="true" scannedResolution="300" )"
             R"(colorDepth="24" originalExtents="1 2 3 4"/>)"},
            {"role='descriptor' href='h' scannedResolution='-1'", kInPage,
             R"(<ePlot:ImageResource transform="1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"/>)"},
            {"href='h'", XMLFlag::Manifest | XMLFlag::Descriptor, R"(<dwf:Resource href="h"/>)"},
        });
}

TEST(XMLElementBuilder, ABookmarkTreeIsWrittenWithoutItsRootsAttributes) {
    const auto named = [](const char* name) {
        // The builder reads names and values in pairs up to the null pointer, so the terminator is
        // required.
        const char* attributes[] = {"dwf:name", name, "href", "h", nullptr};
        return Builder().buildBookmark(attributes);
    };
    const auto root = named("root");
    // A null child is ignored: the root still counts as empty and writes nothing, and A later
    // becomes child 0.
    root->addChild(nullptr);
    EXPECT_EQ(support::writtenXML(*root, 0), "");

    root->addChild(named("A"));
    root->addChild(named("B"));
    root->children()[0]->addChild(named("A1"));
    EXPECT_EQ(support::writtenXML(*root, 0),
              R"(<dwf:Bookmark><dwf:Bookmark name="A" href="h"><dwf:Bookmark name="A1" href="h"/>)"
              R"(</dwf:Bookmark><dwf:Bookmark name="B" href="h"/></dwf:Bookmark>)");
}

TEST(XMLElementBuilder, MostClassesRefuseANullAttributeArray) {
    const std::string refusal = "DWFInvalidArgumentException: No attributes provided";
    Builder builder;
    EXPECT_EQ(failureOf([&] { builder.buildInterface(nullptr); }), refusal);
    EXPECT_EQ(failureOf([&] { builder.buildPaper(nullptr); }), refusal);
    EXPECT_EQ(failureOf([&] { builder.buildSource(nullptr); }), refusal);
    EXPECT_EQ(failureOf([&] { builder.buildBookmark(nullptr); }), refusal);
    EXPECT_EQ(failureOf([&] { builder.buildImageResource(nullptr, nullptr); }), refusal);
    // Units and dependencies accept a null array and still return an object, unlike the classes
    // above.
    EXPECT_TRUE(builder.buildUnits(nullptr));
    EXPECT_TRUE(builder.buildDependency(nullptr));
}

}  // namespace
}  // namespace DWFModel
