#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "dwf/package/content/PropertySet.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/PropertyReference.h"
#include "support/engine_failure.h"

namespace DWFModel {
namespace {

TEST(FailurePlace, IsTheOperationThatWasCalledNotItsHelper) {
    DWFContentPresentationReferenceNode node;
    DWFPropertyReference reference(u"r");
    DWFPropertySet set;
    DWFPropertyContainer plain;
    plain.addPropertyContainer(std::make_unique<DWFPropertyContainer>());
    DWFContentManager manager;
    DWFContent& unread = *manager.getContent();

    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { node.setPropertyReferenceURI(u"r", {}); },
         "DWFModel::DWFContentPresentationReferenceNode::setPropertyReferenceURI"},
        {[&] { node.setPropertyReferenceURI(reference, {}); },
         "DWFModel::DWFContentPresentationReferenceNode::setPropertyReferenceURI"},
        {[&] { reference.setReference({}, u"c", u"l"); },
         "DWFModel::DWFPropertyReference::setReference"},
        {[&] { reference.setReferenceWithSetID(u"s", {}, u"c", u"l"); },
         "DWFModel::DWFPropertyReference::setReferenceWithSetID"},
        {[&] { reference.setReferenceWithSchemaID(u"s", {}, u"c", u"l"); },
         "DWFModel::DWFPropertyReference::setReferenceWithSchemaID"},
        {[&] { set.addPropertyContainer(std::make_unique<DWFPropertyContainer>()); },
         "DWFModel::DWFPropertySet::addPropertyContainer"},
        {[&] { set.referencePropertyContainer(plain); },
         "DWFModel::DWFPropertySet::referencePropertyContainer"},
        {[&] { set.copyProperties(plain, true, false); },
         "DWFModel::DWFPropertySet::copyProperties"},
        {[&] { unread.load(); }, "DWFModel::DWFContent::load"},
    };
    for (const auto& [work, operation] : cases) {
        EXPECT_EQ(support::throwerOf(work), support::toldOf(operation)) << operation;
    }
}

}  // namespace
}  // namespace DWFModel
