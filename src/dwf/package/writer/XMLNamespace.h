#pragma once

#include "dwfcore/String.h"

namespace DWFModel {

/// A further namespace that an object declares on its root element.
class DWFXMLNamespace {
public:
    /// `prefix` is given without its colon. Throws `DWFInvalidArgumentException` when either part
    /// is empty or the prefix is one of the format's own, colon included.
    DWFXMLNamespace(DWFCore::DWFString prefix, DWFCore::DWFString uri);

    const DWFCore::DWFString& prefix() const { return prefix_; }
    const DWFCore::DWFString& uri() const { return uri_; }

private:
    DWFCore::DWFString prefix_;
    DWFCore::DWFString uri_;
};

}  // namespace DWFModel
