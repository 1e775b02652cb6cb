/*
 * Links objects into a tree, reads and writes their attributes, and writes a whole tree as nested
 * elements. A child's parent link and key and the parent's list of children record one relation
 * from both sides, so `addChild` and `removeChild` change them together. Refusing loops in
 * `addChild` is what lets the climb to an ancestor and the writing of descendants come to an end.
 */
#include "dwf/package/content/Object.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

void DWFObject::addChild(DWFObject& child) {
    if (child.parent() == this) return;
    if (isWithin(child)) throw DWFInvalidArgumentException(u"An object cannot contain itself");

    const WeakLink<DWFObject> self = this;
    // The child joins the new list first, so a failure to add it leaves it with its former parent.
    // `removeChild` still needs the old key and clears the parent link, so both are set last.
    const std::size_t key = children_.add(child);
    if (DWFObject* const former = child.parent()) former->removeChild(child);
    child.parent_ = self;
    child.keyInParent_ = key;
}

// Costs nothing while a tree is built from the top down or from the bottom up.
bool DWFObject::isWithin(const DWFObject& top) const {
    if (!parent() || top.children().empty()) return this == &top;

    // With A above B above C, adding A to C climbs C, B, A and meets `top`, so the addition is
    // refused.
    const DWFObject* ancestor = this;
    while (ancestor && ancestor != &top) ancestor = ancestor->parent();
    return ancestor != nullptr;
}

bool DWFObject::removeChild(DWFObject& child) noexcept {
    if (child.parent() != this) return false;
    children_.remove(child.keyInParent_);
    child.parent_ = {};
    return true;
}

void DWFObject::_getBaseElements(Elements& out) const {
    if (entity()) out.push_back(entity());
}

void DWFObject::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
    DWFPropertySet::parseAttributeList(attributes, unresolved);
    readAttributes(attributes, kNoPrefixes,
                   {
                       {"entityRef", deferTo(unresolved, kEntityRef)},
                       {"featureRefs", deferTo(unresolved, kFeatureRefs)},
                   });
}

void DWFObject::_serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFPropertySet::_serializeAttributes(serializer, flags);
    if (!entity()) {
        throw DWFNullPointerException(u"The entity reference in object should not be NULL");
    }
    // Unlike the lists it has no blank at its end: the whole text is read as the id.
    serializer.addAttribute(u"entityRef", entity()->assuredId(serializer));
    serializeLinks(serializer, u"featureRefs", features());
}

void DWFObject::_serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!(flags & XMLFlag::Content)) return;

    std::vector<DWFObject*> toWrite{this};  // Last first; null stands for an end tag.
    while (!toWrite.empty()) {
        DWFObject* const object = toWrite.back();
        if (object) {
            object->openElement(serializer, flags);
            toWrite.back() = nullptr;
            // For A with children B and C the stack becomes end of A, C, B. B is thus written and
            // closed before C, and A's end tag comes last.
            const std::vector<DWFObject*> below = object->children();
            toWrite.insert(toWrite.end(), below.rbegin(), below.rend());
        } else {
            serializer.endElement();
            toWrite.pop_back();
        }
    }
}

}  // namespace DWFModel
