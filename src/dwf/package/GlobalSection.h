#pragma once

#include "dwf/package/Bookmark.h"
#include "dwf/package/TypedSection.h"

namespace DWFModel {

/// What holds for a whole package rather than for one of its documents. A manifest keeps these
/// sections apart from the others.
class DWFGlobalSection : public DWFTypedSection<DWFGlobalSectionDescriptorReader> {
public:
    class Factory;

    DWFGlobalSection(DWFCore::DWFString type, DWFCore::DWFString name, DWFCore::DWFString title,
                     DWFPackageReader* reader);

    /// The root of the tree; null when the descriptor has none, or has not been read.
    const DWFBookmark* bookmark() const { return bookmark_.get(); }

    /// Here a hidden property is a property like any other.
    std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
    std::unique_ptr<DWFBookmark> provideBookmark(std::unique_ptr<DWFBookmark> root) override;

    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

protected:
    /// Writes the whole descriptor in the namespace that the flag `family` names.
    void serializeGlobal(DWFXMLSerializer& serializer, XMLFlags flags, XMLFlags family);

private:
    std::unique_ptr<DWFBookmark> bookmark_;
};

/// Its sections are global ones.
class DWFGlobalSection::Factory : public DWFSection::Factory {
public:
    using DWFSection::Factory::build;
    using DWFSection::Factory::Factory;

    std::unique_ptr<DWFSection> build(const DWFCore::DWFString& type,
                                      const DWFCore::DWFString& name,
                                      const DWFCore::DWFString& title,
                                      DWFPackageReader* reader) const override;
};

/// The global section of a package of plotted pages.
class DWFEPlotGlobalSection : public DWFGlobalSection {
public:
    using Factory = DWFTypedSectionFactory<DWFEPlotGlobalSection, DWFGlobalSection::Factory>;
    static constexpr std::u16string_view kType = u"com.zorurada.dwf.ePlotGlobal";

    DWFEPlotGlobalSection(DWFCore::DWFString name, DWFCore::DWFString title,
                          DWFPackageReader* reader)
        : DWFGlobalSection(kType, std::move(name), std::move(title), reader) {}

protected:
    void serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) override {
        serializeGlobal(serializer, flags, XMLFlag::EPlot);
    }
};

/// The global section of a package of model spaces.
class DWFEModelGlobalSection : public DWFGlobalSection {
public:
    using Factory = DWFTypedSectionFactory<DWFEModelGlobalSection, DWFGlobalSection::Factory>;
    static constexpr std::u16string_view kType = u"com.zorurada.dwf.eModelGlobal";

    DWFEModelGlobalSection(DWFCore::DWFString name, DWFCore::DWFString title,
                           DWFPackageReader* reader)
        : DWFGlobalSection(kType, std::move(name), std::move(title), reader) {}

protected:
    void serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) override {
        serializeGlobal(serializer, flags, XMLFlag::EModel);
    }
};

}  // namespace DWFModel
