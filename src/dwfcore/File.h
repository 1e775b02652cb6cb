#pragma once

#include <utility>

#include "dwfcore/String.h"

namespace DWFCore {

/// The name of a file, which need not exist.
class DWFFile final {
public:
    DWFFile() = default;
    explicit DWFFile(DWFString name) : name_(std::move(name)) {}

    /// A null pointer is the empty name.
    explicit DWFFile(const char* utf8) : name_(utf8) {}

    const DWFString& name() const { return name_; }

private:
    DWFString name_;
};

}  // namespace DWFCore
