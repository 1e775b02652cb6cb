#include "vector/loan.h"

#include <algorithm>

#include "raster/tracked.h"

namespace host {

/// Stands before the block, which lives as long as the lender keeps it or a caller has it.
struct alignas(std::max_align_t) Lender::Loan {
    std::size_t capacity;
    bool kept;
    bool lent;
};

Lender::~Lender() {
    dropSpare();
}

void* Lender::lend(std::size_t size) {
    constexpr std::size_t kLeastCapacity = 1024;
    if (!spare_ || spare_->lent || spare_->capacity < size) {
        dropSpare();
        const std::size_t capacity = std::max(size, kLeastCapacity);
        spare_ = new (TrackedAllocator<std::byte>().allocate(sizeof(Loan) + capacity))
            Loan{capacity, true, false};
    }
    spare_->lent = true;
    return spare_ + 1;
}

void Lender::takeBack(const void* block) {
    if (!block) return;
    Loan* loan = static_cast<Loan*>(const_cast<void*>(block)) - 1;
    loan->lent = false;
    if (!loan->kept) freeTracked(loan);
}

void Lender::dropSpare() {
    if (!spare_) return;
    spare_->kept = false;
    if (!spare_->lent) freeTracked(spare_);
    spare_ = nullptr;
}

}  // namespace host
