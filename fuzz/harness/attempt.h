#pragma once

#include "dwfcore/Exception.h"

namespace fuzz {

/// A refusal by the engine is as good an answer as any.
template <class Work>
void attempt(Work work) {
    try {
        work();
    } catch (const DWFCore::DWFException&) {
    }
}

}  // namespace fuzz
