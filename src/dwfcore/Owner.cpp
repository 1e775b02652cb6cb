/*
 * Keeps holders and objects aware of each other through links that sit in the object and are
 * chained from the holder. Cutting a link takes it out of the chain, so either side can go first.
 * The primary owner has a link like any observer, and `owner_` merely marks which holder it is.
 */
#include "dwfcore/Owner.h"

#include <functional>
#include <utility>

#include "platform/finally.h"

namespace DWFCore {

void DWFOwnerLink::tie(DWFOwner& holder, DWFOwnable& object) noexcept {
    holder_ = &holder;
    object_ = &object;
    previous_ = &holder.links_;
    next_ = std::exchange(holder.links_, this);
    if (next_) next_->previous_ = &next_;
}

void DWFOwnerLink::cut() noexcept {
    if (!holder_) return;
    // A null holder marks the link as cut, so the destructor's later call does nothing.
    holder_ = nullptr;
    *previous_ = next_;
    if (next_) next_->previous_ = previous_;
}

DWFOwner::~DWFOwner() {
    while (links_) {
        DWFOwnable& object = *links_->object_;
        if (object.owner_ == this) object.owner_ = nullptr;
        // Cuts the link at the head of the chain, which is what moves this loop on.
        object.drop(*this);
    }
}

void DWFOwner::stopObserving() noexcept {
    for (DWFOwnerLink* link = links_; link;) {
        // Steps on before the call, which may destroy the link. Objects that this holder owns
        // refuse the removal and stay chained.
        std::exchange(link, link->next_)->object_->removeObserver(*this);
    }
}

DWFOwnable::~DWFOwnable() = default;

void DWFOwnable::setOwner(DWFOwner& holder) {
    if (owner_ == &holder) return;

    // Comes first because it may throw, while the old owner is still in place and untold.
    addObserver(holder);
    if (owner_) owner_->ownershipLost(*this);
    // That call may have done away with the newcomer.
    owner_ = isHeldBy(holder) ? &holder : nullptr;
}

bool DWFOwnable::releaseOwner(DWFOwner& holder, bool forget) {
    if (owner_ != &holder) return false;

    // Without its link, the holder must not stay the owner even if it throws.
    const platform::Finally disown([this] { owner_ = nullptr; });

    if (forget) drop(holder);
    holder.ownershipLost(*this);
    return true;
}

void DWFOwnable::addObserver(DWFOwner& holder) {
    // The first link can be free while further ones exist, so both places are searched before a
    // link is tied.
    if (owner_ == &holder || isHeldBy(holder)) return;
    (firstLink_.holder_ ? furtherLinks_.findOrInsert(&holder) : firstLink_).tie(holder, *this);
}

bool DWFOwnable::removeObserver(DWFOwner& holder) noexcept {
    if (owner_ == &holder) return false;
    drop(holder);
    return true;
}

void DWFOwnable::_announceDeletion() noexcept {
    while (DWFOwner* const observer = firstObserver()) {
        // Dropped before it is told, so no holder is found twice; the search starts afresh because
        // the call may change the holders.
        drop(*observer);
        observer->ownedObjectDeleted(*this);
    }
}

bool DWFOwnable::isHeldBy(const DWFOwner& holder) const {
    return firstLink_.holder_ == &holder || furtherLinks_.find(&holder);
}

DWFOwner* DWFOwnable::firstObserver() const {
    DWFOwner* const first = firstLink_.holder_ == owner_ ? nullptr : firstLink_.holder_;
    // These are in address order, so the first one that is not the owner need only be compared
    // with the holder in `firstLink_`.
    for (const auto& [holder, link] : furtherLinks_) {
        if (holder != owner_) return first && std::less()(first, holder) ? first : holder;
    }
    return first;
}

void DWFOwnable::drop(const DWFOwner& holder) noexcept {
    if (firstLink_.holder_ == &holder) {
        firstLink_.cut();
    } else {
        furtherLinks_.erase(&holder);
    }
}

}  // namespace DWFCore
