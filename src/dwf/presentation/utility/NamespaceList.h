#pragma once

#include <map>

#include "dwf/package/writer/XMLNamespace.h"

namespace DWFModel {

class DWFXMLSerializer;

/// The further namespaces that one element declares.
class DWFNamespaceList {
public:
    /// Throws `DWFUnexpectedException` for a prefix that is declared already.
    const DWFXMLNamespace& add(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri);

    /// Writes an "xmlns:" attribute for each, in the order of their prefixes.
    void declare(DWFXMLSerializer& serializer) const;

private:
    std::map<DWFCore::DWFString, DWFXMLNamespace> namespaces_;
};

}  // namespace DWFModel
