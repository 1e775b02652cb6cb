#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dwfcore/String.h"

namespace DWFCore {

/// Where an entry stands in the central directory.
struct ZipEntryPlace {
    std::uint32_t number = 0;
    std::int64_t position = 0;  ///< Of its header, from the start of the archive.
};

/// The names of one archive's entries, sorted.
///
/// The first opening of the archive fills it and later ones use it as it is, so opening again costs
/// the same however many entries there are. It must outlive every reader that was given it.
class DWFZipFileIndex {
public:
    /// Only so many bytes of a name count.
    static constexpr std::size_t kMaxNameLength = 255;

    struct Entry {
        std::string name;  ///< Normalised.
        ZipEntryPlace place;
    };

    /// The form in which names are compared: backslashes for slashes, and none at the start.
    static std::string normalize(std::string_view name);

    /// The normalised name under which an archive looks `name` up: its UTF-8 up to a zero
    /// character, which must fit in `kMaxNameLength` bytes with the slashes at the start. Where it
    /// does not, throws `DWFOverflowException`: such a name cannot be looked up. A fixed-ASCII
    /// string is cut to fit instead.
    static std::string lookupName(const DWFString& name);

    bool empty() const { return entries_.empty(); }
    void assign(std::vector<Entry> entries);

    /// Of several entries with one normalised name, the first in the archive.
    std::optional<ZipEntryPlace> find(std::string_view name) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace DWFCore
