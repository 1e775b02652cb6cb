#pragma once

#include "dwf/package/reader/XMLBuildable.h"

namespace DWFModel {

/// An entry of the manifest's list of dependencies, of which nothing is read.
class DWFDependency : public DWFXMLBuildable {};

}  // namespace DWFModel
