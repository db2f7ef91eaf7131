// Rewarded ads behind the offers: the requests follow the player's consent, a failed load is tried again after a
// growing wait, and a shown ad reports its reward once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "marketing/AdsManager.h"
#include "marketing/SimulatedAdsProvider.h"

namespace {

// Stands in for the advertisement view: remembers the ads it was asked to play.
class RecordingScreen : public IAdScreen {
public:
    // Accepts each ad but never ends it: the tests report the reward and the closing themselves,
    // which lets them choose the order.
    bool PlayAd(float seconds) override {
        Played.push_back(seconds);
        return true;
    }
    std::vector<float> Played;
};

class OffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // The manager and the clock are static and outlive a test, so both are reset before and
        // after each one.
        AdsManager::Shutdown();
    }
    void TearDown() override {
        AdsManager::Shutdown();
        engine::Time::Reset();
    }
    // Real time passes as it does while the game is paused.
    static void PassRealTime(float seconds) {
        // At a time scale of 0 the game's own time stands still, so a retry wait measured in game
        // time would never end here.
        engine::Time::SetTimeScale(0.0f);
        for (float t = 0.0f; t < seconds; t += 0.05f)
            engine::Time::BeginFrame(0.05f);
        engine::Time::SetTimeScale(1.0f);
    }
    void InitializeProvider(EAdsConsent consent) {
        m_Provider.SetScreen(&m_Screen);
        m_Provider.SetAdSeconds(5.0f);
        // The first callback requests an ad as soon as the service is ready, so the screen and the
        // ad's length are set before this call.
        m_Provider.Initialize([this] { m_Provider.LoadRewardedAd(); }, [] {}, consent, false);
    }

    SimulatedAdsProvider m_Provider;
    RecordingScreen m_Screen;
};

TEST_F(OffersTest, Ads_RequestsAreNonPersonalisedExactlyWhenTheConsentIsDeclined) {
    struct Case {
        EAdsConsent consent;
        bool nonPersonalised;
    };
    for (const Case& c :
         {Case{EAdsConsent::Unknown, false}, Case{EAdsConsent::Accepted, false}, Case{EAdsConsent::Declined, true}}) {
        // A new provider for each case, so that its only request was made under this consent.
        SimulatedAdsProvider provider;
        provider.SetScreen(&m_Screen);
        provider.Initialize([&provider] { provider.LoadRewardedAd(); }, [] {}, c.consent, false);
        ASSERT_EQ(provider.Requests().size(), 1u);
        const AdRequest& request = provider.Requests().front();
        if (c.nonPersonalised) {
            // Extra gives null for a missing key, so this is asserted before the value is read.
            ASSERT_NE(request.Extra("npa"), nullptr);
            EXPECT_EQ(*request.Extra("npa"), "1");
            EXPECT_EQ(request.Extras.size(), 1u);
        } else {
            // An unknown consent is treated like an accepted one: the request carries no extras.
            EXPECT_TRUE(request.Extras.empty()) << int(c.consent);
        }
    }
}

TEST_F(OffersTest, Ads_ConsentChangedAfterStartReachesTheRequestsOnlyAtTheNextStart) {
    AdsManager::LocalProvider().SetScreen(&m_Screen);
    AdsManager::Initialize(EAdsConsent::Declined);
    ASSERT_TRUE(AdsManager::IsRewardedVideoAvailable());
    // The second call stores the new consent but leaves the running provider as it was, so the ad
    // loaded after closing is still requested under the declined one.
    AdsManager::Initialize(EAdsConsent::Accepted);
    EXPECT_EQ(AdsManager::Consent(), EAdsConsent::Accepted);
    ASSERT_TRUE(AdsManager::ShowRewardedVideo([](EAdResult) {}));
    AdsManager::LocalProvider().OnAdClosed(); // the next ad loads
    const std::vector<AdRequest>& requests = AdsManager::LocalProvider().Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const AdRequest& request : requests)
        EXPECT_NE(request.Extra("npa"), nullptr);
}

TEST_F(OffersTest, Ads_FailedLoadIsRetriedAfterAWaitThatDoubles) {
    // Has to come before the initialization, which already makes the first of the two failing
    // loads.
    m_Provider.FailNextLoads(2);
    InitializeProvider(EAdsConsent::Accepted);
    ASSERT_EQ(m_Provider.Requests().size(), 1u);
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded()); // polled within the wait: no new request
    EXPECT_EQ(m_Provider.Requests().size(), 1u);

    PassRealTime(AdsProvider::FIRST_RETRY_DELAY + 0.1f);
    // The poll itself makes the new request once the wait is over; nothing else here drives the
    // provider.
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded()); // the second try fails too
    EXPECT_EQ(m_Provider.Requests().size(), 2u);
    // With a first delay of D, the second wait is 2D. D + 0.1 s have passed after this line, which
    // is too short, and 2D + 0.1 s after the next one, which is enough.
    PassRealTime(AdsProvider::FIRST_RETRY_DELAY + 0.1f);
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded()); // twice as long now
    EXPECT_EQ(m_Provider.Requests().size(), 2u);

    PassRealTime(AdsProvider::FIRST_RETRY_DELAY);
    EXPECT_TRUE(m_Provider.IsRewardedAdLoaded());
    EXPECT_EQ(m_Provider.Requests().size(), 3u);
    EXPECT_FLOAT_EQ(m_Provider.RetryDelay(), AdsProvider::FIRST_RETRY_DELAY); // a success starts over
}

TEST_F(OffersTest, Ads_WithNoAdSecondsNothingIsEverAvailable) {
    InitializeProvider(EAdsConsent::Accepted);
    m_Provider.SetAdSeconds(0.0f);
    // The ad loaded during initialization can still be shown; the length of 0 takes effect with
    // the load that follows its closing.
    ASSERT_TRUE(m_Provider.ShowRewardedAd([](EAdResult) {}));
    m_Provider.OnAdClosed();
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded());
    // Twice the longest wait, so a retry is surely due and the refusal cannot come from waiting.
    PassRealTime(AdsProvider::MAX_RETRY_DELAY * 2.0f);
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded());
    EXPECT_FALSE(m_Provider.ShowRewardedAd([](EAdResult) {}));
}

TEST_F(OffersTest, Ads_ShownAdReportsItsRewardOnceAndTheNextOneLoadsWhenItCloses) {
    InitializeProvider(EAdsConsent::Accepted);
    std::vector<EAdResult> results;
    ASSERT_TRUE(m_Provider.ShowRewardedAd([&results](EAdResult r) { results.push_back(r); }));
    ASSERT_EQ(m_Screen.Played.size(), 1u);
    EXPECT_FLOAT_EQ(m_Screen.Played.front(), 5.0f);
    m_Provider.OnUserEarnedReward();
    m_Provider.OnUserEarnedReward();
    // The first reward uses up the callback, so the second finds nobody to tell.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front(), EAdResult::Finished);
    m_Provider.OnAdClosed();
    EXPECT_TRUE(m_Provider.IsRewardedAdLoaded());
}

TEST_F(OffersTest, Ads_ForgottenResultIsNeverDelivered) {
    InitializeProvider(EAdsConsent::Accepted);
    int results = 0;
    ASSERT_TRUE(m_Provider.ShowRewardedAd([&results](EAdResult) { ++results; }));
    // Drops the callback while the ad is still showing, so the reward that follows has no
    // receiver.
    m_Provider.ForgetResult();
    m_Provider.OnUserEarnedReward();
    EXPECT_EQ(results, 0);
}

TEST_F(OffersTest, Ads_NothingBeforeTheServiceIsInitializedOrWithoutAScreen) {
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded());
    EXPECT_FALSE(m_Provider.ShowRewardedAd([](EAdResult) {}));
    // Called directly because InitializeProvider would set the screen, which has to be missing
    // here.
    m_Provider.Initialize([this] { m_Provider.LoadRewardedAd(); }, [] {}, EAdsConsent::Accepted, false);
    EXPECT_FALSE(m_Provider.IsRewardedAdLoaded()); // loaded, but nowhere to show it
    m_Provider.SetScreen(&m_Screen);
    // No time passes and no load is asked for in between: the ad was ready and only lacked its
    // screen.
    EXPECT_TRUE(m_Provider.IsRewardedAdLoaded());
}

} // namespace
