/*
 * Records scene changes in a DWFContentPresentationModelViewNode and compares the XML it writes.
 * Setters add a change at once, while a handler adds itself when it is notified. Changes to an
 * instance stand inside an InstanceAttributes scope, which the node closes and reopens around
 * changes that belong to the whole scene. The helpers strip the outer scene element so that tests
 * can join expected pieces, and fill supplies one node to several tests that write, insert or
 * replay it.
 */
#include <gmock/gmock.h>

#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwf/presentation/w3d/StreamToolkit.h"
#include "dwf/publisher/model/SceneChanges.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace support;
using Node = DWFContentPresentationModelViewNode;

const std::string kEdges = R"(<DisplayMode mode="Edges"/>)";
const std::string kHidden = R"(<InstanceVisibility state="off"/>)";
const std::string kNoInstance =
    "DWFIllegalStateException: There is no currently instance to receive this change";

// A scope without changes is written in the short form, so the empty case needs its own ending.
std::string scope(const std::string& id, const std::string& changes) {
    const std::string start = "<InstanceAttributes id=\"" + id + '"';
    return start + (changes.empty() ? "/>" : ">" + changes + "</InstanceAttributes>");
}

std::string changesOf(Node& node) {
    // The qualified call bypasses the node's own serializeXML, so the scene is written without the
    // node's element around it.
    const std::string scene =
        writtenXML([&](DWFXMLSerializer& to) { node.DWFModelScene::serializeXML(to, 0); });
    const std::size_t start = scene.find('>') + 1;
    // In the short form the first closing bracket is also the last character, so nothing follows
    // it and there are no changes. Otherwise the text between the start tag and the last tag is
    // returned.
    return start == scene.size() ? "" : scene.substr(start, scene.rfind('<') - start);
}

/// One change of every kind.
void fill(Node& node) {
    node.setCurrentInstanceID(u"a");
    node.setVisibility(true);
    node.setTransparency(false);
    node.setGeometricVariationIndex(3);
    node.lockAttribute(Node::eColor);
    // No attribute has the value 64, so the element is written without a type.
    node.unlockAttribute(static_cast<Node::Attribute>(64));
    // Asking for a handler records nothing by itself; Notify puts it among the changes. An
    // untouched one writes its defaults, such as the identity for the texture matrix.
    node.getColorHandler()->Notify();
    node.getTextureMatrixHandler()->Notify();
    node.getCuttingPlaneHandler()->Notify();
    node.getVisibilityHandler()->Notify();
    node.setCamera({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11}, W3DCamera::Projection{2}}, true);
    node.setDisplayMode(Node::DisplayMode{7});
    node.close();
}

// The cutting plane, the camera and the display mode belong to no instance. The scope of a is
// therefore closed before the plane and opened once more for the Visibility that follows, which is
// why a appears twice.
TEST(ModelViewNode, WritesEveryKindOfChange) {
    Node node;
    fill(node);
    EXPECT_EQ(changesOf(node),
              scope("a", R"(<InstanceVisibility state="on"/><InstanceTransparency state="off"/>)"
                         R"(<GeometricVariation index="3"/><AttributeLock type="Color"/>)"
                         R"(<AttributeUnlock/><Color mask="0"><Channels/></Color>)"
                         R"(<TextureMatrix elements="1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"/>)") +
                  R"(<CuttingPlane count="0"><Planes/></CuttingPlane>)" +
                  scope("a", R"(<Visibility mask="0" value="0"/>)") +
                  R"(<Camera positionX="1" positionY="2" positionZ="3" targetX="4" targetY="5")"
                  R"( targetZ="6" upVectorX="7" upVectorY="8" upVectorZ="9" fieldWidth="10")"
                  R"( fieldHeight="11" projectionType="Perspective" smoothTransition="true"/>)"
                  R"(<DisplayMode mode="ShadedWithEdges"/>)");
}

TEST(ModelViewNode, WritesTheProjectionOfItsCamera) {
    const std::pair<W3DCamera::Projection, std::string> cases[] = {
        {W3DCamera::eOrthographic, "Orthographic"},
        {W3DCamera::ePerspective, "Perspective"},
        {W3DCamera::Projection{-1}, "Perspective"},
    };
    for (const auto& [projection, written] : cases) {
        Node node;
        node.setCamera({{}, {}, {}, {}, projection}, false);
        EXPECT_THAT(changesOf(node), testing::HasSubstr(" projectionType=\"" + written +
                                                        "\" smoothTransition=\"false\"/>"));
    }
}

TEST(ModelViewNode, KeepsItsScopesBalanced) {
    // A letter opens that scope, "0" one without an id; "-" hides, "=" sets the mode, "." closes.
    const struct {
        // Each row is a sequence of calls with the XML it leaves. In a-=-. the display mode closes
        // a, and the second - opens it again. In a==-. it is reopened once, when a change needs
        // it, not after each mode. An explicit close or an empty id forgets the instance, so the -
        // after it fails.
        std::string_view calls;
        std::string changes;
        std::string failure{};
    } cases[] = {
        {"a-=-.", scope("a", kHidden) + kEdges + scope("a", kHidden)},
        {"a==-.", scope("a", "") + kEdges + kEdges + scope("a", kHidden)},
        {"a=b-.", scope("a", "") + kEdges + scope("b", kHidden)},
        {".aa..", scope("a", "") + scope("a", "")},
        {"a-", scope("a", kHidden)},
        {"-", "", kNoInstance},
        {"a0-", scope("a", ""), kNoInstance},
        {"a=.-", scope("a", "") + kEdges, kNoInstance},
    };
    for (const auto& row : cases) {
        Node node;
        const auto call = [&](char letter) {
            if (letter == '-') return node.setVisibility(false);
            if (letter == '=') return node.setDisplayMode(Node::eEdges);
            if (letter == '.') return node.close();
            // The temporary string lives until the call returns, so the pointer stays valid for
            // its duration.
            node.setCurrentInstanceID(letter == '0' ? "" : std::string(1, letter).c_str());
        };
        EXPECT_EQ(failureOf([&] { std::ranges::for_each(row.calls, call); }), row.failure);
        // A refused call must leave the earlier changes as they were and the scopes well formed,
        // so the output is checked for the failing rows too.
        EXPECT_EQ(changesOf(node), row.changes) << row.calls;
    }
}

TEST(ModelViewNode, ReopensAScopeWithoutAnotherCopyOfItsId) {
    // The using declaration makes currentScope callable from the test.
    struct Scoped : Node {
        using Node::currentScope;
    } node;
    node.setCurrentInstanceID(u"as long as a document likes");
    const auto first = node.currentScope();
    node.setDisplayMode(Node::eEdges);
    node.setVisibility(false);
    // The display mode ended the first scope, so hiding opens a new one. Both return the very same
    // id string: the addresses are compared, not the text.
    EXPECT_NE(node.currentScope(), first);
    EXPECT_EQ(&node.currentScope()->id(), &first->id());
}

TEST(ModelViewNode, RecordsAHandlerOnceAndOnlyWhenNotified) {
    auto node = std::make_unique<Node>();
    // This handler is not notified while the node lives. The next call returns another one, and
    // only that one appears in the output.
    const auto forgotten = node->getCuttingPlaneHandler();
    const auto planes = node->getCuttingPlaneHandler();
    planes->Notify();
    planes->Notify();

    // The attributes are added after Notify and are still written, so the node holds the handler
    // itself, not a snapshot. Setting z again changes its value but not its place before a, and a
    // copy starts without user attributes.
    auto& change = dynamic_cast<DWFModelSceneChangeHandler&>(*planes);
    change.addUserAttribute(u"z", u"old", u"ns:");
    change.addUserAttribute(u"a", u"1", u"ns:");
    change.addUserAttribute(u"z", u"2", u"ns:");
    EXPECT_EQ(changesOf(*node), R"(<CuttingPlane count="0"><Planes/>)"
                                R"(<UserAttributes ns:z="2" ns:a="1"/></CuttingPlane>)");
    EXPECT_FALSE(change.copy()->getUserAttributes()->valid());

    // A handler may outlive its node. The node's end clears the observer, so a late Notify finds
    // nobody to tell and does nothing.
    node.reset();
    forgotten->Notify();
    EXPECT_EQ(forgotten->observer(), nullptr);
}

TEST(ModelViewNode, InsertsCopiesOfAnothersChanges) {
    Node node;
    node.setResetFlags(2);
    node.setCurrentInstanceID(u"b");
    std::string inserted;
    {
        Node other;
        other.setResetFlags(1);
        fill(other);
        other.setCurrentInstanceID(u"open");
        inserted = changesOf(other);
        node.insertSceneChanges(other);
    }
    EXPECT_EQ(node.getResetFlags(), 3);
    EXPECT_EQ(changesOf(node), scope("b", "") + inserted);

    const std::string once = changesOf(node);
    // A node inserted into itself must stop at the changes it had at the start, not chase the ones
    // it is adding.
    node.insertSceneChanges(node);
    node.setVisibility(false);
    EXPECT_THAT(changesOf(node), testing::StartsWith(once + scope("b", "")));
    // Insertion also takes over the instance that was current last, so the new change lands in the
    // scope open without another call to set it.
    EXPECT_THAT(changesOf(node), testing::EndsWith(scope("open", kHidden)));
}

TEST(ModelViewNode, ReplaysItsChangesBetweenOpenAndClose) {
    // Notes the moment of each call. The text after open shows that the target had no changes yet,
    // so open precedes the replay. The source is destroyed before the target is written, so the
    // replayed changes must not depend on it.
    struct Target : Node {
        void open() override { calls += "open " + changesOf(*this); }
        void close() override { calls += "close"; }
        std::string calls;
    } target;

    auto node = std::make_unique<Node>();
    fill(*node);
    const std::string changes = changesOf(*node);
    node->getModelSceneChanges(target);
    node.reset();
    EXPECT_EQ(target.calls, "open close");
    EXPECT_EQ(changesOf(target), changes);
}

TEST(ModelViewNode, WritesItsNamespacesFirstAndItsSceneLast) {
    Node node(u"", u"m");
    // The prefixed resetFlags is ignored. The plain one is read like a number at the start of a
    // text: the space is skipped and the x ends it, which leaves 5.
    readElement(node, "<N dwf:resetFlags='9' resetFlags=' 5x' uri='u'/>");
    node.addNamespace(u"y", u"urn:b");
    node.addNamespace(u"x", u"urn:a");
    node.setPropertyReferenceURI(u"r", u"not written");
    node.addChildNode(std::make_unique<DWFContentPresentationNode>(u"", u"child"));
    // Serializing through the scene base still writes the whole node. Namespaces come out sorted
    // by prefix, x before y, although y was added first, and the property reference URI is left
    // out.
    EXPECT_EQ(writtenXML(static_cast<DWFModelScene&>(node), XMLFlag::Presentation),
              R"(<ModelViewNode xmlns:x="urn:a" xmlns:y="urn:b" resetFlags="5" uri="u" id="m">)"
              R"(<Nodes><Node id="child"/></Nodes><ModelScene/></ModelViewNode>)");
    EXPECT_EQ(failureOf([&] { node.addNamespace(u"x", u"urn:c"); }),
              "DWFUnexpectedException: This namespace has already been defined.");
}

TEST(ModelViewNode, RefusesWhatIsNoSceneChange) {
    Node node;
    // A handler from the toolkit itself, not one of the scene change classes, which is why notify
    // rejects it.
    TK_Color plain;
    W3DStreamToolkit toolkit;
    // This one stands for a scope among the changes. It can be written as XML but has no form in a
    // W3D stream, so Write throws.
    DWFModelScene::_W3DInstance pseudo;
    EXPECT_EQ(
        failureOf([&] { node.notify(&plain, nullptr); }),
        "DWFTypeMismatchException: Bad handler observed - this handler cannot modify the scene.");
    EXPECT_EQ(failureOf([&] { node.getShellHandler(); }),
              "DWFNotImplementedException: Handler not available in this builder");
    EXPECT_EQ(failureOf([&] { static_cast<void>(pseudo.Write(toolkit)); }),
              "DWFUnexpectedException: This handler cannot be serialized from the scene graph");
    EXPECT_THAT(failureOf([&] { pseudo.addUserAttribute(u"k", u"", u"ns:"); }),
                testing::EndsWith("must all be non null strings"));
}

}  // namespace
}  // namespace DWFModel
