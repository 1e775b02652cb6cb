/*
 * Feeds small XML documents to DWFContentPresentationReader and DWFContentPresentationResource and
 * checks what is kept, dropped or refused. The string helpers wrap a fragment in its parent
 * elements; the text is parsed into a resource, which is written out again and compared with the
 * expected text. The later tests put the same documents into a package, where a section finds its
 * resources through the descriptor and loads them on request. There the descriptor has to be read
 * before a resource can be looked up.
 */
#include "dwf/presentation/ContentPresentationReader.h"

#include <typeinfo>

#include <gmock/gmock.h>

#include "dwf/package/DataSection.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "support/engine_failure.h"
#include "support/package.h"
#include "support/sample_documents.h"
#include "support/streams.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace support;
using Resource = DWFContentPresentationResource;
using Node = DWFContentPresentationNode;
using testing::EndsWith;
using testing::HasSubstr;

// The helpers use double quotes and no white space between elements, exactly as the serializer
// writes. Their results can therefore serve both as input and as expected output.
std::string document(const std::string& presentations) {
    return R"(<ContentPresentation version="1.0"><Presentations>)" + presentations +
           "</Presentations></ContentPresentation>";
}

std::string presentation(const std::string& id, const std::string& views) {
    return "<Presentation id=\"" + id + "\"><Views>" + views + "</Views></Presentation>";
}

std::string view(const std::string& id, const std::string& nodes) {
    return "<View id=\"" + id + "\"><Nodes>" + nodes + "</Nodes></View>";
}

std::string withNodes(const std::string& nodes) {
    return document(presentation("p", view("v", nodes)));
}

std::string withScene(const std::string& changes) {
    // A scene without changes is written in the short form, so an empty string must give that form
    // for comparisons to hold.
    const std::string scene =
        changes.empty() ? "<ModelScene/>" : "<ModelScene>" + changes + "</ModelScene>";
    return withNodes("<ModelViewNode id=\"m\">" + scene + "</ModelViewNode>");
}

// Passing false to getInputStream asks for the text written from the objects in memory, so
// whatever the reader dropped or settled shows up as a difference from the input.
std::string rewritten(const std::string& text) {
    Resource resource;
    parseXML(text, resource);
    return readToEnd(*resource.getInputStream(false));
}

std::string nodesRead(const Resource& resource) {
    std::string labels;
    for (const Node* node : resource.getNodes()) labels += node->getLabel().toUTF8();
    return labels;
}

// Pairs what a scene is given with what it writes back. The first row leaves nothing: its changes
// are incomplete or stand outside an instance. A Camera with positionY but no positionX is
// dropped, for example, while the next test keeps one that has positionX.
TEST(PresentationReader, SettlesIncompleteSceneChanges) {
    const auto ofInstance = [](const std::string& changes) {
        return R"(<InstanceAttributes id="i">)" + changes + "</InstanceAttributes>";
    };
    // Several rows settle to this one plane. Given a count of 1, a plane without an a is skipped,
    // the first complete one is taken and a further one is ignored. A count of 2000000000 with a
    // single plane is written as 1, so the count written is that of the planes read. A negative
    // count gives 0.
    const std::string onePlane =
        R"(<CuttingPlane count="1"><Planes><Plane a="1" b="0" c="0" d="0"/></Planes></CuttingPlane>)";
    const std::pair<std::string, std::string> cases[] = {
        {"<Camera positionY='1'/><DisplayMode mode='Wire'/><AttributeLock type='Camera'/>"
         "<Visibility mask='1'/><ModellingMatrix/><GeometricVariation/><Channel type='bump' "
         "name='n'/>"
         "<Plane a='1'/><UserAttributes x:k='v'/>",
         ""},
        {"<CuttingPlane count='1'><Plane b='9'/><Plane a='1'/><Plane a='2'/></CuttingPlane>",
         onePlane},
        {"<CuttingPlane count='2000000000'><Plane a='1'/></CuttingPlane>", onePlane},
        {"<CuttingPlane><CuttingPlane count='1'><Plane a='1'/></CuttingPlane></CuttingPlane>",
         onePlane},
        {"<CuttingPlane count='-1'><Plane a='1'/></CuttingPlane><UserAttributes plain='1' "
         "x:k='v'/>",
         R"(<CuttingPlane count="0"><Planes/><UserAttributes x:k="v"/></CuttingPlane>)"},
        {ofInstance("<InstanceVisibility state='ON'/><TextureMatrix elements='1  2'/>"),
         ofInstance(R"(<InstanceVisibility state="off"/>)"
                    R"(<TextureMatrix elements="1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0"/>)")},
        {ofInstance("<Color mask='256'><Channel type='mirror' red='1' green='1'/>"
                    "<Channel type='bump' red='1' green='1' blue='1'/><Channel name='n'/></Color>"),
         ofInstance(R"(<Color mask="384"><Channels/></Color>)")},
    };
    // Two rows in the table rest on finer rules. A state of ON reads as off because case matters,
    // and a matrix with 2 elements is filled up with 14 zeros. The Color mask of 256 comes back as
    // 384, which is 256 + 128, though none of its incomplete or unnamed channels is written.
    for (const auto& [given, kept] : cases) EXPECT_EQ(rewritten(withScene(given)), withScene(kept));
}

// The match is exact and case-sensitive, and any other text, even an empty one, falls back to
// Orthographic. The cameras carry positionX because without it they would not be kept at all.
TEST(PresentationReader, ReadsACameraAsPerspectiveOnlyWhenItSaysSo) {
    for (const auto& [given, kept] : {std::pair{"Perspective", "Perspective"},
                                      {"Orthographic", "Orthographic"},
                                      {"perspective", "Orthographic"},
                                      {"", "Orthographic"}}) {
        EXPECT_THAT(rewritten(withScene(std::string("<Camera positionX='1' projectionType='") +
                                        given + "'/>")),
                    HasSubstr(std::string(" projectionType=\"") + kept + '"'))
            << given;
    }
}

// Nests other changes inside a Color that is still open. An element that built no change must not
// end the Color when its own end tag arrives, or the red channel after it would be lost. A nested
// change that is complete is recorded first, because the Color is recorded only at its own end.
TEST(PresentationReader, EndsOnlyTheChangeThatAnElementBuilt) {
    const auto ofInstance = [](const std::string& changes) {
        return R"(<InstanceAttributes id="a">)" + changes + "</InstanceAttributes>";
    };
    const std::string red = R"(<Channel type="diffuse" red="1" green="0" blue="0"/>)";
    const std::string redColor = R"(<Color mask="1"><Channels>)" + red + "</Channels></Color>";
    const std::pair<std::string, std::string> cases[] = {
        {"<Color mask='1'><Visibility/><ModellingMatrix/><TextureMatrix/><Channels>" + red +
             "</Channels></Color>",
         ofInstance(redColor)},
        {"<Color mask='1'><Visibility mask='1' value='0'/>" + red + "</Color>",
         ofInstance(R"(<Visibility mask="1" value="0"/>)" + redColor)},
        {"<Color mask='1'><ModellingMatrix elements='2'/>" + red + "</Color>",
         ofInstance(R"(<ModellingMatrix elements="2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"/>)" + redColor)},
        // A cutting plane belongs to no instance.
        {"<Color mask='1'><CuttingPlane count='1'><Plane a='1'/></CuttingPlane>" + red + "</Color>",
         std::string(R"(<InstanceAttributes id="a"/>)") +
             R"(<CuttingPlane count="1"><Planes><Plane a="1" b="0" c="0" d="0"/></Planes>)"
             "</CuttingPlane>" +
             ofInstance(redColor)},
    };
    // In the last row the cutting plane forces the instance scope shut. That leaves an empty scope
    // for a, then the plane, then a second scope for a that holds the Color.
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(rewritten(withScene(ofInstance(given))), withScene(kept)) << given;
    }
}

// Known elements count only beneath their proper parent. Nodes, references and even a complete
// Views element are ignored once an unknown element encloses them, so the presentation p comes out
// empty and neither a node nor the view v can be found.
TEST(PresentationReader, DropsWhatHasNoPlace) {
    Resource resource;
    parseXML(document(presentation("p",
                                   "<Other><ReferenceNode id='r'><Node id='in'/></ReferenceNode>"
                                   "<Node id='n'/><PropertyReference name='n'/></Other>") +
                      "<Other><Views>" + view("v", "<Node id='x'/>") + "</Views></Other>"),
             resource);
    EXPECT_EQ(readToEnd(*resource.getInputStream(false)), document(R"(<Presentation id="p"/>)"));
    EXPECT_FALSE(resource.getNodes()->valid());
    EXPECT_EQ(resource.getView(u"v"), nullptr);
}

TEST(PresentationReader, ReadsOnlyWhatItsFlagsAskFor) {
    // Records what the reader hands over. The version starts at -1, a value the document does not
    // contain, so a provideVersion that was not called can be told from one that read 1.
    struct Reader : DWFContentPresentationReader {
        explicit Reader(std::uint32_t flags) : DWFContentPresentationReader(nullptr, flags) {}
        double provideVersion(double read) override { return version = read; }
        std::unique_ptr<DWFContentPresentation> provideContentPresentation(
            std::unique_ptr<DWFContentPresentation> read) override {
            written += writtenXML(*read, XMLFlag::Presentation);
            return read;
        }
        double version = -1;
        std::string written;
    };
    // The trailing space keeps a search for one element from matching its container: without it,
    // View would also be found in Views and Node in Nodes.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {Reader::eProvidePresentations, "<Presentation "},
        {Reader::eProvideViews, "<View "},
        {Reader::eProvidePropertyReferences, "<PropertyReference "},
        {Reader::eProvideNodes, "<Node "},
        {Reader::eProvideReferenceNodes, "<ReferenceNode "},
        {Reader::eProvideModelViewNodes, "<ModelViewNode "},
    };
    for (const auto& [flag, element] : cases) {
        Reader reader(Reader::eProvideAll & ~flag);
        parseXML(kSamplePresentations, reader);
        EXPECT_THAT(reader.written, testing::Not(HasSubstr(element)));
        // Without the flag for presentations, provideContentPresentation is not called at all, so
        // nothing is collected. With any other flag cleared, the presentation still arrives,
        // merely without that kind of element.
        EXPECT_EQ(reader.written.empty(), flag == Reader::eProvidePresentations);
        EXPECT_EQ(reader.version, 1);
    }
    Reader nothing(0);
    parseXML(kSamplePresentations, nothing);
    EXPECT_EQ(nothing.version, -1);
}

// The inner CuttingPlane belongs to the ModelViewNode a, which the plain Node with the same id
// then displaces and so destroys. The UserAttributes that follow, still inside the outer
// CuttingPlane, must not reach for that change. They are dropped, and the scene of m stays empty.
TEST(PresentationReader, SurvivesTheDisplacementOfTheNodeThatItsChangeBelongsTo) {
    EXPECT_THAT(
        rewritten(withScene("<CuttingPlane><ModelViewNode id='a'><CuttingPlane/></ModelViewNode>"
                            "<Node id='a'/><UserAttributes x:k='v'/></CuttingPlane>")),
        HasSubstr(R"(<Nodes><Node id="a"/></Nodes><ModelScene/>)"));
}

TEST(PresentationReader, StartsAfreshAfterADocumentCutOffAnywhere) {
    // Cuts the sample before each of its tags in turn, beginning with an empty text, until find
    // reports no further tag.
    for (std::size_t end = 0; end != std::string::npos;
         end = kSamplePresentations.find('<', end + 1)) {
        Resource resource;
        // The same resource parses the cut text and then the whole one. State left over from the
        // first parse, such as open elements or half-built nodes, would show up as a difference
        // from the sample or in the order of the labels.
        parseXML(kSamplePresentations.substr(0, end), resource);
        parseXML(kSamplePresentations, resource);
        ASSERT_EQ(readToEnd(*resource.getInputStream(false)), kSamplePresentations) << end;
        ASSERT_EQ(nodesRead(resource), "cbad") << end;
    }
}

// A later element with the same id under the same parent displaces the earlier one with all it
// contains. The second p removes the view gone and x, the second v removes y, and the node
// labelled 4 removes the one labelled 2 together with its child z. The lookups by id must forget
// them all.
TEST(PresentationResource, HandsOutNothingThatANamesakeDisplaced) {
    Resource resource;
    parseXML(
        document(presentation("p", view("gone", "<Node id='x' label='0'/>")) +
                 presentation("p", view("v", "<Node id='y' label='1'/>") +
                                       view("v",
                                            "<Node id='n' label='2'><Node id='z' label='3'/></Node>"
                                            "<Node id='n' label='4'/>") +
                                       view("w", "<Node id='n' label='5'/>"))),
        resource);
    // Ids need to be unique only within one view: n lives on in v as 4 and in w as 5. A lookup
    // through the resource finds the later one.
    EXPECT_EQ(nodesRead(resource), "45");
    EXPECT_EQ(resource.getNode(u"n")->getLabel(), u"5");
    EXPECT_EQ(resource.getNode(u"n")->getResource(), &resource);
    EXPECT_EQ(resource.getView(u"v")->getNodes()->get()->getLabel(), u"4");
    EXPECT_EQ(resource.getView(u"gone"), nullptr);
    for (const char* id : {"x", "y", "z"}) EXPECT_EQ(resource.getNode(id), nullptr) << id;
}

// Each stream holds the text as it was when asked for. The first lacks the namespace added after
// it was taken, the second has it, and both can still be read after the resource is gone.
TEST(PresentationResource, WritesEachStreamAnewAndForKeeps) {
    auto resource = std::make_unique<Resource>();
    resource->addPresentation(std::make_unique<DWFContentPresentation>(u"", u"p"));
    const auto first = resource->getInputStream(true);
    resource->addNamespace(u"x", u"urn:a");
    const auto second = resource->getInputStream(true);
    // The Data prefix goes to the two outer elements, while the Presentation inside them keeps its
    // plain name.
    EXPECT_THAT(
        writtenXML(*resource, XMLFlag::Presentation | XMLFlag::Descriptor | XMLFlag::Data),
        EndsWith(R"(<Presentation id="p"/></Data:Presentations></Data:ContentPresentation>)"));
    resource.reset();
    EXPECT_EQ(readToEnd(*first), document(R"(<Presentation id="p"/>)"));
    EXPECT_THAT(readToEnd(*second),
                HasSubstr(R"(<ContentPresentation xmlns:x="urn:a" version="1.0">)"));
}

/// A package of one data section, whose descriptor lists `presentations` as `element`.
struct Package {
    // The manifest lists the descriptor and p.xml; m.xml is named by the descriptor alone. Passing
    // another name as the element makes the section build p.xml as a different class of resource.
    // The section is found while the members are initialised, but its resources are known only
    // after readDescriptor.
    explicit Package(const std::string& presentations,
                     const std::string& element = "ContentPresentationResource")
        : file({{"manifest.xml", "<dwf:Manifest><dwf:Sections><dwf:Section type='" +
                                     DWFCore::DWFString(DWFDataSection::kType).toUTF8() +
                                     "' name='s'><dwf:Toc>"
                                     "<dwf:Resource role='descriptor' href='d.xml'/>"
                                     "<dwf:Resource role='content presentation' href='p.xml'/>"
                                     "</dwf:Toc></dwf:Section></dwf:Sections></dwf:Manifest>"},
                {"d.xml", "<Data:Section><Data:Resources><Data:" + element +
                              " role='content presentation' href='p.xml' objectId='o'/>"
                              "<Data:ContentPresentationResource role='markup content presentation'"
                              " href='m.xml'/></Data:Resources></Data:Section>"},
                {"p.xml", presentations},
                {"m.xml", withNodes("<Node label='markup'/>")}}) {
        section.readDescriptor();
    }

    // The href must be one that the descriptor lists, because the result of the lookup is
    // dereferenced. A resource of another class makes the cast throw std::bad_cast.
    Resource& resource(const char* href = "p.xml") const {
        return dynamic_cast<Resource&>(*section.findResourceByHREF(href));
    }

    // The order of these members matters: the reader is built from the file, and the section is a
    // reference found through the reader's manifest.
    PackageFile file;
    DWFPackageReader reader{file.file()};
    DWFSection& section = *reader.getManifest().findSectionByName(u"s");
};

TEST(SectionPresentations, AreLoadedOnceFromAPackageAndWrittenBackUnchanged) {
    // The XML declaration is absent from what the objects write. It therefore shows whether a
    // stream holds the packaged bytes, as with true below, or newly written text, as with false.
    const std::string packaged = "<?xml version='1.0'?>\n" + kSamplePresentations;
    Package package(packaged);
    Resource& resource = package.resource();
    EXPECT_EQ(readToEnd(*resource.getInputStream(true)), packaged);

    package.section.loadContentPresentations();
    // The address is kept to show that the second load does nothing: reading again would displace
    // the node with a new one of the same id.
    const Node* const node = resource.getNode(u"m");
    package.section.loadContentPresentations();
    EXPECT_EQ(resource.getNode(u"m"), node);
    EXPECT_EQ(nodesRead(resource), "cbad");
    EXPECT_EQ(nodesRead(package.resource("m.xml")), "markup");

    const std::string written = readToEnd(*resource.getInputStream(false));
    EXPECT_EQ(written, kSamplePresentations);
    EXPECT_TRUE(isWellFormed(written));
    // The descriptor form carries the objectId and the class's own element name; the manifest form
    // has neither and is a plain Resource.
    EXPECT_EQ(
        writtenXML(resource, XMLFlag::Descriptor | XMLFlag::EPlot),
        R"(<ePlot:ContentPresentationResource role="content presentation" href="p.xml" objectId="o"/>)");
    EXPECT_EQ(writtenXML(resource, XMLFlag::Manifest),
              R"(<dwf:Resource role="content presentation" href="p.xml"/>)");
}

TEST(SectionPresentations, GoToAnyReaderOrThroughAFilter) {
    // Takes over plain nodes in passing and drops the one whose id is leaf by returning null,
    // which leaves out that node alone.
    struct Taker : DWFContentPresentationReader {
        std::unique_ptr<Node> provideNode(std::unique_ptr<Node> node) override {
            labels += node->getLabel().toUTF8();
            return node->getID() == u"leaf" ? nullptr : std::move(node);
        }
        std::string labels;
    };
    Package package(kSamplePresentations);
    auto taker = std::make_unique<Taker>();
    package.section.readContentPresentations(*taker, nullptr);
    // Given a reader but no resource, the section reads both of its documents, so the label from
    // m.xml is included. The resources themselves stay empty.
    EXPECT_EQ(taker->labels, "camarkup");
    EXPECT_EQ(nodesRead(package.resource()), "");

    package.section.readContentPresentations(taker.get(), &package.resource());
    // The filter can go once the reading is done. The load that follows finds p.xml already read
    // and leaves it alone, otherwise the c that the filter dropped would come back.
    taker.reset();
    package.section.loadContentPresentations();
    EXPECT_EQ(nodesRead(package.resource()), "bad");
}

// The presentation p is complete before q fails on an empty node id, so p stays. A failed load
// does not count as done: the second attempt reads again and fails alike, and the new p displaces
// the old one, which is why the label appears once, not twice.
TEST(SectionPresentations, FailAgainWhenTheDocumentIsStillBad) {
    Package package(document(presentation("p", view("v", "<Node id='n' label='kept'/>")) +
                             presentation("q", view("w", "<Node><Node id=''/></Node>"))));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(failureOf([&] { package.section.loadContentPresentations(); }),
                    EndsWith("A null id cannot be assigned to a content presentation node"));
        EXPECT_EQ(nodesRead(package.resource()), "kept");
    }
}

// Loading finds the wrong class through a cast and throws std::bad_cast, while
// readContentPresentations checks the resource it is given and reports an invalid argument.
TEST(SectionPresentations, NeedAResourceOfTheirOwnClass) {
    Package package(kSamplePresentations, "Resource");
    EXPECT_THROW(package.section.loadContentPresentations(), std::bad_cast);
    DWFResource* const plain = package.section.findResourceByHREF(u"p.xml");
    EXPECT_EQ(failureOf([&] { package.section.readContentPresentations(nullptr, plain); }),
              "DWFInvalidArgumentException: The resource must be a content presentation resource");
}

}  // namespace
}  // namespace DWFModel
