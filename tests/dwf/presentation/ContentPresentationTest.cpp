/*
 * Builds presentations, views and nodes directly, without a package, and checks the rules that
 * hold between them. The container tests follow the order of the nodes, the replacement of equal
 * ids, and ownership after removal. The element tests parse a single element and compare either
 * its rewritten form or the message of its refusal. The last two cover how a reference node
 * derives its URIs from other objects, which may be destroyed before it is.
 */
#include "dwf/presentation/ContentPresentation.h"

#include <gmock/gmock.h>

#include "dwf/package/Section.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace support;
using Node = DWFContentPresentationNode;
using ReferenceNode = DWFContentPresentationReferenceNode;
using View = DWFContentPresentationView;

// Ids made at run time cannot be known beforehand, so they are replaced with #1, #2 and so on
// before the comparison.
std::string documentOf(DWFXMLSerializable& object) {
    return withNumberedIds(writtenXML(object, XMLFlag::Presentation));
}

std::string labelsIn(const DWFContentPresentationNodeContainer& container) {
    std::string labels;
    for (const Node* node : container.getNodes()) labels += node->getLabel().toUTF8();
    return labels;
}

TEST(PresentationContainer, PutsANamesakeInThePlaceOfTheFirst) {
    View view;
    const auto add = [&](const char* label, const char* id) {
        return view.addNode(std::make_unique<Node>(label, id));
    };
    Node* const a = add("a", "1");
    add("b", "2");
    add("c", "");
    add("d", "");
    Node* const e = add("e", "2");
    // The second node with id 2 takes over the place of b instead of going to the end. Nodes with
    // empty ids are no namesakes, so c and d both stay.
    EXPECT_EQ(labelsIn(view), "aecd");

    // Renaming leaves two nodes with id 2, a and e, and none with id 1. So f is appended, and g
    // replaces just the first of the two, giving g, e, c, d, f.
    a->setID(u"2");
    add("f", "1");
    add("g", "2");
    EXPECT_EQ(labelsIn(view), "gecdf");

    // With false the container gives the node back instead of deleting it, so e still points to a
    // live object when the second removal finds nothing. The node keeps its owner but no longer
    // counts: after its renaming to 1, h takes the place of f.
    const auto removed = view.removeNode(e, false);
    EXPECT_EQ(removed->getOwner(), &view);
    EXPECT_EQ(view.removeNode(e, true), nullptr);
    removed->setID(u"1");
    add("h", "1");
    EXPECT_EQ(labelsIn(view), "gcdh");
}

// Writing gives a node without an id a lasting one, so a second run yields the same text. The
// container must also learn of that id, or the new node would be added beside the old one instead
// of replacing it.
TEST(PresentationContainer, KeepsAndIndexesTheIdsMadeWhileWriting) {
    View view;
    const Node* const node = view.addNode(std::make_unique<Node>("old"));
    EXPECT_EQ(documentOf(view),
              R"(<View id="#1"><Nodes><Node id="#2" label="old"/></Nodes></View>)");
    EXPECT_EQ(writtenXML(view, XMLFlag::Presentation), writtenXML(view, XMLFlag::Presentation));

    view.addNode(std::make_unique<Node>("new", node->getID()));
    EXPECT_EQ(labelsIn(view), "new");
    EXPECT_EQ(writtenXML(view, XMLFlag::Descriptor), "");
}

TEST(PresentationContainer, FindsEachOfManyAfterOthersWereRemoved) {
    View view;
    const auto add = [&](const char* label, int id) {
        return view.addNode(std::make_unique<Node>(label, DWFCore::DWFString::FormatInteger(id)));
    };
    std::vector<Node*> added;
    for (int id = 0; id < 1000; ++id) added.push_back(add("old", id));
    // Removes the 500 even ids. In the next loop the odd ids find their old nodes and are replaced
    // in place as r, while the even ones are appended as a. A stale position in the index would
    // break that order.
    for (std::size_t id = 0; id < added.size(); id += 2) view.removeNode(added[id], true);
    for (int id = 0; id < 1000; ++id) add(id % 2 ? "r" : "a", id);
    EXPECT_EQ(labelsIn(view), std::string(500, 'r') + std::string(500, 'a'));
}

// A view loses its owner at the moment of its removal. A node removed from a view keeps its owner
// for as long as the view lives, and the pointer has to be cleared when the presentation takes the
// view with it.
TEST(PresentationContainer, LeavesNoOwnerDangling) {
    auto presentation = std::make_unique<DWFContentPresentation>();
    View* const view = presentation->addView(std::make_unique<View>());
    const auto node = view->removeNode(view->addNode(std::make_unique<Node>()), false);
    const auto other =
        presentation->removeView(presentation->addView(std::make_unique<View>()), false);
    EXPECT_EQ(other->getOwner(), nullptr);
    presentation.reset();
    EXPECT_EQ(node->getOwner(), nullptr);
}

template <class Element>
std::string rewritten(std::string_view element) {
    Element object;
    // The failure text begins with the class name, a colon and a space, so cutting after the first
    // space leaves the message alone. The object is written only if reading it succeeded.
    const std::string failure = failureOf([&] { readElement(object, element); });
    return failure.empty() ? documentOf(object) : failure.substr(failure.find(' ') + 1);
}

TEST(PresentationElements, SettleOrRefuseTheirAttributes) {
    // The function pointer picks the class under test for a row. With both ids given, a view keeps
    // the schemaId and drops the setId, whereas a property reference does the opposite. An empty
    // id is refused for a view, but a property reference gets a new one.
    const struct {
        std::string (*rewrite)(std::string_view);
        const char* element;
        const char* result;
    } cases[] = {
        {rewritten<View>, "<V id='v' setId='s'/>",
         R"(<View id="v" setId="s" useDefaultPropertyIfMissing="true"/>)"},
        {rewritten<View>, "<V id='v' schemaId='t' setId='s'/>",
         R"(<View id="v" schemaId="t" useDefaultPropertyIfMissing="false"/>)"},
        {rewritten<View>, "<V id='v' useDefaultPropertyIfMissing='true' hidden='1'/>",
         R"(<View id="v"/>)"},
        {rewritten<View>, "<V setId=''/>", "Property Set ID cannot be NULL"},
        {rewritten<View>, "<V id=''/>",
         "A null id cannot be assigned to a content presentation view"},
        {rewritten<Node>, "<N id='n' dwf:label='x' exclusivity='yes' hidden='TRUE'/>",
         R"(<Node id="n"/>)"},
        {rewritten<DWFPropertyReference>, "<R id='' schemaId='t' setId='s' name='n'/>",
         R"(<PropertyReference id="#1" setId="s" name="n"/>)"},
        {rewritten<DWFPropertyReference>, "<R id='r'/>",
         "A non-null property name must be provided"},
        {rewritten<DWFPropertyReference>, "<R schemaId=''/>",
         "A non-null property schema id must be provided"},
    };
    for (const auto& [rewrite, element, result] : cases) EXPECT_EQ(rewrite(element), result);
    EXPECT_EQ(failureOf([] { View().addNode(nullptr); }),
              "DWFInvalidArgumentException: A non-null node must be provided");
}

TEST(ReferenceNode, MakesItsURIsFromResourcesAndSections) {
    DWFSection section(u"kind", u"", u"", nullptr);
    DWFResource named;
    named.setObjectID(u"r1");
    DWFResource unnamed;
    ReferenceNode node(u"", u"n");
    // The resource set next overrides this URI. The default icon behaves differently: there the
    // URI given first is kept although a resource follows.
    node.setResourceURI(u"forgotten");
    node.setResource(&named, &section);
    node.setActiveIconResource(&unnamed);
    node.setDefaultIconURI(u"kept");
    node.setDefaultIconResource(&named);
    // The resource dies at the end of this statement, so the node must notice and write no URI for
    // the expanded icon.
    node.setExpandedIconResource(std::make_unique<DWFResource>().get());

    const std::string document = writtenXML(node, XMLFlag::Presentation);
    ASSERT_THAT(section.name().toUTF8(), testing::MatchesRegex("kind_.{22}"));
    ASSERT_EQ(unnamed.objectID().length(), 22U);
    EXPECT_EQ(document,
              "<ReferenceNode resourceURI=\"section=" + section.name().toUTF8() +
                  R"(&amp;resource=r1" id="n" defaultIconURI="kept" activeIconURI="resource=)" +
                  unnamed.objectID().toUTF8() + "\"/>");
    // The prefix resource= has 9 characters and the generated object id 22, which makes 31.
    EXPECT_EQ(node.getActiveIconURI().length(), 31U);

    // An empty URI also removes what setResource supplied, so the attribute vanishes and id comes
    // first.
    node.setResourceURI({});
    EXPECT_THAT(documentOf(node), testing::StartsWith("<ReferenceNode id="));
}

TEST(ReferenceNode, KeepsURIsByReferenceBeforeThoseById) {
    ReferenceNode node(u"", u"n");
    DWFPropertyReference unnamed;
    node.setPropertyReferenceURI(u"a", u"by id");
    node.setPropertyReferenceURI(unnamed, u"replaced");
    node.setPropertyReferenceURI(unnamed, u"by object");
    // The reference is destroyed at once and its URI goes with it, so a later lookup by the same
    // id finds nothing.
    node.setPropertyReferenceURI(*std::make_unique<DWFPropertyReference>(u"gone"), u"dropped");

    EXPECT_EQ(node.getPropertyReferenceURI(unnamed), u"by object");
    // This is a different object from any used above; it finds the URI through its id.
    EXPECT_EQ(node.getPropertyReferenceURI(DWFPropertyReference(u"a")), u"by id");
    EXPECT_TRUE(node.getPropertyReferenceURI(DWFPropertyReference(u"gone")).empty());
    // URIs held by object come first although the one for a was set earlier. The unnamed reference
    // receives an id here, as the element needs one to point to.
    EXPECT_EQ(documentOf(node),
              R"(<ReferenceNode id="n"><PropertyReferenceURIs>)"
              R"(<PropertyReferenceURI propertyReferenceID="#1" uri="by object"/>)"
              R"(<PropertyReferenceURI propertyReferenceID="a" uri="by id"/>)"
              R"(</PropertyReferenceURIs></ReferenceNode>)");
    EXPECT_EQ(failureOf([&] { node.setPropertyReferenceURI(u"a", {}); }),
              "DWFInvalidArgumentException: URI cannot be a null string");
}

}  // namespace
}  // namespace DWFModel
