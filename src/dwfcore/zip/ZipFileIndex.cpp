/*
 * Keeps names sorted in one normalised form, so that a lookup is a binary search. Stored and
 * wanted names must both pass through `normalize`, or equal names would miss each other.
 */
#include "dwfcore/zip/ZipFileIndex.h"

#include <algorithm>
#include <array>

namespace DWFCore {

std::string DWFZipFileIndex::normalize(std::string_view name) {
    name = name.substr(0, std::min(name.find('\0'), kMaxNameLength));
    // "//a/b" becomes "a\b"; a name of slashes alone finds no other character and becomes empty.
    name.remove_prefix(std::min(name.find_first_not_of("/\\"), name.size()));
    std::string normal(name);
    std::ranges::replace(normal, '/', '\\');
    return normal;
}

std::string DWFZipFileIndex::lookupName(const DWFString& name) {
    std::array<char, kMaxNameLength + 1> utf8;
    const std::size_t length = name.getUTF8(utf8.data(), utf8.size());
    return normalize({utf8.data(), length});
}

void DWFZipFileIndex::assign(std::vector<Entry> entries) {
    // Stability keeps equal names in archive order, and `lower_bound` then meets the earliest.
    std::ranges::stable_sort(entries, {}, &Entry::name);
    entries_ = std::move(entries);
}

std::optional<ZipEntryPlace> DWFZipFileIndex::find(std::string_view name) const {
    const auto found = std::ranges::lower_bound(entries_, name, std::less<>(), &Entry::name);
    if (found == entries_.end() || found->name != name) return std::nullopt;
    return found->place;
}

}  // namespace DWFCore
