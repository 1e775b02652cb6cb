/*
 * Chooses the element prefix an object writes with, and keeps an optional default for it.
 */
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

using namespace DWFCore;

DWFXMLSerializable::DWFXMLSerializable(const DWFString& defaultNamespace)
    : defaultNamespace_(std::make_shared<DWFString>(defaultNamespace)) {}

DWFString DWFXMLSerializable::namespaceXML(XMLFlags flags) const {
    // The first match wins, so EModel with Data gives "eModel:", and a default counts only when
    // none of the three is set.
    if (flags & XMLFlag::EPlot) return u"ePlot:";
    if (flags & XMLFlag::EModel) return u"eModel:";
    if (flags & XMLFlag::Data) return u"Data:";
    if (defaultNamespace_ && !defaultNamespace_->empty()) return *defaultNamespace_;
    return u"dwf:";
}

const DWFString& DWFXMLSerializable::setDefaultNamespace(const DWFString& prefix) {
    // Makes a new string because copies of this object may share the old one.
    defaultNamespace_ = std::make_shared<DWFString>(prefix);
    return *defaultNamespace_;
}

const DWFXMLNamespace& DWFXMLSerializable::addNamespace(const DWFString&, const DWFString&) {
    throw DWFNotImplementedException(
        u"This serializable entity does not support additional namespaces.");
}

}  // namespace DWFModel
