#include "dwf/package/SectionBuilder.h"

#include <string_view>
#include <utility>

#include "dwf/package/DataSection.h"
#include "dwf/package/EModelSection.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

/// The type under which the factory of the kind in "com.<maker>.dwf.<kind>" is filed; empty for a
/// type of another form.
DWFString standardType(std::u16string_view type) {
    constexpr std::u16string_view kBeforeMaker = u"com.";
    const std::size_t afterMaker = type.rfind(u".dwf.");
    if (!type.starts_with(kBeforeMaker) || afterMaker == type.npos ||
        afterMaker <= kBeforeMaker.size()) {
        return {};
    }
    return DWFString(u"com.zorurada").append(type.substr(afterMaker));
}

}  // namespace

std::unique_ptr<DWFSectionBuilder> DWFSectionBuilder::WithStandardKinds() {
    return allocating(u"Failed to allocate section builder", [] {
        auto builder = std::make_unique<DWFSectionBuilder>();
        builder->addFactory(std::make_unique<DWFEPlotSection::Factory>());
        builder->addFactory(std::make_unique<DWFEModelSection::Factory>());
        builder->addFactory(std::make_unique<DWFDataSection::Factory>());
        builder->addFactory(std::make_unique<DWFEPlotGlobalSection::Factory>());
        builder->addFactory(std::make_unique<DWFEModelGlobalSection::Factory>());
        return builder;
    });
}

std::unique_ptr<DWFSection::Factory> DWFSectionBuilder::addFactory(
    std::unique_ptr<DWFSection::Factory> factory) {
    if (!factory) throw DWFInvalidArgumentException(u"No factory provided");
    factories_.findOrInsert(factory->type()).swap(factory);
    return factory;
}

std::unique_ptr<DWFSection> DWFSectionBuilder::createSection(const char** attributes,
                                                             DWFPackageReader* reader) const {
    DWFString type;
    DWFString name;
    DWFString title;
    readAttributes(attributes, kDwfPrefix, {{"type", type}, {"name", name}, {"title", title}});

    if (const auto* const exact = factories_.find(type))
        return (*exact)->build(name, title, reader);

    const DWFString standard = standardType(type);
    const auto* const ofKind = standard.empty() ? nullptr : factories_.find(standard);
    if (!ofKind) return DWFSection::Factory().build(type, name, title, reader);

    std::unique_ptr<DWFSection> section = (*ofKind)->build(name, title, reader);
    if (section) section->type_ = std::move(type);
    return section;
}

}  // namespace DWFModel
