#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "dwf/package/reader/XMLCallback.h"
#include "dwf/package/reader/XMLElementBuilder.h"

namespace DWFModel {

class DWFPackageReader;

/// What every reader of a document has: provider flags, an element builder and a filter.
///
/// `Reader` derives from this and declares a public virtual operation for each thing it reads,
/// which by default returns its first argument:
///
///     virtual double provideVersion(double version) { return version; }
///     virtual std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property);
///
/// An override keeps an object by returning null. The reader hands things on with `provide`:
///
///     provide(&DWFManifestReader::provideProperty, builder().buildProperty(attributes));
template <class Reader>
class DWFXMLReader : public DWFXMLCallback {
public:
    DWFXMLReader(const DWFXMLReader&) = delete;
    DWFXMLReader& operator=(const DWFXMLReader&) = delete;

    /// `filter` sees each value first, and this reader sees what it returns. It is borrowed and
    /// must outlive the parse; null for none.
    void setFilter(Reader* filter) { filter_ = filter; }

    /// From now on objects are built by `builder`, which must outlive the parse.
    void setElementBuilder(DWFXMLElementBuilder& builder) { builder_ = &builder; }

protected:
    /// `packageReader` is borrowed and may be null. `providerFlags` say what is read at all.
    DWFXMLReader(DWFPackageReader* packageReader, std::uint32_t providerFlags)
        : packageReader_(packageReader), providerFlags_(providerFlags) {}

    DWFPackageReader* packageReader() const { return packageReader_; }
    DWFXMLElementBuilder& builder() const { return *builder_; }
    Reader* filter() const { return filter_; }

    /// True when any of `flags` is among the provider flags.
    bool wants(std::uint32_t flags) const { return (providerFlags_ & flags) != 0; }
    void setProviderFlags(std::uint32_t flags) { providerFlags_ = flags; }

    /// Hands `value` to the filter's `operation` and its result to this reader's, each time with
    /// `context` as further arguments, and returns the last result. No operation is given a null.
    template <class Value, class Declarer, class... Parameters, class... Context>
    Value provide(Value (Declarer::*operation)(Value, Parameters...),
                  std::type_identity_t<Value> value, Context&&... context) {
        for (Reader* const reader : {filter_, static_cast<Reader*>(this)}) {
            if (reader && !isNull(value))
                value = (reader->*operation)(std::move(value), context...);
        }
        return value;
    }

    /// An object that is built at its start tag, filled by its children and provided at its end.
    template <class Base>
    class OpenObject {
    public:
        /// `kOperation` is the one that will provide `object`, which may be null.
        template <auto kOperation, class Object>
        void hold(std::unique_ptr<Object> object) {
            object_ = std::move(object);
            provide_ = [](DWFXMLReader& reader, Base* released) {
                reader.provide(kOperation, std::unique_ptr<Object>(static_cast<Object*>(released)));
            };
        }

        /// Null when nothing is held.
        Base* get() const { return object_.get(); }
        void drop() { object_.reset(); }

        void provideTo(DWFXMLReader& reader) {
            if (object_) provide_(reader, object_.release());
        }

    private:
        std::unique_ptr<Base> object_;
        void (*provide_)(DWFXMLReader&, Base*) = nullptr;
    };

private:
    template <class Value>
    static bool isNull(const Value& value) {
        if constexpr (std::is_assignable_v<Value&, std::nullptr_t> &&
                      !std::is_arithmetic_v<Value>) {
            return value == nullptr;
        }
        return false;
    }

    DWFPackageReader* packageReader_;
    std::uint32_t providerFlags_;
    DWFXMLElementBuilder defaultBuilder_;
    DWFXMLElementBuilder* builder_ = &defaultBuilder_;
    Reader* filter_ = nullptr;
};

}  // namespace DWFModel
