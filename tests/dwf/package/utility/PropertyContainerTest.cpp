/*
 * Exercises how property containers list, share, write and copy what they hold. A property is
 * keyed by name and category together, and can be listed by name or in order of adding. Containers
 * can also own other containers or merely reference them. The helpers reduce a container to a
 * short string, either its values in order or its XML with generated ids numbered, so that one
 * comparison shows both content and order.
 */
#include "dwf/package/utility/PropertyContainer.h"

#include <gmock/gmock.h>

#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using Container = DWFPropertyContainer;
using support::failureOf;

std::string valuesInOrder(const Container& container, const char* category = "") {
    std::string values;
    for (const DWFProperty* property : container.getPropertiesInOrder(category)) {
        values += property->value().toUTF8();
    }
    return values;
}

std::string written(Container& container, XMLFlags flags) {
    return support::withNumberedIds(support::writtenXML(container.propertySerializer(), flags));
}

TEST(PropertyContainer, ListsByNameOrAsAddedAndTheLatestOfAKeyWins) {
    Container container;
    container.addProperty(u"x", u"0", u"A");
    container.addProperty(u"y", u"1", u"B");
    container.addProperty(u"x", u"2", u"A");
    container.addProperty(u"a", u"3", u"A");
    container.addProperty(u"", u"4");

    // The second x of category A takes the place of the first, but at the end of the order as it
    // then stood: 2 follows 1, and 0 is gone.
    EXPECT_EQ(valuesInOrder(container), "1234");
    EXPECT_EQ(valuesInOrder(container, "A"), "23");
    EXPECT_EQ(valuesInOrder(container, "C"), "");
    std::string names;
    for (const auto& [name, property] : container.getProperties()) names += name.toUTF8() + ",";
    EXPECT_EQ(names, ",a,x,y,");
    EXPECT_EQ(container.getProperties(u"B")->value()->value(), u"1");
    EXPECT_FALSE(container.getProperties(u"C"));
    EXPECT_EQ(container.findProperty(u"x", u"A")->value(), u"2");
    EXPECT_FALSE(container.findProperty(u"x", u""));
}

TEST(PropertyContainer, CopiesReleasesAndDeletesProperties) {
    Container container;
    const DWFProperty original(u"n", u"v", u"c");
    const DWFProperty* const copy = container.addProperty(original);
    EXPECT_FALSE(original.owner());

    std::unique_ptr<DWFProperty> released;
    // The original was never in the container. Matching goes by key, not by address, so it finds
    // the copy, which moves into released.
    EXPECT_TRUE(container.removeProperty(&original, &released));
    EXPECT_EQ(released.get(), copy);
    EXPECT_FALSE(container.removeProperty(copy));
    EXPECT_FALSE(container.getProperties(u"c"));
    EXPECT_TRUE(container.removeProperty(container.addProperty(std::move(released))));

    EXPECT_EQ(failureOf([&] { container.addProperty(nullptr); }),
              "DWFNullPointerException: Property was null");
    EXPECT_EQ(failureOf([&] { container.addPropertyContainer(nullptr); }),
              "DWFNullPointerException: Property container was null");
}

TEST(PropertyContainer, ASharedPropertyLeavesEveryListWhenItIsDeleted) {
    Container first;
    auto second = std::make_unique<Container>();
    for (const char* name : {"replaced", "renamed", "plain"}) {
        // Afterwards both containers list the property, but its life hangs on second, which is why
        // first is left with "new" alone once second is reset.
        second->adoptProperty(*first.addProperty(name, name));
    }
    second->adoptProperty(*second->findProperty(u"plain", u""));

    first.addProperty(u"replaced", u"new");
    EXPECT_EQ(valuesInOrder(*second), "renamedplain");

    // Reading the element changes the name but leaves the value, "renamed", as it was. Adopted
    // again, the property moves behind "plain".
    second->adoptProperty(
        support::readElement(*first.findProperty(u"renamed", u""), "<e name='other'/>"));
    EXPECT_EQ(valuesInOrder(*second), "plainrenamed");
    second.reset();
    EXPECT_EQ(valuesInOrder(first), "new");
}

TEST(PropertyContainer, WritesOwnedContainersFirstAndKeepsTheIdsItMakes) {
    Container container, unnamed;
    auto child = std::make_unique<Container>(u"child");
    child->addProperty(u"c", u"");
    container.addPropertyContainer(std::move(child));
    const std::string childAlone = R"(<Properties id="child"><Property name="c"/></Properties>)";
    // A container with neither properties nor references of its own adds no element around its
    // child.
    EXPECT_EQ(written(container, 0), childAlone);

    auto named = std::make_unique<Container>(u"named");
    container.referencePropertyContainer(unnamed);
    container.referencePropertyContainer(*named);
    DWFProperty* const property = container.addProperty(u"p", u"");
    property->addExtraAttribute({u"z", u"b", u"1"});
    property->addExtraAttribute({u"y", u"c", u"2"});
    property->addExtraAttribute({u"z", u"a", u"3"});
    // The reference list ends every id with a space. Extra attributes come sorted by namespace
    // and, within one, as added: y:c, then z:b before z:a.
    EXPECT_EQ(written(container, XMLFlag::Descriptor | XMLFlag::Data | XMLFlag::ElementOpen),
              R"(<Data:Properties id="child"><Data:Property name="c"/></Data:Properties>)"
              R"(<Data:Properties id="#1" refs="#2 named ">)"
              R"(<Data:Property name="p" y:c="2" z:b="1" z:a="3"/></Data:Properties>)");

    named.reset();
    // The destroyed container must drop out of the references. This text runs from the id to the
    // closing quote of refs, so a leftover name or a newly made id would not match.
    const std::string ids = container.id().toUTF8() + "\" refs=\"" + unnamed.id().toUTF8() + " \">";
    EXPECT_THAT(support::writtenXML(container.propertySerializer(), 0), testing::HasSubstr(ids));
}

TEST(PropertyContainer, CopiesFromAnotherAndTakesOrReferencesItsContainers) {
    // The ids of the owned containers, a bar, and the ids of the referenced ones.
    const auto shape = [](const Container& container) {
        Container::Borrowed all;
        container.getAllPropertyContainers(all);
        std::string ids;
        for (const Container* each : all) ids += each->id().toUTF8();
        // The owned containers come first, so the bar goes in after as many one-letter ids as
        // there are owned ones: o owned and r referenced give "or", then "o|r".
        return ids.insert(container.ownedPropertyContainers().size(), 1, '|');
    };
    // Without take, the target references both containers and the source stays as it was. With
    // take, o changes owner; with keep as well, both sides also reference it, so the target lists
    // o twice.
    const struct {
        bool take, keep;
        const char *target, *source;
    } cases[] = {
        {false, false, "|or", "o|r"}, {true, false, "o|r", "|r"}, {true, true, "o|ro", "|ro"}};

    for (const auto& row : cases) {
        Container source, target, referenced(u"r");
        source.addProperty(u"b", u"1");
        source.addProperty(u"a", u"2");
        source.addPropertyContainer(std::make_unique<Container>(u"o"));
        source.referencePropertyContainer(referenced);

        target.copyProperties(source, row.take, row.keep);

        // Copying goes by name, not in the order of the source: a, with value 2, comes before b,
        // with value 1.
        EXPECT_EQ(valuesInOrder(target), "21");
        EXPECT_EQ(shape(target), row.target);
        EXPECT_EQ(shape(source), row.source);

        Container::Owned owned;
        Container::Borrowed borrowed;
        target.removeAllPropertyContainers(owned, borrowed);
        EXPECT_EQ(owned.size(), row.take ? 1u : 0u);
        EXPECT_THAT(borrowed, testing::Contains(&referenced));
        EXPECT_EQ(shape(target), "|");
    }
}

}  // namespace
}  // namespace DWFModel
