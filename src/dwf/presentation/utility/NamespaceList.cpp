/*
 * Collects namespaces by prefix and writes them as attributes of the element that the serializer
 * has open.
 */
#include "dwf/presentation/utility/NamespaceList.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

const DWFXMLNamespace& DWFNamespaceList::add(const DWFString& prefix, const DWFString& uri) {
    // An existing prefix is refused even with the same URI, and its entry stays unchanged. Map
    // entries do not move, so the returned reference outlasts later additions.
    const auto [entry, isNew] = namespaces_.try_emplace(prefix, prefix, uri);
    if (!isNew) throw DWFUnexpectedException(u"This namespace has already been defined.");
    return entry->second;
}

void DWFNamespaceList::declare(DWFXMLSerializer& serializer) const {
    for (const auto& [prefix, declared] : namespaces_) {
        serializer.addAttribute(prefix, declared.uri(), u"xmlns:");
    }
}

}  // namespace DWFModel
