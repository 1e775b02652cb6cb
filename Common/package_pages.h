#pragma once

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <string>

#include "Common/tracked_memory.h"

/// The 2D pages of a package: section by section in the order of the manifest, and within a
/// section in the order of the MIME types. Resources without bytes are empty pages at the end.
///
/// Only the chosen page is read; the others are counted from the sizes that the archive claims, so
/// a load costs one page however many the package names. A descriptor that several sections name
/// is read once for each kind of section among them, and each of them has the pages that reading it
/// alone would give it.
class DwfResourceList {
public:
    /// A string, because a vector with this allocator copies its bytes one at a time.
    using Page = std::pmr::string;

    /// Reads the page that `wanted` numbers from 1, or the nearest there is, from a temporary copy
    /// of the file, which is gone on return. Any failure is a `HostFailure`: `OutOfMemory` when
    /// memory ran out, the chosen page's bytes among it; else `NotDwf`, among them members that
    /// share bytes.
    DwfResourceList(HostFile package, std::int32_t wanted);

    /// Empty for an empty page.
    const Page& page() const { return page_; }

    /// Of the chosen page, from 1.
    std::int32_t pageNumber() const { return number_; }

    /// A package without pages counts as one empty drawing.
    std::int32_t pageCount() const { return std::max(count_, 1); }
    bool hasPages() const { return count_ > 0; }

private:
    void fltCollectW2dResources(const std::u16string& name, std::int32_t wanted);

    TrackedMemory memory_{kFilterSource};
    Page page_{&memory_};
    std::int32_t count_ = 0;
    std::int32_t number_ = 1;
};
