/*
 * Matches the name and value pairs of an element to the rows of a table, by name without prefix,
 * and leaves it to the matching row to convert and store the value.
 */
#include "dwf/package/reader/XMLAttributes.h"

#include <bitset>

#include "dwfcore/Exception.h"

namespace DWFModel {

std::string_view localName(std::string_view name, XMLPrefixes prefixes) {
    for (const std::string_view prefix : prefixes) {
        // Few names have a prefix, and the place of the colon rules out nearly all the others.
        if (name.size() >= prefix.size() && name[prefix.size() - 1] == ':' &&
            name.starts_with(prefix)) {
            return name.substr(prefix.size());
        }
    }
    return name;
}

void readAttributes(const char** attributes, XMLPrefixes prefixes,
                    std::initializer_list<XMLAttribute> table) {
    if (!attributes) return;

    // Marks rows, not spellings: where "dwf:" is a prefix, "href" after "dwf:href" counts as a
    // repeat and is skipped.
    std::bitset<64> seen;
    for (; *attributes; attributes += 2) {
        const std::string_view name = localName(attributes[0], prefixes);
        for (std::size_t index = 0; index < table.size(); ++index) {
            const XMLAttribute& row = table.begin()[index];
            if (row.name() != name) continue;

            if (!seen.test(index)) row.read(attributes[1]);
            seen.set(index);
            break;
        }
    }
}

// The default `place` is taken where the call is written, so the exception names the caller.
const char** required(const char** attributes, platform::SourceLocation place) {
    if (!attributes) throw DWFCore::DWFInvalidArgumentException(u"No attributes provided", place);
    return attributes;
}

}  // namespace DWFModel
