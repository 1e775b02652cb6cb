#pragma once

#include <memory>

namespace DWFModel {

template <class T>
class WeakLink;

/// The base of an object that others point at with a `WeakLink`. It allocates at the first link.
class WeakLinkTarget {
public:
    WeakLinkTarget(const WeakLinkTarget&) = delete;
    WeakLinkTarget& operator=(const WeakLinkTarget&) = delete;

protected:
    WeakLinkTarget() = default;
    ~WeakLinkTarget() = default;

private:
    template <class T>
    friend class WeakLink;

    struct Life {};
    mutable std::shared_ptr<Life> life_;
};

/// A borrowed pointer that becomes null when its target is destroyed, at no cost to either side
/// however many links there are.
template <class T>
class WeakLink {
public:
    WeakLink() = default;

    /// `target` may be null.
    WeakLink(T* target) : target_(target) {
        if (!target) return;
        auto& life = static_cast<const WeakLinkTarget*>(target)->life_;
        if (!life) life = std::make_shared<WeakLinkTarget::Life>();
        life_ = life;
    }

    T* get() const { return life_.expired() ? nullptr : target_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<WeakLinkTarget::Life> life_;
};

}  // namespace DWFModel
