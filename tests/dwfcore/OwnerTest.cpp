#include "dwfcore/Owner.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace DWFCore {
namespace {

struct Object : DWFOwnable {
    ~Object() override { _announceDeletion(); }
};

/// Writes its letter to a log: in upper case for lost ownership, in lower case for a deletion.
struct Holder : DWFOwner {
    Holder(char name, std::string& events) : letter(name), log(events) {}

    void ownershipLost(DWFOwnable& object) override {
        EXPECT_EQ(object.owner(), this);
        log += static_cast<char>(letter - 'a' + 'A');
    }
    void ownedObjectDeleted(DWFOwnable& object) override {
        log += letter;
        if (onDeletion) onDeletion(object);
    }
    using DWFOwner::stopObserving;

    char letter;
    std::string& log;
    std::function<void(DWFOwnable&)> onDeletion;
};

class Ownership : public testing::Test {
protected:
    Ownership() {
        char letter = 'a';
        for (auto& holder : holders) holder.emplace(letter++, log);
    }

    std::string logAfterDeletion() {
        object.reset();
        return log;
    }

    std::string log;
    std::array<std::optional<Holder>, 4> holders;  // In address order.
    std::optional<Holder>& a = holders[0];
    std::optional<Holder>& b = holders[1];
    std::optional<Holder>& c = holders[2];
    std::optional<Holder>& d = holders[3];
    std::unique_ptr<Object> object = std::make_unique<Object>();
};

TEST_F(Ownership, TellsFormerOwnersAndObserversInAddressOrderButNotTheOwner) {
    object->setOwner(*c);
    object->setOwner(*c);
    object->addObserver(*d);
    object->addObserver(*d);
    object->addObserver(*b);
    object->setOwner(*a);
    EXPECT_EQ(object->owner(), &*a);
    EXPECT_EQ(logAfterDeletion(), "Cbcd");
}

TEST_F(Ownership, OnlyTheOwnerCanBeReleasedAndMayStayAsAnObserver) {
    object->setOwner(*a);
    EXPECT_FALSE(object->releaseOwner(*b, true));
    EXPECT_FALSE(object->removeObserver(*a));
    EXPECT_TRUE(object->releaseOwner(*a, false));
    EXPECT_EQ(object->owner(), nullptr);

    object->setOwner(*b);
    EXPECT_TRUE(object->releaseOwner(*b, true));
    EXPECT_EQ(logAfterDeletion(), "ABa");
}

TEST_F(Ownership, AnObserverOfAnUnownedObjectCanWithdraw) {
    object->addObserver(*a);
    object->addObserver(*b);
    EXPECT_TRUE(object->removeObserver(*a));
    EXPECT_EQ(logAfterDeletion(), "b");
}

TEST_F(Ownership, ADestroyedHolderIsNeverTold) {
    object->setOwner(*a);
    object->setOwner(*b);
    object->addObserver(*c);
    for (auto* gone : {&a, &b, &c}) gone->reset();
    EXPECT_EQ(object->owner(), nullptr);

    // Nor is a stranger that comes to live at the same address.
    a.emplace('x', log);
    object->setOwner(*d);
    EXPECT_EQ(logAfterDeletion(), "A");
}

TEST_F(Ownership, HoldersMayWithdrawOrDieWhileTheDeletionIsAnnounced) {
    for (auto& holder : holders) object->addObserver(*holder);
    a->onDeletion = [this](DWFOwnable& dying) {
        dying.removeObserver(*a);
        b.reset();
        dying.removeObserver(*c);
    };
    EXPECT_EQ(logAfterDeletion(), "ad");
}

TEST_F(Ownership, StopObservingKeepsWhatIsOwned) {
    Object owned;
    object->addObserver(*a);
    owned.setOwner(*a);
    a->stopObserving();
    EXPECT_EQ(owned.owner(), &*a);
    EXPECT_EQ(logAfterDeletion(), "");
}

TEST_F(Ownership, ACopyHasNoHolders) {
    object->setOwner(*a);
    object->addObserver(*b);
    EXPECT_EQ(Object(*object).owner(), nullptr);
    EXPECT_EQ(log, "");
}

TEST_F(Ownership, VeryManyLinksComeApartFromEitherSide) {
    constexpr std::size_t kMany = 100'000;
    std::vector<Object> objects(kMany);
    for (Object& each : objects) each.addObserver(*a);
    objects.resize(kMany / 2);
    a.reset();
    objects.clear();
    EXPECT_EQ(log.size(), kMany / 2);

    std::vector<std::optional<Holder>> observers(kMany);
    for (auto& each : observers) object->addObserver(each.emplace('o', log));
    for (std::size_t i = 0; i < kMany; i += 2) observers[i].reset();
    EXPECT_EQ(logAfterDeletion().size(), kMany);
}

}  // namespace
}  // namespace DWFCore
