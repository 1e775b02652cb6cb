#pragma once

#include <cstddef>

namespace host {

/// Lends out the memory for the arrays of `vkGetObjectData`.
///
/// Callers mostly hold one object's data at a time, so one block goes out again and again.
class Lender {
public:
    Lender() = default;
    /// A copy has no block of its own yet.
    Lender(const Lender&) {}
    Lender& operator=(const Lender&) = delete;
    ~Lender();

    void* lend(std::size_t size);

    /// Takes a block back, even when its lender is gone. Null is ignored.
    static void takeBack(const void* block);

private:
    struct Loan;

    void dropSpare();

    Loan* spare_ = nullptr;
};

}  // namespace host
