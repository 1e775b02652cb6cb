/*
 * Checks a prefix and URI pair while the object is built, so a refused pair yields no namespace
 * object.
 */
#include "dwf/package/writer/XMLNamespace.h"

#include <utility>

namespace DWFModel {

using namespace DWFCore;

DWFXMLNamespace::DWFXMLNamespace(DWFString prefix, DWFString uri)
    : prefix_(std::move(prefix)), uri_(std::move(uri)) {
    // The parameters have been moved from, so the checks must read the members.
    if (prefix_.empty() || uri_.empty()) {
        throw DWFInvalidArgumentException(u"The full namespace definition must be provided.");
    }
    for (const char16_t* known : {u"dwf:", u"ePlot:", u"eModel:", u"Data:", u"eCommon:"}) {
        if (prefix_ == known) {
            throw DWFInvalidArgumentException(
                u"Cannot provide a known DWF namespace to this method.");
        }
    }
}

}  // namespace DWFModel
