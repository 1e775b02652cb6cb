#include "dwfcore/Pointer.h"

#include <memory>

#include <gtest/gtest.h>

namespace DWFCore {
namespace {

TEST(Pointer, ReleasesInTheFormItWasGiven) {
    using Share = std::shared_ptr<int>;
    const Share share = std::make_shared<int>();
    {
        const DWFPointer<Share> none(nullptr, true);
        const DWFPointer<Share> one(new Share(share), false);
        const DWFPointer<Share> two(new Share[2]{share, share}, true);
        EXPECT_EQ(one->use_count(), 4);
    }
    EXPECT_EQ(share.use_count(), 1);
}

}  // namespace
}  // namespace DWFCore
