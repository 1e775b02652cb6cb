#pragma once

#include <stdexcept>
#include <utility>

#include "dwf/package/Manifest.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/BufferInputStream.h"
#include "support/sample_package.h"

namespace support {

/// A package in memory, with a reader on it.
class OpenPackage {
public:
    explicit OpenPackage(Bytes package) : bytes_(std::move(package)) {}
    explicit OpenPackage(const SamplePackage& sample) : OpenPackage(sample.bytes()) {}

    DWFModel::DWFPackageReader& reader() { return reader_; }
    DWFModel::DWFManifest& manifest() { return reader_.getManifest(); }

    /// Throws unless the manifest has a section of that name and class.
    template <class Section = DWFModel::DWFSection>
    Section& section(const DWFCore::DWFString& name) {
        auto* const found = dynamic_cast<Section*>(manifest().findSectionByName(name));
        if (!found) throw std::runtime_error("no such section: " + name.toUTF8());
        return *found;
    }

private:
    Bytes bytes_;
    DWFCore::DWFBufferInputStream stream_{bytes_};
    DWFModel::DWFPackageReader reader_{stream_};
};

}  // namespace support
