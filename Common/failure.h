#pragma once

#include <new>

#include "dwffilter/result.h"
#include "w2d/stream/result.h"

/// Inside the filter a failure travels as an exception, so that destructors clean up after it.
/// `guarded` turns it into a result wherever the host, a kernel or the W2D library has called us.
struct HostFailure {
    HostResult code;
};

inline void require(HostResult result) {
    if (result != HostResult::Success) throw HostFailure{result};
}

/// `Success`, or the code for what `work` throws. Anything that has no code gives `otherwise`.
template <class Work>
HostResult guarded(Work&& work, HostResult otherwise = HostResult::NotDwf) noexcept {
    try {
        work();
        return HostResult::Success;
    } catch (const HostFailure& failure) {
        return failure.code;
    } catch (const std::bad_alloc&) {
        return HostResult::OutOfMemory;
    } catch (const WT_Result::Enum result) {
        return result == WT_Result::Out_Of_Memory ? HostResult::OutOfMemory : otherwise;
    } catch (...) {
        return otherwise;
    }
}
