#pragma once

#include <cstdint>
#include <vector>

#include "dwfcore/String.h"

namespace DWFModel {

/// An object that reads itself from the attributes of an element, with `readAttributes`.
///
/// A class overrides one of the two forms; the other reads nothing.
class DWFXMLBuildable {
public:
    /// An attribute that names objects which can be found only when more has been read.
    struct tUnresolved {
        std::int32_t kind;
        DWFCore::DWFString ids;  ///< Separated by blanks.
    };
    using tUnresolvedList = std::vector<tUnresolved>;

    virtual ~DWFXMLBuildable() = default;

    /// `attributes` is name, value, name, value and so on in UTF-8, closed by a null name.
    virtual void parseAttributeList(const char** /*attributes*/) {}

    /// The form of content elements and property sets, which append to `unresolved`.
    virtual void parseAttributeList(const char** /*attributes*/, tUnresolvedList& /*unresolved*/) {}

protected:
    DWFXMLBuildable() = default;
    DWFXMLBuildable(const DWFXMLBuildable&) = default;
    DWFXMLBuildable& operator=(const DWFXMLBuildable&) = default;
};

}  // namespace DWFModel
