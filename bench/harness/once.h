#pragma once

#include <memory>
#include <optional>

namespace bench {

/// Gives a copy of what `make` makes. Only the first call makes it: a benchmark's set-up is run for
/// every round.
template <class Make>
auto once(Make make) {
    using Value = decltype(make());
    return [make, made = std::make_shared<std::optional<Value>>()]() -> Value {
        if (!*made) *made = make();
        return **made;
    };
}

}  // namespace bench
