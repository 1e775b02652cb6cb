/*
 * Keeps the user attributes of a change and writes them as one "UserAttributes" element. A map
 * finds an attribute by prefix and name, while a vector of pointers into that map remembers the
 * order of first insertion. Changes write their own element and then call `finishElement`, which
 * puts the attributes inside it.
 */
#include "dwf/publisher/model/ModelSceneChangeHandler.h"

#include <utility>

#include "dwf/package/writer/XMLSerializer.h"
#include "dwfcore/VectorIterator.h"

namespace DWFModel {

using namespace DWFCore;

void DWFModelSceneChangeHandler::addUserAttribute(const DWFString& name, const DWFString& value,
                                                  const DWFString& prefix) {
    if (name.empty() || value.empty() || prefix.empty()) {
        throw DWFInvalidArgumentException(
            u"The namespace, attribute and value must all be non null strings");
    }
    DWFString key = prefix;
    key.append(name);
    // Making room first means that the `push_back` below cannot fail after the map has changed,
    // which would leave an attribute that is never written. The requested capacity goes 1, 3, 7,
    // so growth stays geometric.
    if (inOrder_.size() == inOrder_.capacity()) inOrder_.reserve(2 * inOrder_.size() + 1);
    const auto [entry, isNew] =
        userAttributes_.insert_or_assign(std::move(key), UserAttribute{name, value, prefix});
    // Map entries never move, so the pointers stay valid. A replaced value is assigned in place
    // and keeps its old position in the order.
    if (isNew) inOrder_.push_back(&entry->second);
}

auto DWFModelSceneChangeHandler::getUserAttributes() const
    -> std::unique_ptr<DWFIterator<const UserAttribute*>> {
    return makeIterator<DWFVectorIterator<const UserAttribute*>>(inOrder_);
}

void DWFModelSceneChangeHandler::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    if (inOrder_.empty()) return;
    serializer.startElement(u"UserAttributes");
    for (const UserAttribute* attribute : inOrder_) {
        serializer.addAttribute(attribute->name, attribute->value, attribute->prefix);
    }
    serializer.endElement();
}

void DWFModelSceneChangeHandler::finishElement(DWFXMLSerializer& serializer) {
    // The qualified name bypasses virtual dispatch. A plain call would run the override of the
    // change, which calls `finishElement` again without end.
    DWFModelSceneChangeHandler::serializeXML(serializer, 0);
    serializer.endElement();
}

}  // namespace DWFModel
