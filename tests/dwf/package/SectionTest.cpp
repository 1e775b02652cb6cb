/*
 * Checks the life of a section's resources: how a descriptor replaces those from the manifest, how
 * the pairs of resource and content follow them, and what is written afterwards. Packages are
 * described in place and opened by OpenPackage, while sections without a package are filled
 * through add. resourcesOf and contentsOf turn the state of a section into short text, so that
 * order, duplicates and leftovers show up in one comparison.
 */
#include "dwf/package/Section.h"

#include <gmock/gmock.h>

#include "dwf/package/EPlotSection.h"
#include "support/engine_failure.h"
#include "support/open_package.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace DWFCore;
using support::failureOf;
using support::OpenPackage;
using support::SamplePackage;
using testing::ElementsAre;

// The section takes over the resource. The returned reference stays good after the move, because
// only the pointer changes hands, but it ends with the resource when the section lets go of it.
DWFResource& add(DWFSection& section, std::string_view element) {
    auto resource = std::make_unique<DWFResource>();
    DWFResource& added = support::readElement(*resource, element);
    section.addResource(std::move(resource));
    return added;
}

/// "href title" of each resource, in the order of the filter's walk.
std::vector<std::string> resourcesOf(const DWFSection& section) {
    std::vector<std::string> found;
    for (const auto& [mime, resource] : section.getResourcesByMIME()) {
        // A resource without a title leaves the space at the end, as in "s\\b ".
        found.push_back(resource->href().toUTF8() + " " + resource->title().toUTF8());
    }
    return found;
}

/// "resource>content " for each pair.
std::string contentsOf(const DWFSection& section) {
    DWFSection::ResourceContentMap map;
    section.getResourceContentMapping(map);
    std::string text;
    for (const auto& [resource, id] : map) text += resource.toUTF8() + ">" + id.toUTF8() + " ";
    return text;
}

TEST(Section, ADescriptorReplacesTheManifestsResourcesHoweverOftenItIsRead) {
    OpenPackage package(SamplePackage{{{
        .name = "s",
        .resources = {{.name = "a", .attributes = "title='A' objectId='r' contentIds='c'"},
                      {.name = "b", .element = ""},
                      {.name = "c", .element = "Resource", .attributes = "title='C'"}},
        .elements = "<Paper width='8'/><Properties><Property name='_Label' value='L'/>"
                    "<Property name='_LabelIconResourceID' value='r'/>"
                    "<Property name='_InitialURI' value='U'/></Properties>",
    }}});
    auto& page = package.section<DWFEPlotSection>(u"s");
    // Repeated reading must not pile anything up: a and c are replaced and not doubled, and the
    // properties stay at three. The descriptor does not list b, so its manifest entry remains,
    // without a title.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(page.readDescriptor()->href(), u"s\\descriptor.xml");
        EXPECT_THAT(resourcesOf(page),
                    ElementsAre("s\\b ", "s\\a A", "s\\c C", "s\\descriptor.xml "));
        EXPECT_EQ(page.propertiesInOrder().size(), 3U);
        EXPECT_EQ(contentsOf(page), "r>c ");
    }
    EXPECT_EQ(page.paper()->width(), 8);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_THAT((std::array{page.label(), page.labelIconResourceId(), page.initialURI()}),
                ElementsAre(u"L", u"r", u"U"));
}

TEST(Section, ListsADescriptorsResourcesElsewhereOnRequest) {
    OpenPackage package(SamplePackage{{{
        .name = "s",
        .resources = {{.name = "a", .attributes = "title='A'"},
                      {.name = "b", .element = ""},
                      {.name = "d", .element = "Resource", .attributes = "title='D'"}},
        .elements = "<Paper width='8'/><Properties><Property name='_Label' value='L'/>"
                    "</Properties>",
    }}});
    auto& page = package.section<DWFEPlotSection>(u"s");
    const std::vector<std::string> own = resourcesOf(page);

    // Only the resources go to the other container. Paper and label still land in the page, whose
    // own resources stay as they were until the ordinary read at the end replaces them. b is
    // missing from the list because the descriptor does not name it.
    DWFResourceContainer listed;
    EXPECT_EQ(page.readDescriptorListingTo(listed)->href(), u"s\\descriptor.xml");
    EXPECT_EQ(resourcesOf(page), own);
    std::vector<std::string> got;
    for (const auto& [mime, resource] : listed.getResourcesByMIME())
        got.push_back(resource->href().toUTF8() + " " + resource->title().toUTF8());
    EXPECT_THAT(got, ElementsAre("s\\a A", "s\\d D"));
    EXPECT_EQ(page.paper()->width(), 8);
    EXPECT_EQ(page.label(), u"L");

    page.readDescriptor();
    EXPECT_THAT(resourcesOf(page), ElementsAre("s\\b ", "s\\a A", "s\\d D", "s\\descriptor.xml "));
}

TEST(Section, ADescriptorThatListsItselfStaysTheDescriptor) {
    for (const std::string element : {"Resource", "FontResource", "GraphicResource",
                                      "ImageResource", "ContentPresentationResource"}) {
        OpenPackage package(SamplePackage{{{
            .name = "s",
            .descriptor = "<Page><Resources><" + element +
                          " href='s\\descriptor.xml' title='T'/><Resource href='x'/>"
                          "</Resources></Page>",
        }}});
        DWFSection& page = package.section(u"s");
        // The pointer is taken before reading, so the comparisons show that the very same object
        // survives. The title T is not taken over either, which is why the last entry ends in a
        // bare space.
        const DWFResource* const descriptor = page.findResourceByHREF(u"s\\descriptor.xml");
        EXPECT_EQ(page.readDescriptor(), descriptor);
        EXPECT_EQ(page.readDescriptor(), descriptor);
        EXPECT_THAT(resourcesOf(page), ElementsAre("x ", "s\\descriptor.xml ")) << element;
    }
}

TEST(Section, KeepsTheManifestsResourceUntilItsReplacementIsWhole) {
    // A resource from the descriptor takes the old one's place only when its element is closed. In
    // the first case it is, and New appears. In the second the text just ends, which raises no
    // failure, and in the third a wrong end tag raises one; in both the manifest's resource is
    // still there.
    const struct {
        std::string ending, failure, kept;
    } cases[] = {
        {"<Properties><Property name='p'/></Properties></X></Resources></Page>", "", "s\\a New"},
        {"<Properties><Property name='p'/>", "", "s\\a "},
        {"<Properties></Resources>", "DWFIOException: mismatched tag [line: 1]", "s\\a "},
    };
    for (const std::string element :
         {"Resource", "FontResource", "GraphicResource", "ImageResource"}) {
        // Taken by value because the placeholder X in the ending is replaced by the element name,
        // and the table must stay unchanged for the next element. Only the first ending contains
        // an X.
        for (auto [ending, failure, kept] : cases) {
            if (const auto at = ending.find('X'); at != std::string::npos)
                ending.replace(at, 1, element);
            OpenPackage package(SamplePackage{{{
                .name = "s",
                .resources = {{.name = "a", .element = ""}},
                .descriptor = "<Page><Resources><" + element +
                              " href='s\\a' title='New' mime='application/x-w2d'>" + ending,
            }}});
            DWFSection& page = package.section(u"s");
            EXPECT_EQ(failureOf([&] { page.readDescriptor(); }), failure) << element << ending;
            EXPECT_THAT(resourcesOf(page), ElementsAre(kept, "s\\descriptor.xml "))
                << element << ending;
        }
    }
}

TEST(Section, ReadsItsFirstDescriptorIntoAnyReader) {
    OpenPackage package(SamplePackage{{{
        .name = "s",
        .resources = {{"another.xml", "<Page name='other'/>", "text/xml", "descriptor"}},
        .kind = "Unregistered",
    }}});
    DWFSection& plain = package.section(u"s");
    DWFEPlotSection page(u"", u"", nullptr);
    // A section of an unregistered type cannot interpret a descriptor itself, so it needs a
    // reader, and a page can serve as one. The first descriptor is the package's own, with the
    // name s; another one has to be passed explicitly. What is read lands in the reader, and the
    // section itself stays untitled.
    plain.readDescriptor(&page);
    EXPECT_EQ(page.title(), u"s");
    plain.readDescriptor(page, *plain.findResourceByHREF(u"s\\another.xml"));
    EXPECT_EQ(page.title(), u"other");
    EXPECT_TRUE(plain.title().empty());
}

TEST(Section, SaysWhyItCannotReadItsDescriptor) {
    OpenPackage package(SamplePackage{{
        {.name = "plain", .kind = "Unregistered"},
        {.name = "without", .descriptor = ""},
        {.name = "broken", .descriptor = "<Page name='so far'><a></Page>"},
    }});
    const auto failure = [](DWFSection& section) {
        return failureOf([&] { section.readDescriptor(); });
    };
    EXPECT_EQ(
        failure(package.section(u"plain")),
        "DWFInvalidArgumentException: A section descriptor reader interface must be provided");
    EXPECT_EQ(failure(package.section(u"without")),
              "DWFDoesNotExistException: This section does not have a descriptor");
    EXPECT_EQ(failure(package.section(u"broken")), "DWFIOException: mismatched tag [line: 1]");
    // Attributes take effect while the document is being parsed, so what came before the error is
    // kept.
    EXPECT_EQ(package.section(u"broken").title(), u"so far");

    DWFEPlotSection unpackaged(u"", u"", nullptr);
    // This resource has the right role and is found as the descriptor, but no package stands
    // behind it to deliver a stream.
    add(unpackaged, "<Resource role='descriptor'/>");
    EXPECT_EQ(failure(unpackaged), "DWFNullPointerException: The resource has no stream to read");
}

TEST(Section, FollowsTheContentsOfItsResources) {
    DWFSection section(u"", u"", u"", nullptr);
    DWFResource& first = add(section, "<Resource href='1' objectId='r1' contentIds='a b'/>");
    add(section, "<Resource href='2' objectId='r2' contentIds='a'/>");
    EXPECT_EQ(contentsOf(section), "r1>a r1>b r2>a ");

    // Exchanges a for b. The resource already had b, so the result holds it once and not twice.
    // Both arguments are taken from the id list that the call itself shortens.
    section.updateResourceContentMapping(&first, first.contentIDs()[0], first.contentIDs()[1]);
    // Here the resource is found by its object id; a stays and c is added.
    section.updateResourceContentMapping(u"r2", u"", u"c");
    EXPECT_EQ(contentsOf(section), "r1>b r2>a r2>c ");
    EXPECT_THAT(first.contentIDs(), ElementsAre(u"b"));

    // The caller now owns the resource, and its pairs leave the section with it. Observing it
    // again after its last content id is gone brings no pair back.
    const auto removed = section.removeResource(first);
    removed->removeContentID(u"b");
    section.observeResource(*removed);
    EXPECT_EQ(contentsOf(section), "r2>a r2>c ");

    EXPECT_EQ(failureOf([&] { section.updateResourceContentMapping(nullptr, u"a", u"b"); }),
              "DWFNullPointerException: The resource should not be null.");
    EXPECT_EQ(failureOf([&] { section.updateResourceContentMapping(u"r3", u"a", u"b"); }),
              "DWFNullPointerException: A resource with the given object ID was not found.");
}

TEST(Section, WritesItsLabelIconByTheResourceWhileThatLives) {
    DWFSection section(u"", u"", u"", nullptr);
    const auto written = [&] {
        return support::withNumberedIds(support::writtenXML(section, XMLFlag::Descriptor));
    };
    EXPECT_EQ(written(), "");

    // Both ways of naming the icon are set, and the resource wins. The resource has no id of its
    // own, so one is generated; #2 in the property and in the resource element shows that both use
    // the same one, although the property is written first.
    DWFResource& icon = add(section, "<Resource href='i'/>");
    section.setLabelIconResource(&icon);
    section.setLabelIconResourceId(u"by id");
    const std::string start =
        R"(<dwf:Properties id="#1"><dwf:Property name="_LabelIconResourceID" value=")";
    const std::string end = R"(" category="hidden"/></dwf:Properties>)";
    EXPECT_EQ(written(),
              start + "#2" + end +
                  R"(<dwf:Resources><dwf:Resource href="i" objectId="#2"/></dwf:Resources>)");

    // The returned owner is dropped at once, which destroys the resource. The section must then
    // fall back to the plain id and not touch the dead pointer.
    section.removeResource(icon);
    EXPECT_EQ(written(), start + "by id" + end);
}

TEST(Section, WritesItsManifestEntryEvenWhenADescriptorIsAskedForToo) {
    DWFEPlotSection page(u"", u"", nullptr);
    // Naming the base class makes the page read the element as a manifest entry instead of a
    // descriptor. Of the two types the first, T, is kept, and rename puts it in front of the new
    // name: ABC becomes T_ABC.
    support::readElement<DWFSection>(page, "<Section dwf:type='T' title='t' name='n' type='U'/>");
    page.rename(u"ABC");
    EXPECT_EQ(support::writtenXML(page, XMLFlag::Manifest | XMLFlag::Descriptor),
              R"(<dwf:Section type="T" name="T_ABC" title="t">)"
              R"(<dwf:Source/><dwf:Toc/></dwf:Section>)");
    EXPECT_EQ(support::writtenXML(page, XMLFlag::Content), "");
}

}  // namespace
}  // namespace DWFModel
