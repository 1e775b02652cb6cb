#pragma once

#include <memory>

#include "dwf/package/Section.h"
#include "dwfcore/SkipList.h"

namespace DWFModel {

/// Makes the right kind of section for each "Section" element of a manifest.
class DWFSectionBuilder {
public:
    /// A builder that knows pages, model spaces, data sections and the two global kinds.
    static std::unique_ptr<DWFSectionBuilder> WithStandardKinds();

    /// Files `factory` under its type and returns the factory that it replaces, if any. Throws
    /// `DWFInvalidArgumentException` for null.
    std::unique_ptr<DWFSection::Factory> addFactory(std::unique_ptr<DWFSection::Factory> factory);

    /// Builds with the factory filed under the element's type. Failing that, a type of the form
    /// "com.<maker>.dwf.<kind>" goes to the factory of that kind, whoever the maker is, and any
    /// other gives a plain `DWFSection`. The section keeps the type as it was written.
    std::unique_ptr<DWFSection> createSection(const char** attributes,
                                              DWFPackageReader* reader) const;

private:
    DWFCore::DWFStringKeySkipList<std::unique_ptr<DWFSection::Factory>> factories_;
};

}  // namespace DWFModel
