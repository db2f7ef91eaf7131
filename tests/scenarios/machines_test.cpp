// The machines along the main street, played in the real level: an offer opens and pauses the game, is paid with
// coins or with the desktop's simulated video ad, and grants its goods once; an offer closed any other way grants
// nothing; the lives machine vanishes at full lives and is back after the next catch; a failed ad load is tried
// again while the offer waits; the game-over view revives the player through a watched ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BoosterSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "gui/Frontend.h"
#include "gui/HUDBuyButton.h"
#include "gui/views/AdvertisementView.h"
#include "gui/views/GameOverView.h"
#include "gui/views/OfferView.h"
#include "gui/views/PauseView.h"
#include "marketing/ADsBanner.h"
#include "marketing/AdPlacement.h"
#include "marketing/AdsManager.h"
#include "marketing/GameplayADsManager.h"
#include "scenes/GameScene.h"
#include "support/LevelFixture.h"
#include "world/AdBoardInteractiveObject.h"
#include "world/BoostMachineInteractiveObject.h"
#include "world/LivesMachineInteractiveObject.h"

namespace {

constexpr const char* COIN = "InventoryItem.Coin";
constexpr float AD_SECONDS = 2.0f;

// Counts the coins taken out of the player's bag.
struct RemovalCounter {
    int Removed = 0;
    void OnRemoved(const MessageArg& /*sender*/, const MessageArg& /*payload*/) { ++Removed; }
};

class MachinesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        AdsManager::Shutdown();
        engine::Prefs::Instance().SetFloat(UserSettings::SIMULATED_AD_SECONDS, AD_SECONDS);
    }
    void TearDown() override {
        AdsManager::Shutdown();
        LevelTest::TearDown();
        // A record added by hand goes with the catalogue: the next use loads the game's own again.
        if (m_CatalogueChanged) SettingsManager::Clear();
    }
    void Start(int failingLoads = 0) {
        StartLevel(EDifficulty::DEBUG, true);
        AdsManager::LocalProvider().FailNextLoads(failingLoads);
        AdsManager::Initialize(EAdsConsent::Accepted);
        m_Lives = Find<LivesMachineInteractiveObject>();
        m_Boost = Find<BoostMachineInteractiveObject>();
        ASSERT_NE(m_Lives, nullptr);
        ASSERT_NE(m_Boost, nullptr);
        m_Offer = Find<OfferView>();
        ASSERT_NE(m_Offer, nullptr);
        while (m_Player->HasInventoryItem(COIN))
            m_Player->RemoveFromInventory(COIN);
    }
    void GiveCoins(int count) {
        const auto* coin = SettingsManager::GetSettings<InventoryItemSettings>(COIN);
        ASSERT_NE(coin, nullptr);
        for (int i = 0; i < count; ++i)
            m_Player->PickupInventoryItem(coin);
    }
    int Coins() const { return m_Player->GetInventoryItemCount(COIN); }
    // Stands in front of the machine, facing it, and presses the use key.
    void UseByKey(VendingMachineInteractiveObject* machine) {
        engine::Vector3 front = machine->Position() + machine->Forward() * 1.3f;
        PutPlayerAt({front.x, 0.0f, front.z}, engine::Math::EulerAngles(machine->GetTransform().Rotation()).y + 180.0f);
        Step(30); // the scanner lets go of what it saw before and finds the machine in view
        Press(engine::EKey::E);
    }
    engine::Button* ButtonOf(View* view, const char* name) const {
        return view->GetObject()->GetComponentInChildren<engine::Button>(name, true);
    }
    // A tap on the button's middle through the real input, as a player's finger.
    void Tap(View* view, const char* name) {
        engine::Button* button = ButtonOf(view, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name << " is switched off";
        ASSERT_TRUE(engine::UISystem::Instance().IsReachable(*button->GetObject())) << name << " is covered";
        engine::Vector2 point;
        std::string why;
        ASSERT_TRUE(engine::UISystem::Instance().FindWidgetPoint(button->GetObject()->Path(), point, why)) << why;
        engine::Input::Instance().InjectTap(point);
        Step(2);
    }
    // Plays the simulated ad to its end.
    void WatchAd() {
        auto* ad = Find<AdvertisementView>();
        ASSERT_NE(ad, nullptr);
        ASSERT_TRUE(ad->IsOpened());
        ASSERT_TRUE(StepUntil([ad] { return !ad->IsOpened(); }, int(AD_SECONDS * 60.0f) + 30));
        Step();
    }
    // s left of the boosts the boost machine started.
    float BoostTimeLeft() const {
        float seconds = 0.0f;
        for (const auto& boost : m_Player->Attributes().Expirables()) {
            if (boost->Owner == m_Boost) seconds += boost->Expiration;
        }
        return seconds;
    }
    Frontend* GetFrontend() const { return m_Director->Scene()->GetFrontend(); }

    LivesMachineInteractiveObject* m_Lives = nullptr;
    BoostMachineInteractiveObject* m_Boost = nullptr;
    OfferView* m_Offer = nullptr;
    bool m_CatalogueChanged = false;
};

TEST_F(MachinesTest, Machines_LivesMachineSellsALifeForCoinsVanishesAndIsBackAfterTheNextCatch) {
    Start();
    ASSERT_EQ(m_Director->Lives() + 1, m_Director->MaxLives());
    GiveCoins(m_Lives->ItemsRequired());
    RemovalCounter counter;
    Messages::Subscribe(MessageID::Player::InventoryItemRemoved, &counter, &RemovalCounter::OnRemoved);

    UseByKey(m_Lives);
    ASSERT_TRUE(m_Offer->IsOpened());
    EXPECT_EQ(m_Offer->Result(), OfferView::EResultType::Active);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the offer pauses the game";
    EXPECT_TRUE(m_Offer->GetObject()->GetComponentInChildren<HUDBuyButton>()->Interactable());
    Tap(m_Offer, "ButtonBuy");
    Step(2);

    EXPECT_EQ(m_Offer->Result(), OfferView::EResultType::FinishedBought);
    EXPECT_FALSE(m_Offer->IsOpened());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(m_Director->Lives(), m_Director->MaxLives());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(counter.Removed, m_Lives->ItemsRequired()) << "one removal message per coin";
    EXPECT_FALSE(m_Lives->GetObject()->ActiveSelf()) << "nothing left to sell at full lives";
    Messages::Unsubscribe(MessageID::Player::InventoryItemRemoved, &counter, &RemovalCounter::OnRemoved);

    m_Player->Catch(nullptr);
    ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 600));
    EXPECT_EQ(m_Director->Lives() + 1, m_Director->MaxLives());
    EXPECT_TRUE(m_Lives->GetObject()->ActiveSelf());
    EXPECT_TRUE(m_Lives->CanInteract(m_Player));
}

TEST_F(MachinesTest, Machines_EachMachineGrantsItsGoodsForCoinsOrForAWatchedAd) {
    Start();
    for (bool byAd : {false, true}) {
        SCOPED_TRACE(byAd ? "by ad" : "by coins");
        // The boost machine: its booster's speed change, timed.
        GiveCoins(m_Boost->ItemsRequired());
        float boostTime = BoostTimeLeft();
        UseByKey(m_Boost);
        ASSERT_TRUE(m_Offer->IsOpened());
        Tap(m_Offer, byAd ? "ButtonPlayAd" : "ButtonBuy");
        if (byAd) WatchAd();
        EXPECT_EQ(m_Offer->Result(),
                  byAd ? OfferView::EResultType::FinishedAdd : OfferView::EResultType::FinishedBought);
        EXPECT_EQ(Coins(), byAd ? m_Boost->ItemsRequired() : 0);
        EXPECT_GT(m_Player->Attributes().MovementSpeed().Value(), 0.0f);
        // Each grant registers the booster again: the second one adds its time to the running boost.
        EXPECT_GT(BoostTimeLeft(), boostTime + m_Boost->Booster()->Modifiers.front().Duration - 1.0f);
        while (m_Player->HasInventoryItem(COIN))
            m_Player->RemoveFromInventory(COIN);
    }
    // The lives machine by an ad, without a single coin: the pay button is off, the ad still plays.
    int lives = m_Director->Lives();
    UseByKey(m_Lives);
    ASSERT_TRUE(m_Offer->IsOpened());
    EXPECT_FALSE(m_Offer->GetObject()->GetComponentInChildren<HUDBuyButton>()->Interactable());
    EXPECT_TRUE(m_Offer->GetObject()->FindDescendant("ImageDisabled")->ActiveSelf());
    Tap(m_Offer, "ButtonPlayAd");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game stays paused under the ad";
    WatchAd();
    EXPECT_EQ(m_Offer->Result(), OfferView::EResultType::FinishedAdd);
    EXPECT_EQ(m_Director->Lives(), lives + 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(MachinesTest, Machines_OfferClosedAnotherWayIsCanceledAndGrantsNothing) {
    Start();
    GiveCoins(m_Lives->ItemsRequired());
    int lives = m_Director->Lives();
    UseByKey(m_Lives);
    ASSERT_TRUE(m_Offer->IsOpened());
    EXPECT_FALSE(m_Lives->CanInteract(m_Player)) << "no second offer while this one is open";
    Tap(m_Offer, "ButtonPlayAd");
    ASSERT_TRUE(Find<AdvertisementView>()->IsOpened());
    // The HUD's pause button: the pause menu takes the screen and closes everything open.
    Messages::Send(MessageID::HUD::PauseMenuRequest, m_Player);
    Step(2);
    EXPECT_EQ(m_Offer->Result(), OfferView::EResultType::Canceled);
    EXPECT_FALSE(Find<AdvertisementView>()->IsOpened());
    auto* pause = Find<PauseView>();
    ASSERT_TRUE(pause->IsOpened());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the pause menu holds the game";
    Step(int(AD_SECONDS * 60.0f) + 10);
    pause->Close();
    Step(2);
    EXPECT_EQ(m_Director->Lives(), lives);
    EXPECT_EQ(Coins(), m_Lives->ItemsRequired());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(m_Lives->CanInteract(m_Player));

    // Declined with its own button, or with Escape: the same.
    for (bool byKey : {false, true}) {
        UseByKey(m_Lives);
        ASSERT_TRUE(m_Offer->IsOpened());
        if (byKey) {
            Press(engine::EKey::Escape);
        } else {
            Tap(m_Offer, "ButtonCancel");
        }
        EXPECT_FALSE(m_Offer->IsOpened());
        EXPECT_EQ(m_Offer->Result(), OfferView::EResultType::Canceled);
        EXPECT_EQ(m_Director->Lives(), lives);
        EXPECT_EQ(Coins(), m_Lives->ItemsRequired());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(MachinesTest, Machines_FailedAdLoadIsTriedAgainWhileTheOfferWaits) {
    Start(1);
    UseByKey(m_Boost);
    ASSERT_TRUE(m_Offer->IsOpened());
    engine::SceneObject* notice = m_Offer->GetObject()->FindDescendant("TextAdNotAvailable");
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_FALSE(ButtonOf(m_Offer, "ButtonPlayAd")->Interactable());
    // The retry waits in real time, which runs on while the offer pauses the game.
    ASSERT_TRUE(StepUntil([this] { return ButtonOf(m_Offer, "ButtonPlayAd")->Interactable(); },
                          int((AdsProvider::FIRST_RETRY_DELAY + OfferView::AVAILABILITY_CHECK_INTERVAL) * 60.0f) + 10));
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_EQ(AdsManager::LocalProvider().Requests().size(), 2u);
    Tap(m_Offer, "ButtonPlayAd");
    WatchAd();
    EXPECT_EQ(m_Offer->Result(), OfferView::EResultType::FinishedAdd);
}

TEST_F(MachinesTest, Machines_GameOverRevivesThePlayerThroughAWatchedAd) {
    Start();
    while (m_Director->Lives() > 1) {
        m_Player->Catch(nullptr);
        ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 600));
    }
    m_Player->Catch(nullptr);
    auto* gameOver = Find<GameOverView>();
    ASSERT_TRUE(StepUntil([gameOver] { return gameOver->IsOpened(); }, 300));
    Step(2);
    Tap(gameOver, "ButtonRevive");
    WatchAd();
    EXPECT_FALSE(gameOver->IsOpened());
    ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 600));
    EXPECT_EQ(m_Director->Lives(), 1);
    EXPECT_NE(engine::World::Instance().FindScene("Merrowby"), nullptr);
}

TEST_F(MachinesTest, Machines_BoostMachineWithABadBoosterRecordSaysSoOnceAndSellsNothing) {
    Start();
    auto empty = std::make_unique<BoosterSettings>();
    empty->SetName("Empty");
    SettingsManager::Instance().Add(std::move(empty));
    m_CatalogueChanged = true;
    for (const char* booster : {"Booster.Missing", "Booster.Empty"}) {
        SCOPED_TRACE(booster);
        engine::LogCapture log;
        m_Boost->Deinitialize();
        m_Boost->BoosterID = booster;
        m_Boost->Initialize(m_Director);
        EXPECT_EQ(log.Count("BoostMachineInteractiveObject"), 1u);
        EXPECT_EQ(m_Boost->Booster(), nullptr);
        EXPECT_FALSE(m_Boost->CanInteract(m_Player));
        std::vector<const AttributeData*> modifiers;
        m_Boost->GetModifiers(modifiers);
        EXPECT_TRUE(modifiers.empty());
    }
}

TEST_F(MachinesTest, Machines_AdBoardIsUsableOnlyWithLoadedContentAndBannersStayHidden) {
    Start();
    auto* board = Find<AdBoardInteractiveObject>();
    ASSERT_NE(board, nullptr);
    auto* placement = board->GetObject()->GetComponent<AdPlacement>();
    ASSERT_NE(placement, nullptr);
    EXPECT_FALSE(placement->IsClickHandling()) << "the use button opens the content, not a tap on the poster";
    EXPECT_FALSE(board->CanInteract(m_Player)) << "the desktop's placement never loads";
    placement->ReportContentLoaded();
    ASSERT_TRUE(board->Interact(m_Player));
    EXPECT_EQ(placement->Interactions(), 1);
    placement->ReportContentFailed();
    EXPECT_FALSE(board->CanInteract(m_Player));

    auto* ads = Find<GameplayADsManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(ads->Banners().size(), 1u);
    ADsBanner* banner = ads->Banners().front();
    ASSERT_EQ(banner->Placements().size(), 1u);
    EXPECT_FALSE(banner->Placements().front()->GetObject()->ActiveSelf());
}

} // namespace
