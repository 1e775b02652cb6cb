/*
 * Throws the exception for builder methods that are not overridden, with the place it is given.
 */
#include "dwf/publisher/model/HandlerBuilders.h"

#include "dwfcore/Exception.h"

namespace DWFModel {

void refuseHandler(platform::SourceLocation place) {
    throw DWFCore::DWFNotImplementedException(u"Handler not available in this builder", place);
}

}  // namespace DWFModel
