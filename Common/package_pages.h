#pragma once

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "Common/tracked_memory.h"

/// The 2D pages of a package, each a whole W2D stream in memory: section by section in the order of
/// the manifest, and within a section in the order of the MIME types.
class DwfResourceList {
public:
    /// A string, because a vector with this allocator copies its bytes one at a time.
    using Page = std::pmr::string;

    /// Reads them from a temporary copy of the file, which is gone on return. Any failure is a
    /// `HostFailure`: `OutOfMemory` when memory ran out, else `NotDwf`.
    explicit DwfResourceList(HostFile package);

    /// A resource without bytes is an empty page at the end.
    const std::pmr::vector<Page>& pages() const { return pages_; }

    /// True for a page that is empty because there was no room for its bytes.
    bool starved(std::size_t page) const { return page < starved_.size() && starved_[page]; }

    /// A package without pages counts as one empty drawing.
    std::int32_t pageCount() const { return std::max(static_cast<std::int32_t>(pages_.size()), 1); }

private:
    TrackedMemory memory_{kFilterSource};
    std::pmr::vector<Page> pages_{&memory_};
    std::pmr::vector<bool> starved_{std::pmr::polymorphic_allocator<bool>(&memory_)};
};
