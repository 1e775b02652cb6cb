#pragma once

#include "dwfcore/SkipList.h"

namespace DWFCore {

class DWFOwnable;
class DWFOwner;

/// One holder's interest in one object. The object stores it and the holder has it in a chain, so
/// whichever of the two dies first takes it from the other.
class DWFOwnerLink {
public:
    DWFOwnerLink() = default;
    DWFOwnerLink(const DWFOwnerLink&) = delete;
    DWFOwnerLink& operator=(const DWFOwnerLink&) = delete;
    ~DWFOwnerLink() { cut(); }

private:
    friend class DWFOwnable;
    friend class DWFOwner;

    void tie(DWFOwner& holder, DWFOwnable& object) noexcept;
    void cut() noexcept;

    DWFOwner* holder_ = nullptr;
    DWFOwnable* object_ = nullptr;
    DWFOwnerLink* next_ = nullptr;
    DWFOwnerLink** previous_ = nullptr;  ///< The pointer that leads here.
};

/// A holder of `DWFOwnable` objects: their primary owner, or an observer.
///
/// A holder that is destroyed drops out of all its objects, and those it owned become unowned.
class DWFOwner {
public:
    DWFOwner() = default;
    DWFOwner(const DWFOwner&) = delete;
    DWFOwner& operator=(const DWFOwner&) = delete;
    virtual ~DWFOwner();

    /// This holder is about to stop being the object's primary owner.
    virtual void ownershipLost(DWFOwnable&) {}

    /// An object that this holder observes, or once owned, is being deleted: forget the pointer.
    /// Called from a destructor, so it must not throw.
    virtual void ownedObjectDeleted(DWFOwnable&) {}

protected:
    /// Stops observing everything; what this holder owns it keeps. A derived destructor calls this
    /// first if taking its members apart could delete something it observes.
    void stopObserving() noexcept;

private:
    friend class DWFOwnerLink;

    DWFOwnerLink* links_ = nullptr;
};

/// An object that knows its primary owner, whose business it is to delete it, and the other holders
/// that must hear of the deletion. The protocol itself deletes nothing.
///
/// The first holder costs no allocation. For a further one, `setOwner` and `addObserver` may throw
/// `DWFMemoryException`, before anything has changed; nothing else allocates.
class DWFOwnable {
public:
    DWFOwnable() = default;

    /// Holders belong to an object, not to its value: a copy has none.
    DWFOwnable(const DWFOwnable&) noexcept {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it assigns nothing.
    DWFOwnable& operator=(const DWFOwnable&) noexcept { return *this; }
    virtual ~DWFOwnable();

    /// Null when unowned.
    DWFOwner* owner() const { return owner_; }

    /// Whether `holder` is the primary owner or an observer.
    bool isHeldBy(const DWFOwner& holder) const;

    /// The owner so far is told `ownershipLost` and stays on as an observer.
    void setOwner(DWFOwner& holder);

    /// Leaves the object unowned and tells `holder` so; unless `forget`, it stays as an observer.
    /// False, and nothing changes, when it is not the primary owner.
    bool releaseOwner(DWFOwner& holder, bool forget);

    void addObserver(DWFOwner& holder);

    /// False, and nothing changes, for the primary owner.
    bool removeObserver(DWFOwner& holder) noexcept;

protected:
    /// Tells every holder but the primary owner `ownedObjectDeleted`, in address order. A derived
    /// destructor calls this first; a holder is told once, however many of them do. Meanwhile
    /// holders may withdraw or be destroyed.
    void _announceDeletion() noexcept;

private:
    friend class DWFOwner;

    DWFOwner* firstObserver() const;
    void drop(const DWFOwner& holder) noexcept;

    DWFOwner* owner_ = nullptr;
    DWFOwnerLink firstLink_;
    DWFSkipList<DWFOwner*, DWFOwnerLink> furtherLinks_;
};

}  // namespace DWFCore
