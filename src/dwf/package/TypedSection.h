#pragma once

#include <memory>
#include <utility>

#include "dwf/package/FontResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Section.h"
#include "dwf/package/reader/TypedDescriptorReaders.h"
#include "dwf/presentation/ContentPresentationResource.h"

namespace DWFModel {

/// What the kinds of section share: each is its own descriptor `Reader` and keeps what that reads.
template <class Reader>
class DWFTypedSection : public DWFSection, public Reader {
public:
    using DWFSection::packageReader;

    const char* provideName(const char* name) override {
        setTitle(name);
        return name;
    }
    const char* provideObjectId(const char* id) override {
        setObjectID(id);
        return id;
    }
    double provideVersion(double version) override {
        setVersion(version);
        return version;
    }
    double providePlotOrder(double order) override {
        setPlotOrder(order);
        return order;
    }

    std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override {
        if (property) readHiddenProperty(*addProperty(std::move(property)));
        return nullptr;
    }

    std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override {
        return keep(std::move(resource));
    }
    std::unique_ptr<DWFFontResource> provideFontResource(
        std::unique_ptr<DWFFontResource> resource) override {
        return keep(std::move(resource));
    }
    std::unique_ptr<DWFGraphicResource> provideGraphicResource(
        std::unique_ptr<DWFGraphicResource> resource) override {
        return keep(std::move(resource));
    }
    std::unique_ptr<DWFImageResource> provideImageResource(
        std::unique_ptr<DWFImageResource> resource) override {
        return keep(std::move(resource));
    }
    std::unique_ptr<DWFContentPresentationResource> provideContentPresentationResource(
        std::unique_ptr<DWFContentPresentationResource> resource) override {
        return keep(std::move(resource));
    }

protected:
    DWFTypedSection(DWFCore::DWFString type, DWFCore::DWFString name, DWFCore::DWFString title,
                    DWFPackageReader* reader)
        : DWFSection(std::move(type), std::move(name), std::move(title), reader), Reader(reader) {
        Reader::setElementBuilder(*this);
    }

    DWFSectionDescriptorReader* ownDescriptorReader() override { return this; }

    /// A failure names the operation that called it.
    static std::unique_ptr<DWFInterface> makeInterface(
        const WellKnownInterface& known,
        platform::SourceLocation place = platform::SourceLocation::current()) {
        return DWFCore::allocate<DWFInterface>({u"Failed to allocate interface", place}, known);
    }

private:
    std::nullptr_t keep(std::unique_ptr<DWFResource> resource) {
        addDescribedResource(std::move(resource));
        return nullptr;
    }
};

/// The factory of a kind, whose type text is `Section::kType`.
template <class Section, class Base = DWFSection::Factory>
class DWFTypedSectionFactory : public Base {
public:
    DWFTypedSectionFactory() : Base(Section::kType) {}

    using Base::build;
    std::unique_ptr<DWFSection> build(const DWFCore::DWFString& name,
                                      const DWFCore::DWFString& title,
                                      DWFPackageReader* reader) const override {
        return Base::template make<Section>(Base::kSectionAllocationFailure, name, title, reader);
    }
};

}  // namespace DWFModel
