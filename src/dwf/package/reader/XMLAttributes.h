#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "dwf/package/reader/XMLValues.h"
#include "dwfcore/String.h"
#include "platform/source_location.h"

namespace DWFModel {

/// The namespace prefixes, each with its colon, that a name may carry without effect.
using XMLPrefixes = std::span<const std::string_view>;

inline constexpr XMLPrefixes kNoPrefixes;
inline constexpr std::string_view kDwfPrefix[] = {"dwf:"};
inline constexpr std::string_view kCommonPrefixes[] = {"dwf:", "eCommon:", "ePlot:", "eModel:"};

/// The name of an element or attribute without the first of `prefixes` that it begins with.
std::string_view localName(std::string_view name, XMLPrefixes prefixes);

/// One row of the table that `readAttributes` takes: a name, and where its value goes.
///
/// A row refers to its arguments, so it is made in the call and never kept.
class XMLAttribute {
public:
    /// For a field of any type that `readValue` knows.
    template <class Field>
    requires requires(Field& field) { readValue("", field); }
    XMLAttribute(std::string_view name, Field& field)
        : name_(name), field_(&field), read_([](const XMLAttribute& row, const char* value) {
              readValue(value, row.field<Field>());
          }) {}

    /// For an enumeration, which a value that is none of `keywords` leaves unchanged.
    template <class Field, std::size_t kCount>
    XMLAttribute(std::string_view name, Field& field, const XMLKeyword<Field> (&keywords)[kCount])
        : name_(name),
          field_(&field),
          rule_(&keywords),
          read_([](const XMLAttribute& row, const char* value) {
              readKeyword(value, row.field<Field>(), row.rule<XMLKeyword<Field>[kCount]>());
          }) {}

    /// For anything else: `action` is called with the UTF-8 value.
    template <std::invocable<const char*> Action>
    XMLAttribute(std::string_view name, const Action& action)
        : name_(name),
          rule_(&action),
          read_([](const XMLAttribute& row, const char* value) { row.rule<Action>()(value); }) {}

    std::string_view name() const { return name_; }
    void read(const char* value) const { read_(*this, value); }

private:
    template <class Field>
    Field& field() const {
        return *static_cast<Field*>(field_);
    }
    template <class Rule>
    const Rule& rule() const {
        return *static_cast<const Rule*>(rule_);
    }

    std::string_view name_;
    void* field_ = nullptr;
    const void* rule_ = nullptr;
    void (*read_)(const XMLAttribute&, const char*);
};

/// Walks the attributes of an element in document order and reads the first occurrence of each
/// that `table` names. Others are ignored; a null array has none. A table has at most 64 rows.
///
///     readAttributes(attributes, kCommonPrefixes, {
///         {"href", href_},
///         {"privilege", privilege_, kPrivileges},
///         {"color", [&](const char* value) { color_ = parseColor(value); }},
///     });
void readAttributes(const char** attributes, XMLPrefixes prefixes,
                    std::initializer_list<XMLAttribute> table);

/// Calls `action` with the value of every attribute called `name`, which may come once with each
/// prefix. This is for the few attributes of which not only the first counts.
template <std::invocable<const char*> Action>
void forEachAttribute(const char** attributes, XMLPrefixes prefixes, std::string_view name,
                      const Action& action) {
    for (; attributes && *attributes; attributes += 2) {
        if (localName(attributes[0], prefixes) == name) action(attributes[1]);
    }
}

/// Returns `attributes`; throws `DWFInvalidArgumentException` when they are null.
const char** required(const char** attributes,
                      platform::SourceLocation place = platform::SourceLocation::current());

}  // namespace DWFModel
