/*
 * Feeds object definition documents, often several in a row, to one definition and checks how
 * sets, objects and instances from them combine. References between sets may reach across
 * documents, and a later object replaces an earlier one with the same id. Cut off and foreign
 * documents are fed in to show that the parsing state starts clean for the next. The remaining
 * tests cover a reader that passes selected parts to a filter, and the XML that objects and
 * instances write.
 */
#include "dwf/package/content/ObjectDefinition.h"

#include <gmock/gmock.h>

#include "support/content.h"

namespace DWFModel {
namespace {

using namespace support;
using testing::ElementsAre;

void read(DWFObjectDefinitionReader& reader, const std::string& inside) {
    parseXML("<ePlot:PageObjectDefinition>" + inside + "</ePlot:PageObjectDefinition>", reader);
}

TEST(ObjectDefinition, ResolvesReferencesBetweenSetsAcrossDocuments) {
    DWFObjectDefinition definition;
    read(definition, "<Properties id='a' refs='later  never a'>" + property("n", "first") +
                         "</Properties><Properties id='empty' refs='unheard'/>");
    // The set is filed under its eCommon:id "later" and not under "x", which is what the reference
    // from the first document was waiting for.
    read(definition, "<Properties id='x' eCommon:id='later' refs='a'>" + property("n", "later") +
                         "</Properties><Properties id='a' refs='later'>" + property("m", "second") +
                         "</Properties>");
    const auto& sets = definition.propertySets();
    const auto* const a = sets.find(u"a");
    const auto* const later = sets.find(u"later");

    // The three are "a", "later" and "never". A set without properties is not filed, and neither
    // is the id it refers to, so "empty" and "unheard" are absent.
    ASSERT_EQ(sets.size(), 3u);
    // A repeated set replaces the properties but adds to the references: three from the first
    // document, then "later" again from the second.
    EXPECT_THAT(a->references, ElementsAre(later, sets.find(u"never"), a, later));
    ASSERT_EQ(a->properties.size(), 1u);
    EXPECT_EQ(a->properties[0]->value(), u"second");
    EXPECT_EQ(later->properties.at(0)->value(), u"later");
    // An id that is referred to by a filed set but never defined is represented by an empty set.
    EXPECT_TRUE(sets.find(u"never")->properties.empty());
}

TEST(ObjectDefinition, KeepsTheLaterOfOneIdAndNamesInstancesThatHaveNone) {
    DWFObjectDefinition definition;
    read(definition,
         "<Objects><Object id='o'/></Objects><Instances><Instance id='i'/><Instance/></Instances>");
    // The link is set by hand so that the second document, which replaces object "o", can show
    // what becomes of it.
    definition.findInstance(u"i")->setResolvedObject(definition.findObject(u"o"));
    read(definition,
         "<Objects><Object id='o'>" + property("ignored", "1") + "<Properties id='p' refs='a b'>" +
             property("n", "2") +
             "</Properties></Object></Objects>"
             "<Instances><Instance id=''/><Instance id='j' children='x  y'/></Instances>");

    const DWFDefinedObject& object = *definition.findObject(u"o");
    // A property directly inside the object is passed over, and those inside its Properties
    // element are taken.
    EXPECT_EQ(valuesOf(object.getPropertiesInOrder()), "2");
    EXPECT_THAT(object.propertyRefs(), ElementsAre(u"a", u"b"));
    // The first object "o" was replaced, so the link to it is cleared and not moved to the new
    // one.
    EXPECT_FALSE(definition.findInstance(u"i")->resolvedObject());
    // Numbering goes on across documents and counts unnamed instances: "i" is 1, the two without
    // an id are 2 and 3, and "j" is 4.
    EXPECT_EQ(definition.findInstance(u"j")->sequence(), 4u);
    EXPECT_THAT(definition.findInstance(u"j")->childIDs(), ElementsAre(u"x", u"y"));
    EXPECT_EQ(definition.instances().size(), 4u);
    for (const auto& [id, instance] : definition.instances()) {
        // The pattern takes one or more visible ASCII characters, so a missing and an empty id
        // must both have been replaced by a made one.
        EXPECT_THAT(id.toUTF8(), testing::MatchesRegex("[!-~]+"));
    }
}

TEST(ObjectDefinition, AForeignOrCutOffDocumentDoesNotSpoilTheNext) {
    DWFObjectDefinition definition;
    // The first has a foreign root, the second ends inside an object, and the third ends inside a
    // set after an unknown element among the instances.
    for (const char* document : {
             "<Manifest version='9'><Objects><Object id='foreign'/></Objects></Manifest>",
             "<ObjectDefinition><Objects><Object id='cut'>",
             "<ObjectDefinition><Instances><Other/></Instances><Properties id='cut'><Property/>",
         }) {
        parseXML(document, definition);
    }
    // A set without an id is not filed, so "o" must be the one thing left in the definition.
    read(definition, "<Properties/><Objects><Object id='o'/></Objects>");

    EXPECT_EQ(definition.version(), 0);
    EXPECT_EQ(definition.objects().size(), 1u);
    EXPECT_TRUE(definition.findObject(u"o"));
    EXPECT_TRUE(definition.instances().empty() && definition.propertySets().empty());
}

TEST(ObjectDefinitionReader, SkipsWhatItsFlagsLeaveOutAndShowsTheRestToItsFilter) {
    // With this flag alone, the version, the sets, the instances and the references of an object
    // to sets are held back from the filter.
    DWFObjectDefinitionReader reader(nullptr, DWFObjectDefinitionReader::eProvideObjects);
    DWFObjectDefinition filter;
    reader.setFilter(&filter);
    parseXML(
        "<ObjectDefinition version='1'><Properties id='s'><Property/></Properties>"
        "<Objects><Object id='o'><Properties refs='s'>" +
            property("n", "v") +
            "</Properties></Object></Objects><Instances><Instance/></Instances></ObjectDefinition>",
        reader);

    EXPECT_EQ(filter.version(), 0);
    EXPECT_TRUE(filter.instances().empty() && filter.propertySets().empty());
    EXPECT_TRUE(filter.findObject(u"o")->propertyRefs().empty());
    // The object's own properties still arrive, although its reference to "s" was left out.
    EXPECT_EQ(valuesOf(filter.findObject(u"o")->getPropertiesInOrder()), "v");
}

TEST(DefinedObject, WritesItsChildrenAsIdsAndMakesThoseThatAreMissing) {
    DWFDefinedObject object(u"o");
    DWFDefinedObject unnamed;
    // The object is its own child. Children are written as ids, so this does not recurse.
    object.addChild(object);
    object.addChild(unnamed);
    object.addProperty(u"n", u"v");
    // The unnamed child is given an id at the moment it is written, shown here as "#1".
    EXPECT_EQ(
        withNumberedIds(writtenXML(object, 0)),
        R"(<Object id="o" children="o #1 "><Properties id="o"><Property name="n" value="v"/></Properties></Object>)");

    DWFDefinedObjectInstance instance(1);
    instance.setResolvedObject(&object);
    EXPECT_EQ(withNumberedIds(writtenXML(instance, XMLFlag::Descriptor | XMLFlag::EPlot)),
              R"(<ePlot:Instance id="#1" object="o"/>)");
}

}  // namespace
}  // namespace DWFModel
