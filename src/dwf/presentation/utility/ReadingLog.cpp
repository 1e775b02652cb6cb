/*
 * Logs objects in reading order and finds the latest under an id through a hash index of places.
 * `enter` moves the index entry of an id to its newest place; older entries stay in the log for
 * `living`.
 */
#include "dwf/presentation/utility/ReadingLog.h"

namespace DWFModel {

using DWFCore::DWFString;

void DWFReadingLog::enter(const DWFString& id, Object& object) {
    const std::uint64_t hash = hashOfID(id);
    lastPlaces_.makeRoom();
    entries_.push_back({id, &object});
    // The new entry is not indexed yet, so this finds the previous one. Entering "a", "b", "a"
    // leaves "a" indexed at place 2 alone.
    if (const auto earlier = placeOfLast(id, hash)) lastPlaces_.erase(hash, *earlier);
    lastPlaces_.insert(hash, entries_.size() - 1);
}

DWFReadingLog::Object* DWFReadingLog::last(const DWFString& id) const {
    const auto place = placeOfLast(id, hashOfID(id));
    return place ? entries_[*place].object.get() : nullptr;
}

std::optional<std::size_t> DWFReadingLog::placeOfLast(const DWFString& id,
                                                      std::uint64_t hash) const {
    std::optional<std::size_t> found;
    lastPlaces_.forEach(hash, [&](std::size_t place) {
        // Different ids may share a hash, so the id itself decides.
        if (entries_[place].id == id) found = place;
    });
    return found;
}

std::vector<DWFReadingLog::Object*> DWFReadingLog::living() const {
    std::vector<Object*> objects;
    for (const Entry& entry : entries_) {
        if (Object* const object = entry.object.get()) objects.push_back(object);
    }
    return objects;
}

}  // namespace DWFModel
