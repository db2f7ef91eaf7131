// Rewarded ads as the game's views use them.
#include <gtest/gtest.h>

#include "marketing/AdsManager.h"

namespace {

TEST(AdsTest, Ads_ResultsKeepTheirNumbers) {
    struct Case {
        EAdResult result;
        int number;
    };
    // The numbers are written out, so a value inserted or moved in the enum fails here.
    for (const Case& c : {Case{EAdResult::Unknown, 0}, Case{EAdResult::Failed, 1}, Case{EAdResult::Skipped, 2},
                          Case{EAdResult::Finished, 3}}) {
        EXPECT_EQ(int(c.result), c.number);
    }
}

TEST(AdsTest, Ads_WithoutALoadedAdNothingIsShownAndNoResultComes) {
    // Shutting down first makes sure no ad is loaded, whatever ran before. The callback counts its
    // calls, so 0 proves it stayed silent.
    AdsManager::Shutdown();
    ASSERT_FALSE(AdsManager::IsRewardedVideoAvailable());
    int results = 0;
    EXPECT_FALSE(AdsManager::ShowRewardedVideo([&results](EAdResult) { ++results; }));
    EXPECT_EQ(results, 0);
}

} // namespace
