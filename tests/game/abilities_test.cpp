// The player's abilities in the real level: made from the player's records, unlocked by their items, used with a
// cooldown that starts at the use; the scan's wave reporting the guards it reaches, the decoy set down ahead and
// charming the guards near it, its end running once; bad records left out with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/Blackboard.h"
#include "ai/Fact.h"
#include "ai/FactsManager.h"
#include "core/AbilitySettings.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "player/Ability.h"
#include "player/AbilityDecoy.h"
#include "player/AbilityManager.h"
#include "player/AbilityObjectDecoy.h"
#include "player/AbilityScan.h"
#include "support/LevelFixture.h"

namespace {

// What the abilities announce, in order.
struct AbilityListener {
    std::vector<Ability*> Unlocked;
    std::vector<Ability*> Activated;
    std::vector<Ability*> Deactivated;
    std::vector<Agent*> Contacts;
    std::vector<float> ContactRadii; // m, the scan's radius at each contact
    std::vector<bool> Disabled;      // the payloads of the radar's switch-off

    // The ability itself is the payload here, while the Activated and Deactivated messages below
    // carry it as the sender.
    void OnUnlocked(const MessageArg& /*sender*/, const MessageArg& payload) {
        Unlocked.push_back(payload.As<Ability>());
    }
    void OnActivated(const MessageArg& sender, const MessageArg& /*payload*/) {
        Activated.push_back(sender.As<Ability>());
    }
    void OnDeactivated(const MessageArg& sender, const MessageArg& /*payload*/) {
        Deactivated.push_back(sender.As<Ability>());
    }
    // The radius has to be read while the message is handled, because it is back at 0 once the
    // wave has stopped. Both lists grow together, so index i in one belongs to index i in the
    // other. The cast is unchecked and relies on a scan being the sender.
    void OnContact(const MessageArg& sender, const MessageArg& payload) {
        Contacts.push_back(payload.As<Agent>());
        ContactRadii.push_back(static_cast<AbilityScan*>(sender.As<Ability>())->ScanRadius());
    }
    void OnDisabled(const MessageArg& /*sender*/, const MessageArg& payload) {
        Disabled.push_back(payload.BoolValue());
    }

    // The handlers are bound to this object's address, so the listener must not be moved or copied
    // in place of itself afterwards.
    void Subscribe() {
        Messages::Subscribe(MessageID::Ability::Unlocked, this, &AbilityListener::OnUnlocked);
        Messages::Subscribe(MessageID::Ability::Activated, this, &AbilityListener::OnActivated);
        Messages::Subscribe(MessageID::Ability::Deactivated, this, &AbilityListener::OnDeactivated);
        Messages::Subscribe(MessageID::Radar::Contact, this, &AbilityListener::OnContact);
        Messages::Subscribe(MessageID::Radar::Disabled, this, &AbilityListener::OnDisabled);
    }
};

class AbilitiesTest : public LevelTest {
protected:
    // StartLevel has to come first because the manager is found on the player. Subscribing comes
    // last, so whatever is announced while the level starts does not end up in the lists the tests
    // compare.
    void SetUp() override {
        LevelTest::SetUp();
        StartLevel(EDifficulty::DEBUG, true);
        m_Manager = m_Player->GetObject()->GetComponent<AbilityManager>();
        ASSERT_NE(m_Manager, nullptr);
        // A missing ability and one of another class both come out of the dynamic_cast as null, so
        // the two assertions below cover both cases.
        m_Scan = dynamic_cast<AbilityScan*>(m_Manager->GetAbility(EAbility::Scan));
        m_Decoy = dynamic_cast<AbilityDecoy*>(m_Manager->GetAbility(EAbility::Decoy));
        ASSERT_NE(m_Scan, nullptr);
        ASSERT_NE(m_Decoy, nullptr);
        m_Listener.Subscribe();
    }
    // Unlocks an ability by way of the player's own pickup, with the item record its settings
    // name, so the tests cover the path from item to ability and not just the unlocking.
    void TakeItemOf(const Ability& ability) {
        m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(ability.Settings()->ItemID));
    }
    // The added half rounds to the nearest whole step, as int() cuts off: a quotient of 29.9999
    // gives 30 steps and not 29.
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }

    // Plain pointers into objects the level keeps; the manager holds the abilities in smart
    // pointers of its own.
    AbilityManager* m_Manager = nullptr;
    AbilityScan* m_Scan = nullptr;
    AbilityDecoy* m_Decoy = nullptr;
    AbilityListener m_Listener;
};

TEST_F(AbilitiesTest, Abilities_ThePlayersRecordsGiveAScanAndADecoyThatAreLockedUntilTheirItemsAreTaken) {
    ASSERT_EQ(m_Manager->Abilities().size(), 2u);
    // Comparing addresses fixes the order too: the scan comes first and the decoy second.
    EXPECT_EQ(m_Manager->Abilities()[0].get(), m_Scan);
    EXPECT_EQ(m_Manager->Abilities()[1].get(), m_Decoy);
    for (const auto& ability : m_Manager->Abilities()) {
        EXPECT_FALSE(ability->IsAvailable());
        // A locked ability refuses by returning false, and the empty list below shows that the
        // refusal announces nothing.
        EXPECT_FALSE(ability->Activate());
    }
    EXPECT_TRUE(m_Listener.Activated.empty());
}

TEST_F(AbilitiesTest, Abilities_EachTakingOfAnAbilityItemUnlocksItsAbilityAgain) {
    TakeItemOf(*m_Scan);
    TakeItemOf(*m_Scan);
    EXPECT_TRUE(m_Scan->IsAvailable());
    EXPECT_FALSE(m_Decoy->IsAvailable());
    // The second item announces the same ability once more although it was already available, so a
    // handler of this message must cope with repeats.
    EXPECT_EQ(m_Listener.Unlocked, (std::vector<Ability*>{m_Scan, m_Scan}));
    TakeItemOf(*m_Decoy);
    EXPECT_TRUE(m_Decoy->IsAvailable());
    EXPECT_EQ(m_Listener.Unlocked.back(), m_Decoy);
}

TEST_F(AbilitiesTest, Abilities_TheCooldownStartsAtTheUseRunsThroughTheActiveTimeAndBlocksUseUntilItIsOver) {
    TakeItemOf(*m_Scan);
    const AbilitySettings& settings = *m_Scan->Settings();
    // The checks after the active time need this. With a cooldown no longer than the duration, the
    // scan would be ready again as soon as it ended and could not refuse for cooling down.
    ASSERT_GT(settings.Cooldown, settings.Duration);
    ASSERT_TRUE(m_Scan->Activate());
    EXPECT_TRUE(m_Scan->IsRunning());
    EXPECT_FLOAT_EQ(m_Scan->Cooldown(), settings.Cooldown);
    EXPECT_FALSE(m_Scan->Activate()) << "cooling down";

    // The extra 0.1 s carries the scan past its end, so rounding to whole steps cannot leave it
    // running.
    Wait(settings.Duration + 0.1f);
    EXPECT_FALSE(m_Scan->IsRunning());
    EXPECT_EQ(m_Listener.Deactivated, (std::vector<Ability*>{m_Scan}));
    // Shows that the cooldown ran during the active time. With a cooldown of 10 s and a duration
    // of 4 s, say, 5.9 s would be left here; counted from the end of the scan it would be about
    // 9.9 s.
    EXPECT_NEAR(m_Scan->Cooldown(), settings.Cooldown - settings.Duration - 0.1f, 0.05f);
    EXPECT_FALSE(m_Scan->Activate());

    // Together with the first wait this makes the cooldown plus 0.1 s. The remaining time must
    // then be exactly 0, so it is held there and does not run below.
    Wait(settings.Cooldown - settings.Duration);
    EXPECT_EQ(m_Scan->Cooldown(), 0.0f);
    EXPECT_TRUE(m_Scan->Activate());
    // Four calls of Activate but two entries: the two refused ones were not announced.
    EXPECT_EQ(m_Listener.Activated, (std::vector<Ability*>{m_Scan, m_Scan}));
}

TEST_F(AbilitiesTest, Scan_TheWaveReportsEachGuardInRangeOnceOnTheFirstPassThatReachesItAndStopsPastTheRange) {
    TakeItemOf(*m_Scan);
    const float range = m_Scan->Settings()->Range;
    PutPlayerAt(engine::Vector3(0.0f, 0.0f, -28.0f), 0.0f);
    std::vector<Agent*> inRange;
    // The expected guards are worked out from plain distances before the wave starts,
    // independently of what the scan reports.
    for (Enemy* guard : m_Director->Enemies()) {
        if (engine::Math::Distance(guard->Position(), m_Player->Position()) <= range) inRange.push_back(guard);
    }
    ASSERT_FALSE(inRange.empty());
    // Without a guard out of range the test could not tell a wave that stops from one that reports
    // everybody, and the last part would have no guard to bring near.
    ASSERT_LT(inRange.size(), m_Director->Enemies().size()) << "the level has guards out of the scan's reach";

    ASSERT_TRUE(m_Scan->Activate());
    EXPECT_TRUE(m_Scan->IsScanRunning());
    ASSERT_TRUE(StepUntil([this] { return !m_Scan->IsScanRunning(); }, 120));
    // The wave takes range / 50 m/s; it stops on the pass after it grew past the range.
    EXPECT_EQ(m_Scan->ScanRadius(), 0.0f);
    // A guard reported again on later passes would push this count above the number in range.
    ASSERT_EQ(m_Listener.Contacts.size(), inRange.size());
    for (size_t i = 0; i < m_Listener.Contacts.size(); ++i) {
        Agent* guard = m_Listener.Contacts[i];
        EXPECT_NE(std::find(inRange.begin(), inRange.end(), guard), inRange.end());
        const float distance = engine::Math::Distance(guard->Position(), m_Player->Position());
        // The two checks enclose the pass that made the contact. At 50 m/s and 0.1 s a pass the
        // wave grows by 5 m, so a guard 12 m away is reported at 15 m: 15 is not below 12, and the
        // 10 m of the pass before is. The 0.01 m allows for rounding.
        EXPECT_GE(m_Listener.ContactRadii[i], distance);
        // A pass every 0.1 s: the pass before saw the wave short of the guard.
        EXPECT_LT(m_Listener.ContactRadii[i] - AbilityScan::SCAN_SPEED * AbilityScan::SCAN_INTERVAL, distance + 0.01f);
    }

    // A guard that comes near after the wave has passed is not reported.
    Enemy* far = nullptr;
    // There is no break, so the last guard outside the range is the one taken; which one does not
    // matter.
    for (Enemy* guard : m_Director->Enemies()) {
        if (std::find(inRange.begin(), inRange.end(), guard) == inRange.end()) far = guard;
    }
    ASSERT_NE(far, nullptr);
    // 3 m from the player is well inside the reach, so only the ended wave can keep this guard
    // from being reported.
    far->NavAgent()->Warp(m_Player->Position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    Wait(1.0f);
    EXPECT_EQ(m_Listener.Contacts.size(), inRange.size());
    EXPECT_TRUE(m_Scan->IsRunning()) << "the marks stay until the ability's duration ends";

    Wait(m_Scan->Settings()->Duration);
    EXPECT_FALSE(m_Scan->IsRunning());
    // The message comes once, at the end of the ability and not when the wave stops. Its payload
    // is false after a normal end and true when a catch cuts the scan short.
    EXPECT_EQ(m_Listener.Disabled, (std::vector<bool>{false})) << "the player is not paralysed";
}

TEST_F(AbilitiesTest, Decoy_GoesDownAheadCharmsTheGuardsInRangeAndAtItsEndLeavesThemALostTargetOnce) {
    TakeItemOf(*m_Decoy);
    Enemy* guard = GuardOf("GuardFountain");
    ASSERT_NE(guard, nullptr);
    // South of the guard, facing it, a few metres off: the decoy goes down between the two.
    PutPlayerAt(guard->Position() + engine::Vector3(0.0f, 0.0f, -6.0f), 0.0f);
    ASSERT_TRUE(m_Decoy->Activate());
    AbilityObjectDecoy* decoy = m_Decoy->Object();
    ASSERT_TRUE(decoy->IsActive());
    // The player was turned to heading 0, which looks along +z towards the guard, so a positive z
    // means ahead.
    const engine::Vector3 offset = decoy->Position() - m_Player->Position();
    EXPECT_GT(offset.z, 0.5f) << "ahead of the player";
    EXPECT_LT(engine::Math::Magnitude(offset), AbilityDecoy::CAST_DISTANCE + 0.5f);

    // The board is read only after the decoy has had two steps in which to reach the guard.
    Step(2);
    Blackboard* board = guard->GetBlackboard();
    EXPECT_EQ(board->Decoy, decoy);
    // The lower bound is 0.1 s looser, since part of the charm may already have run off; the upper
    // bound needs no such room.
    EXPECT_GE(board->CharmTime, AbilityObjectDecoy::CHARM_MIN_TIME - 0.1f);
    EXPECT_LE(board->CharmTime, AbilityObjectDecoy::CHARM_MAX_TIME);
    EXPECT_EQ(decoy->Targets(), (std::vector<Enemy*>{guard}));
    for (Enemy* other : m_Director->Enemies()) {
        if (other != guard) {
            EXPECT_EQ(other->GetBlackboard()->Decoy, nullptr) << "out of the decoy's range";
        }
    }

    // Still charmed near its end: every pass gives 1 to 3 s again.
    Wait(m_Decoy->Settings()->Duration - 0.5f);
    EXPECT_TRUE(board->IsCharmed());
    // With the wait before, this comes to the duration plus 0.1 s, so the decoy has just ended
    // when it is checked.
    Wait(0.6f);
    EXPECT_FALSE(decoy->IsActive());
    EXPECT_FALSE(m_Decoy->IsRunning());
    EXPECT_TRUE(decoy->Targets().empty());
    EXPECT_EQ(m_Listener.Deactivated, (std::vector<Ability*>{m_Decoy})) << "the decoy's end runs once";
    int lost = 0;
    for (const Fact* fact : guard->Facts()->Facts()) {
        // The guard may hold facts of other types, so only the lost targets are counted.
        if (fact->Type != EFactType::TargetLost) continue;
        ++lost;
        // The fact leads to the spot where the decoy stood, which can still be read from the
        // switched-off object, and it names no visual target.
        EXPECT_LT(engine::Math::Distance(fact->Position, decoy->Position()), 0.01f);
        EXPECT_EQ(fact->TargetVisual, nullptr);
    }
    EXPECT_EQ(lost, 1);
}

TEST_F(AbilitiesTest, Decoy_ADeactivationOfAnObjectAlreadyOffChangesNothing) {
    TakeItemOf(*m_Decoy);
    PutPlayerAt(engine::Vector3(0.0f, 0.0f, -30.0f), 0.0f);
    ASSERT_TRUE(m_Decoy->Activate());
    AbilityObjectDecoy* decoy = m_Decoy->Object();
    // The object's own clock runs out first, then the ability ends it again.
    decoy->Deactivate();
    EXPECT_FALSE(decoy->IsActive());
    // Counted after the first end, so facts left by that end are already included. No step runs
    // before the second count, so a difference could only come from the two calls between them.
    size_t facts = 0;
    for (Enemy* guard : m_Director->Enemies())
        facts += guard->Facts()->Facts().size();
    // The first call ends the ability and announces it although its object is already off; the
    // second finds the ability ended and must not announce it again.
    m_Decoy->Deactiavate();
    m_Decoy->Deactiavate();
    EXPECT_FALSE(decoy->IsActive());
    EXPECT_EQ(m_Listener.Deactivated, (std::vector<Ability*>{m_Decoy}));
    size_t factsAfter = 0;
    for (Enemy* guard : m_Director->Enemies())
        factsAfter += guard->Facts()->Facts().size();
    EXPECT_EQ(factsAfter, facts);
}

TEST_F(AbilitiesTest, Decoy_CannotBeUsedWhereNoNavmeshLiesAhead) {
    TakeItemOf(*m_Decoy);
    // Facing out of the town over the boundary wall, with the player lifted far above any floor.
    m_Player->GetTransform().SetPositionAndRotation(engine::Vector3(0.0f, 30.0f, -34.0f),
                                                    engine::Math::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_FALSE(m_Decoy->CanActivate());
    EXPECT_FALSE(m_Decoy->Activate());
    EXPECT_FALSE(m_Decoy->Object()->IsActive());
    // A refused use costs nothing: no cooldown starts.
    EXPECT_EQ(m_Decoy->Cooldown(), 0.0f);
}

TEST_F(AbilitiesTest, Abilities_ACatchEndsTheRunningAbilitiesAndTheirCooldownsRunOn) {
    TakeItemOf(*m_Scan);
    TakeItemOf(*m_Decoy);
    PutPlayerAt(engine::Vector3(0.0f, 0.0f, -30.0f), 0.0f);
    ASSERT_TRUE(m_Scan->Activate());
    ASSERT_TRUE(m_Decoy->Activate());
    Step(10);
    // No step follows before the checks, so the abilities must have ended within this call.
    m_Player->Catch(nullptr);
    EXPECT_FALSE(m_Scan->IsRunning());
    EXPECT_FALSE(m_Decoy->IsRunning());
    EXPECT_FALSE(m_Decoy->Object()->IsActive());
    EXPECT_EQ(m_Listener.Disabled, (std::vector<bool>{true})) << "the caught player is paralysed";
    // Read after the catch and compared six steps later. Had the catch cleared the cooldown, both
    // values would be 0 and the check would fail; had it frozen it, they would be equal.
    const float cooldown = m_Scan->Cooldown();
    Step(6);
    EXPECT_LT(m_Scan->Cooldown(), cooldown);
}

TEST_F(AbilitiesTest, Abilities_ARecordOfNoKnownTypeOrWithATemplateOfTheWrongKindIsLeftOutWithOneLogLine) {
    // The type is left at its default while the template is a valid one, so the type alone is the
    // reason for leaving this record out.
    AbilitySettings unknown;
    unknown.Template = m_Scan->Settings()->Template;
    // The reverse case: a known type whose template belongs to the decoy.
    AbilitySettings wrongKind;
    wrongKind.Type = EAbility::Scan;
    wrongKind.Template = m_Decoy->Settings()->Template;
    for (const AbilitySettings* settings : {&unknown, &wrongKind}) {
        // A fresh capture for each record, so one line is required from each and not just one in
        // total.
        engine::LogCapture log;
        EXPECT_EQ(AbilityManager::CreateAbility(*settings, m_Player), nullptr);
        EXPECT_EQ(log.Count("AbilityManager"), 1u);
    }
}

} // namespace
