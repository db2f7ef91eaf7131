// The abilities played in the real level: taking the scanner and the music box brings their HUD buttons, Q and R
// use them; the scan's marks show over the guards it found with their distance and sit on the screen's border when
// the guard is out of view; they go one by one when the scan ends and at once on a catch, which never hides the
// radar; and a player who scans and sets down a decoy slips past the charmed fountain guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/CharmedState.h"
#include "ai/PickupSensor.h"
#include "core/AbilitySettings.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/StringUtils.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gui/HUDAbilitiesControl.h"
#include "gui/HUDAbilityControl.h"
#include "gui/HUDRadar.h"
#include "gui/HUDRadarItem.h"
#include "player/Ability.h"
#include "player/AbilityDecoy.h"
#include "player/AbilityManager.h"
#include "player/AbilityObjectDecoy.h"
#include "player/AbilityScan.h"
#include "support/LevelFixture.h"
#include "world/Pickup.h"

namespace {

struct CatchListener {
    int Catches = 0;
    void OnCatched(const MessageArg& /*sender*/, const MessageArg& /*payload*/) { ++Catches; }
};

class AbilitiesScenarioTest : public LevelTest {
protected:
    void Start(bool guardsStill) {
        engine::Random::Seed(7);
        StartLevel(EDifficulty::DEBUG, guardsStill);
        m_Manager = m_Player->GetObject()->GetComponent<AbilityManager>();
        m_Scan = dynamic_cast<AbilityScan*>(m_Manager->GetAbility(EAbility::Scan));
        m_Decoy = dynamic_cast<AbilityDecoy*>(m_Manager->GetAbility(EAbility::Decoy));
        m_Buttons = Find<HUDAbilitiesControl>();
        m_Radar = Find<HUDRadar>();
        ASSERT_NE(m_Scan, nullptr);
        ASSERT_NE(m_Decoy, nullptr);
        ASSERT_NE(m_Buttons, nullptr);
        ASSERT_NE(m_Radar, nullptr);
    }
    // The level's item that unlocks the ability, held up in front of the player's eyes and taken with F.
    void TakeItemOf(const Ability& ability) {
        Pickup* item = nullptr;
        for (Pickup* pickup : m_Director->Pickups()) {
            if (pickup->Settings()->ID() == ability.Settings()->ItemID) item = pickup;
        }
        ASSERT_NE(item, nullptr) << ability.Settings()->ItemID << " is placed in the level";
        engine::Vector3 eye = m_Player->GetCamera()->GetObject()->GetTransform().Position();
        engine::Vector3 ahead = m_Player->Forward();
        item->SetPosition(eye + ahead * 1.0f - engine::Vector3(0.0f, 0.3f, 0.0f));
        ASSERT_TRUE(StepUntil(
            [this, item] { return m_Player->GetObject()->GetComponent<PickupSensor>()->ActivePickup() == item; }, 30));
        Press(engine::EKey::F);
        ASSERT_TRUE(m_Player->HasInventoryItem(ability.Settings()->ItemID));
    }
    HUDAbilityControl* ButtonOf(const Ability* ability) const {
        for (HUDAbilityControl* control : m_Buttons->Controls()) {
            if (control->GetAbility() == ability) return control;
        }
        return nullptr;
    }
    std::vector<HUDRadarItem*> ShownMarks() const {
        std::vector<HUDRadarItem*> shown;
        for (HUDRadarItem* item : m_Radar->Items()) {
            if (item->GetObject()->ActiveSelf()) shown.push_back(item);
        }
        return shown;
    }
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }
    static bool IsCharmed(const Enemy* guard) {
        return dynamic_cast<CharmedState*>(guard->StateMachine()->CurrentState()) != nullptr;
    }

    AbilityManager* m_Manager = nullptr;
    AbilityScan* m_Scan = nullptr;
    AbilityDecoy* m_Decoy = nullptr;
    HUDAbilitiesControl* m_Buttons = nullptr;
    HUDRadar* m_Radar = nullptr;
};

TEST_F(AbilitiesScenarioTest, TakingAnAbilityItemShowsItsButtonOnceAndItsKeyUsesItOrRefusesDuringTheCooldown) {
    Start(true);
    ASSERT_EQ(m_Buttons->Controls().size(), 2u);
    HUDAbilityControl* scanButton = ButtonOf(m_Scan);
    ASSERT_NE(scanButton, nullptr);
    for (HUDAbilityControl* control : m_Buttons->Controls())
        EXPECT_FALSE(control->GetObject()->ActiveSelf()) << "locked abilities have no button";

    TakeItemOf(*m_Scan);
    EXPECT_TRUE(scanButton->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(ButtonOf(m_Decoy)->GetObject()->ActiveSelf());
    // Taken again (a second scanner), the button shows again but is not doubled.
    m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(m_Scan->Settings()->ItemID));
    EXPECT_EQ(m_Buttons->Controls().size(), 2u);
    EXPECT_TRUE(scanButton->GetObject()->ActiveInHierarchy());

    Press(engine::EKey::Q);
    EXPECT_TRUE(m_Scan->IsRunning());
    EXPECT_TRUE(scanButton->IsReadyNotification());
    Wait(2.0f);
    Press(engine::EKey::Q);
    const float total = m_Scan->Settings()->Cooldown;
    EXPECT_NEAR(scanButton->CooldownFill(), m_Scan->Cooldown() / total, 1e-4f);
    EXPECT_NEAR(scanButton->CooldownFill(), (total - 2.0f) / total, 0.01f) << "the ring shows what is left";
    auto* fill = scanButton->GetObject()->GetComponentInChildren<engine::Image>("ImageFill", true);
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->FillAmount(), scanButton->CooldownFill(), 0.01f);

    Wait(total);
    EXPECT_EQ(m_Scan->Cooldown(), 0.0f);
    EXPECT_FALSE(scanButton->IsReadyNotification()) << "the ready effect has played";
    EXPECT_EQ(fill->FillAmount(), 0.0f);
}

TEST_F(AbilitiesScenarioTest, TheScanMarksTheGuardsItReachesWithTheirDistanceOnScreenOrOnItsBorder) {
    Start(true);
    ASSERT_TRUE(StepUntil([this] { return m_Radar->IsBuilt(); }, 10));
    ASSERT_EQ(m_Radar->Items().size(), m_Director->Enemies().size()) << "one mark per guard";
    EXPECT_TRUE(ShownMarks().empty());
    Enemy* guard = GuardOf("GuardFountain");
    ASSERT_NE(guard, nullptr);
    PutPlayerAt(engine::Vector3(0.0f, 0.0f, -28.0f), 0.0f);
    m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(m_Scan->Settings()->ItemID));

    Press(engine::EKey::Q);
    Wait(0.9f); // the wave has passed its 40 m
    ASSERT_FALSE(m_Scan->IsScanRunning());
    std::vector<HUDRadarItem*> shown = ShownMarks();
    ASSERT_EQ(shown.size(), 1u) << "only the fountain guard is within the scan's range";
    HUDRadarItem* mark = shown.front();
    EXPECT_EQ(mark->Target(), guard);
    EXPECT_EQ(mark->Label()->GetText(), "Contact");

    Wait(1.0f); // the contact text shows for a second
    const float distance = engine::Math::Distance(guard->Position(), m_Player->Position());
    EXPECT_EQ(mark->Label()->GetText(), StringUtils::FormatWith("{0:0} m", distance));

    // Ahead of the player the mark floats over the guard.
    engine::Camera* camera = engine::Camera::Main();
    engine::Vector3 onScreen = camera->WorldToScreenPoint(guard->TargetPosition());
    ASSERT_GT(onScreen.z, 0.0f);
    EXPECT_NEAR(mark->LayoutRect()->Position().x, onScreen.x, 1.0f);
    EXPECT_NEAR(mark->LayoutRect()->Position().y, onScreen.y, 1.0f);

    // Turned away, it sits on the bottom border.
    PutPlayerAt(m_Player->Position(), 180.0f);
    Step(2);
    const float halfHeight = mark->LayoutRect()->Size().y * 0.5f * mark->LayoutRect()->RootCanvas()->ScaleFactor();
    EXPECT_NEAR(mark->LayoutRect()->Position().y, halfHeight, 1.0f);
    EXPECT_GT(mark->LayoutRect()->Position().x, 0.0f);
    EXPECT_LT(mark->LayoutRect()->Position().x, float(engine::Camera::PixelWidth()));

    // The scan ends: the mark shrinks away.
    ASSERT_TRUE(StepUntil([this] { return !m_Scan->IsRunning(); }, 600));
    EXPECT_FALSE(mark->IsActiate());
    ASSERT_TRUE(StepUntil([this] { return ShownMarks().empty(); }, 60));
}

TEST_F(AbilitiesScenarioTest, ACatchDuringTheScanTakesEveryMarkAwayAtOnceButLeavesTheRadar) {
    Start(true);
    PutPlayerAt(engine::Vector3(0.0f, 0.0f, -10.0f), 0.0f);
    m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(m_Scan->Settings()->ItemID));
    ASSERT_TRUE(StepUntil([this] { return m_Radar->IsBuilt(); }, 10));
    Press(engine::EKey::Q);
    Wait(1.0f);
    ASSERT_GE(ShownMarks().size(), 2u);
    m_Player->Catch(nullptr);
    EXPECT_TRUE(ShownMarks().empty());
    EXPECT_TRUE(m_Radar->GetObject()->ActiveSelf()) << "a catch never hides the radar";
    EXPECT_FALSE(m_Buttons->GetObject()->ActiveSelf()) << "the ability buttons go with the rest of the HUD";
}

TEST_F(AbilitiesScenarioTest, APlayerScansSetsDownADecoyAndSlipsPastTheCharmedFountainGuard) {
    Start(false);
    CatchListener caught;
    Messages::Subscribe(MessageID::Player::Catched, &caught, &CatchListener::OnCatched);
    Enemy* guard = GuardOf("GuardFountain");
    ASSERT_NE(guard, nullptr);
    TakeItemOf(*m_Scan);
    TakeItemOf(*m_Decoy);
    ASSERT_TRUE(StepUntil([this] { return m_Radar->IsBuilt(); }, 10));

    // East of the fountain, the guard a few metres north-west: a scan shows it, a decoy goes down towards it.
    const engine::Vector3 post = guard->Position();
    PutPlayerAt(engine::Vector3(post.x + 5.0f, 0.0f, post.z - 6.0f), -60.0f);
    Press(engine::EKey::Q);
    Wait(0.9f);
    std::vector<HUDRadarItem*> shown = ShownMarks();
    EXPECT_NE(std::find_if(shown.begin(), shown.end(), [guard](HUDRadarItem* m) { return m->Target() == guard; }),
              shown.end())
        << "the fountain guard is marked";
    Press(engine::EKey::R);
    ASSERT_TRUE(m_Decoy->IsRunning());
    ASSERT_TRUE(StepUntil([guard] { return IsCharmed(guard); }, 10));

    // North past the guard while it watches the decoy.
    PutPlayerAt(m_Player->Position(), 0.0f);
    const float passZ = guard->Position().z + 6.0f;
    bool charmedWhilePassing = true;
    EXPECT_TRUE(WalkUntil(
        [&] {
            if (engine::Math::Distance(m_Player->Position(), guard->Position()) < 8.0f)
                charmedWhilePassing = charmedWhilePassing && IsCharmed(guard);
            return m_Player->Position().z > passZ;
        },
        8 * 60));
    EXPECT_TRUE(charmedWhilePassing);
    EXPECT_TRUE(m_Decoy->IsRunning()) << "past before the decoy is gone";
    ASSERT_TRUE(StepUntil([this] { return !m_Decoy->IsRunning(); }, 600));
    EXPECT_EQ(caught.Catches, 0);
    Messages::Unsubscribe(MessageID::Player::Catched, &caught, &CatchListener::OnCatched);
}

} // namespace
