#pragma once

#include <utility>

namespace platform {

/// Runs an action when it goes out of scope. The action must not throw.
template <class Action>
class [[nodiscard]] Finally {
public:
    explicit Finally(Action action) : action_(std::move(action)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { action_(); }

private:
    Action action_;
};

}  // namespace platform
