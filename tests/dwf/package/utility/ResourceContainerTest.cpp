/*
 * Checks that a resource container finds its resources by MIME type, href, object id and role
 * while they are added, replaced, changed and destroyed, and checks the XML written from them. The
 * fixture builds resources from attribute text and lists its container as pairs of MIME type and
 * href. Ownership matters throughout: addResource takes a resource over and hands back the one it
 * displaced, while observeResource lists a resource that another container owns.
 */
#include "dwf/package/utility/ResourceContainer.h"

#include <gmock/gmock.h>

#include "dwf/package/FontResource.h"
#include "dwf/package/ImageResource.h"
#include "support/engine_failure.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using SameHREF = DWFResourceContainer::SameHREF;
using testing::ElementsAre;

template <class Resource = DWFResource>
std::unique_ptr<DWFResource> make(const std::string& attributes) {
    auto resource = std::make_unique<Resource>();
    support::readElement(*resource, "<e " + attributes + "/>");
    return resource;
}

class ResourceContainer : public testing::Test {
protected:
    template <class Resource = DWFResource>
    DWFResource* add(const std::string& attributes, SameHREF policy = SameHREF::Replace,
                     const DWFResource* parent = nullptr) {
        auto resource = make<Resource>(attributes);
        DWFResource* const added = resource.get();
        // The address was taken before the move and stays good while the container keeps the
        // resource. A displaced resource comes back from addResource and, being ignored, is
        // destroyed here.
        container.addResource(std::move(resource), policy, parent);
        return added;
    }

    std::string byMIME() const {
        std::string list;
        for (const auto& [mime, resource] : container.getResourcesByMIME()) {
            list += mime.toUTF8() + ":" + resource->href().toUTF8() + " ";
        }
        return list;
    }

    /// Each form in turn, in one text so that their ids can be compared.
    std::string written(std::initializer_list<XMLFlags> forms) {
        std::string text;
        for (const XMLFlags flags : forms)
            text += support::writtenXML(container.resourceSerializer(), flags);
        return support::withNumberedIds(text);
    }

    DWFResourceContainer container;
};

TEST_F(ResourceContainer, OrdersByMIMETypeWithTheEmptyOneFirstAndThenAsAdded) {
    add("mime='png' href='a'");
    DWFResource* const z = add("mime='dwf' href='z' role='r'");
    DWFResource* const b = add("mime='dwf' href='b' role='r'");
    DWFResource* const unnamed = add("");

    // The empty type sorts first, dwf comes before png, and z precedes b because it was added
    // earlier. The resource without an href got a generated one of 22 characters.
    EXPECT_EQ(byMIME(), ':' + unnamed->href().toUTF8() + " dwf:z dwf:b png:a ");
    EXPECT_EQ(unnamed->href().length(), 22u);
    EXPECT_EQ(container.findResourceByHREF(unnamed->href()), unnamed);
    EXPECT_FALSE(container.findResourceByObjectID(u""));
    EXPECT_THAT(container.findResourcesByRole(u"r"), ElementsAre(z, b));

    const auto iterator = container.getResourcesByMIME();
    while (iterator->next()) {
    }
    EXPECT_EQ(support::failureOf([&] { iterator->key(); }),
              "DWFDoesNotExistException: No more elements");
}

TEST_F(ResourceContainer, ReplacesOrKeepsAResourceWithTheSameHREF) {
    DWFResource* const old = add("href='h' objectId='o' mime='old'");
    const auto replaced = container.addResource(make("href='h' objectId='o' mime='new'"));
    EXPECT_EQ(replaced.get(), old);
    EXPECT_FALSE(old->owner());

    DWFResource* const hidden = add("href='h' objectId='o' mime='hidden'", SameHREF::Keep);
    add("href='h' mime='leftover'", SameHREF::Keep);
    // Resources added with Keep stay behind the first holder in lookups by href or object id, but
    // the MIME listing shows them.
    EXPECT_EQ(byMIME(), "hidden:h leftover:h new:h ");
    EXPECT_EQ(container.findResourceByObjectID(u"o")->mime(), u"new");
    // Removal looks up the href, finds the resource of type "new", and refuses because that is not
    // the object passed in.
    EXPECT_EQ(support::failureOf([&] { container.removeResource(*hidden); }),
              "DWFTypeMismatchException: Resource with matching HREF was found but was not the "
              "same object");

    EXPECT_TRUE(container.removeResource(*container.findResourceByHREF(u"h")));
    // With the first holder of h gone, the next one added takes its place, ahead of "leftover".
    EXPECT_EQ(container.findResourceByHREF(u"h"), hidden);
    EXPECT_FALSE(container.removeResource(*make("href='other'")));
}

TEST_F(ResourceContainer, FollowsAResourceThatChangesAndForgetsOneThatDies) {
    auto owner = std::make_unique<DWFResourceContainer>();
    owner->addResource(make("href='a' objectId='an id too long to be kept inline'"));
    DWFResource& resource = *owner->findResourceByHREF(u"a");
    container.observeResource(resource);
    container.observeResource(resource);
    // The temporary container is destroyed within this statement, so the changes below must no
    // longer try to reach it.
    DWFResourceContainer().observeResource(resource);

    resource.setObjectID(u"new");
    // The element gives no object id, so "new" must stay findable while href and type move to
    // their new keys.
    support::readElement(resource, "<e href='b' mime='m'/>");
    EXPECT_FALSE(container.findResourceByObjectID(u"an id too long to be kept inline"));
    EXPECT_EQ(container.findResourceByObjectID(u"new"), &resource);
    EXPECT_EQ(owner->findResourceByHREF(u"b"), &resource);
    EXPECT_EQ(byMIME(), "m:b ");

    owner.reset();
    EXPECT_EQ(byMIME(), "");
}

TEST_F(ResourceContainer, TheManifestFormAssignsThePathsAndIdsThatTheDescriptorFormWrites) {
    container.setDirectory(u"S");
    // With nothing but this resource the container writes no descriptor form at all; later it
    // shows up in the manifest alone, under its own href.
    add("role='descriptor' href='d.xml'");
    EXPECT_EQ(written({XMLFlag::Descriptor}), "");

    DWFResource* const parent = add("role='thumbnail' mime='image/png' href='t'");
    add("role='a' mime='unknown' href='c' objectId='own'", SameHREF::Replace, parent);
    // The order of the forms matters. Content adds no text here, the manifest replaces c and t by
    // generated paths under S, and the descriptor repeats those paths. The type image/png brings
    // an extension, the unknown one none. The parent, which had no object id, gets the #2 of its
    // path, and the child names it although the child is written first.
    EXPECT_EQ(
        written({XMLFlag::Content, XMLFlag::Manifest, XMLFlag::Descriptor | XMLFlag::EPlot}),
        R"(<dwf:Toc><dwf:Resource role="a" mime="unknown" href="S\#1"/>)"
        R"(<dwf:Resource role="descriptor" href="d.xml"/>)"
        R"(<dwf:Resource role="thumbnail" mime="image/png" href="S\#2.png"/></dwf:Toc>)"
        R"(<ePlot:Resources>)"
        R"(<ePlot:Resource role="a" mime="unknown" href="S\#1" objectId="own" parentObjectId="#2"/>)"
        R"(<ePlot:Resource role="thumbnail" mime="image/png" href="S\#2.png" objectId="#2"/>)"
        R"(</ePlot:Resources>)");
    // The generated id must be known to the lookup too, not just to the XML.
    EXPECT_EQ(container.findResourceByObjectID(parent->objectID()), parent);
}

TEST_F(ResourceContainer, EveryResourceButAnObjectDefinitionWritesItsProperties) {
    for (DWFResource* resource :
         {add("href='r'"), add<DWFFontResource>("href='f'"), add<DWFGraphicResource>("href='g'"),
          add<DWFImageResource>("href='i'"), add("href='o' role='markup object definition'")}) {
        resource->addProperty(resource->href(), u"");
    }

    const std::string text = written({XMLFlag::Descriptor});

    // Matches the property right before the closing tags of its element, so a property written
    // into the wrong kind of element would not pass.
    const auto ending = [](const char* name, const char* element) {
        return testing::HasSubstr(std::string("<dwf:Property name=\"") + name +
                                  "\"/></dwf:Properties></dwf:" + element + ">");
    };
    // The object definition comes last, as an element that closes itself and so holds no
    // properties.
    EXPECT_THAT(text, AllOf(ending("r", "Resource"), ending("f", "FontResource"),
                            ending("g", "GraphicResource"), ending("i", "ImageResource"),
                            testing::EndsWith("href=\"o\"/></dwf:Resources>")));
    EXPECT_TRUE(support::isWellFormed(text));
}

TEST(Resource, HoldsAContentIdOnce) {
    const auto resource = make("contentIds='a b a'");
    EXPECT_FALSE(resource->addContentID(u"b"));
    EXPECT_TRUE(resource->addContentID(u"c"));
    // The list is a, b, c at this point: the second a was dropped and the added b refused.
    // Removing the first leaves b and c.
    EXPECT_TRUE(resource->removeContentID(resource->contentIDs()[0]));
    EXPECT_THAT(resource->contentIDs(), ElementsAre(u"b", u"c"));
}

}  // namespace
}  // namespace DWFModel
