// The level's zones, traps and scare triggers in the running level, each fixture volume a real trigger the player
// is put into and taken out of: what entering, staying and leaving do, who may set an alarm off, and the escape
// from a trap through the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AnimatedScaryObject.h"
#include "ai/NPC.h"
#include "ai/PhysicalScaryObject.h"
#include "ai/ScareTrap.h"
#include "ai/Trap.h"
#include "ai/TrapsManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/SpawnManager.h"
#include "gui/HUDTrapEscapeControl.h"
#include "gui/InGameScreen.h"
#include "support/LevelFixture.h"
#include "support/TestHidingPlace.h"
#include "world/AttachTransformZone.h"
#include "world/AttractiveZone.h"
#include "world/CrouchZone.h"
#include "world/DungeonAnimatedZone.h"
#include "world/GameZone.h"
#include "world/HangingBody.h"
#include "world/ScriptActivator.h"
#include "world/SecretRoomTrigger.h"
#include "world/TeleportZone.h"

namespace {

// Counts the messages a zone or trap sends, by sender.
struct Heard {
    // Each entry is the kind of message and the sender's object name, such as "noise Alarm", in
    // order of arrival.
    std::vector<std::string> Events;
    Heard() {
        Messages::Subscribe(MessageID::Noise::Appeared, this, &Heard::OnNoise);
        Messages::Subscribe(MessageID::Secret::Discovered, this, &Heard::OnSecret);
        Messages::Subscribe(MessageID::Trap::Triggered, this, &Heard::OnTrap);
    }
    // Subscriptions are keyed by this object, so each one made in the constructor is taken back
    // here. One left behind would call into a destroyed object.
    ~Heard() {
        Messages::Unsubscribe(MessageID::Noise::Appeared, this, &Heard::OnNoise);
        Messages::Unsubscribe(MessageID::Secret::Discovered, this, &Heard::OnSecret);
        Messages::Unsubscribe(MessageID::Trap::Triggered, this, &Heard::OnTrap);
    }
    static std::string Name(const MessageArg& sender) {
        // A sender that is not a component is noted as "?", so it still appears in Events but
        // matches no named count.
        auto* c = sender.As<engine::Component>();
        return c ? c->GetObject()->Name() : "?";
    }
    void OnNoise(const MessageArg& s, const MessageArg&) { Events.push_back("noise " + Name(s)); }
    void OnSecret(const MessageArg& s, const MessageArg&) { Events.push_back("secret " + Name(s)); }
    void OnTrap(const MessageArg& s, const MessageArg&) { Events.push_back("trap " + Name(s)); }
    int Count(const std::string& event) const { return int(std::count(Events.begin(), Events.end(), event)); }
};

// A test calls Start(), then moves the player with Enter() and Away() and lets time pass with
// Wait(). Results are read straight after a move, so the tests rely on PutPlayerAt letting the
// triggers respond before it returns.
class ZonesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        AddAssetsFrom(MERROWBY_FIXTURES_DIR "/zones");
    }
    // The level running with the fixture's volumes in it, set up by the director as the level's own are.
    void Start(EDifficulty difficulty = EDifficulty::DEBUG) {
        // The default difficulty is deliberately not Practice, in which alarms stay silent.
        StartLevel(difficulty, true);
        m_Root = AddObjects("templates/Zones.json");
        ASSERT_NE(m_Root, nullptr);
        if (auto* traps = Get<TrapsManager>("TrapsManager")) traps->Initialize(m_Director);
        // The player begins outside the fixture volumes, so the first Enter() of a test is a real
        // entry.
        Away();
    }
    // Null stands for a missing object as well as a missing component. The name may be a path
    // below the root, such as "Dungeon/BodyA".
    template <class T> T* Get(const std::string& name) {
        engine::SceneObject* o = m_Root->FindChild(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Into the middle of a volume, feet on the ground.
    void Enter(const std::string& name, float yaw = 0.0f) {
        // Only x and z of the volume are used; its own height is dropped in favour of a spot just
        // above the ground.
        engine::Vector3 p = m_Root->FindChild(name)->GetTransform().Position();
        PutPlayerAt({p.x, 0.05f, p.z}, yaw);
    }
    // Back on the plaza, clear of every fixture volume.
    void Away(float yaw = 0.0f) { PutPlayerAt({-14.0f, 0.05f, -30.5f}, yaw); }
    // Half a step is added before the cut to int, so a quotient of 29.9999 becomes 30 steps and
    // not 29.
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }

    // Null until Start() has loaded the fixture, so Get() and Enter() may be called only after it.
    engine::SceneObject* m_Root = nullptr;
};

TEST_F(ZonesTest, TriggerTellsItsListenersThePlayerEnteringStayingAndLeaving) {
    Start();
    auto* zone = Get<CrouchZone>("CrouchA");
    ASSERT_NE(zone, nullptr);
    int enters = 0, stays = 0, exits = 0;
    // The comparison adds 1 for the player and 0 for another agent, so a passer-by does not
    // disturb the counts.
    zone->AddAgentEnter([&](Agent* a) { enters += a == m_Player; });
    zone->AddAgentStay([&](Agent* a) { stays += a == m_Player; });
    zone->AddAgentExit([&](Agent* a) { exits += a == m_Player; });
    Enter("CrouchA");
    Wait(0.5f);
    EXPECT_EQ(enters, 1);
    // The exact number depends on the step length; more than five in half a second is enough to
    // show that staying is reported repeatedly.
    EXPECT_GT(stays, 5);
    EXPECT_EQ(exits, 0);
    Away();
    EXPECT_EQ(exits, 1);
    int staysInside = stays;
    Wait(0.5f);
    EXPECT_EQ(stays, staysInside);
}

TEST_F(ZonesTest, LeavingOneOfTwoOverlappingCrouchZonesLetsThePlayerStand) {
    Start();
    // Inside both, then out of A's side while still in B.
    engine::Vector3 a = m_Root->FindChild("CrouchA")->GetTransform().Position();
    // At 0.5 from A's centre the player is in both zones; at 1.7 they are out of A and still in B.
    // Overlaps are not counted, so A's exit alone ends the crouching.
    PutPlayerAt({a.x + 0.5f, 0.05f, a.z}, 90.0f);
    EXPECT_TRUE(m_Player->IsInCrouchingZone());
    PutPlayerAt({a.x + 1.7f, 0.05f, a.z}, 90.0f);
    EXPECT_FALSE(m_Player->IsInCrouchingZone());
}

TEST_F(ZonesTest, AnAlarmSoundsOnceAndRepeatsItsNoiseUntilItsDurationIsOver) {
    Start();
    auto* alarm = Get<AttractiveZone>("Alarm");
    ASSERT_NE(alarm, nullptr);
    Heard heard;
    Enter("Alarm");
    EXPECT_TRUE(alarm->IsAlarm());
    // At once, on the next frame (the first alarm of a game), and no third within its 5 s.
    EXPECT_EQ(heard.Count("noise Alarm"), 2);
    // Leaving does not stop the alarm. It still sounds after 4.5 s and is off after 5.5 s, on
    // either side of its 5 s.
    Away();
    Wait(4.5f);
    EXPECT_TRUE(alarm->IsAlarm());
    Wait(1.0f);
    EXPECT_FALSE(alarm->IsAlarm());
    EXPECT_EQ(heard.Count("noise Alarm"), 2);
}

TEST_F(ZonesTest, AnAlarmWithoutClipsNeverSoundsNorAttracts) {
    Start();
    Heard heard;
    // The noise message depends on the alarm really starting, so a zone without clips must stay
    // off and send nothing.
    Enter("AlarmNoClip");
    Wait(0.5f);
    EXPECT_FALSE(Get<AttractiveZone>("AlarmNoClip")->IsAlarm());
    EXPECT_EQ(heard.Count("noise AlarmNoClip"), 0);
}

// Who sets an alarm off: not a ghost, not a player hidden in a zone that ignores the hidden; coming out of hiding
// inside the zone sets it off on the next stay.
TEST_F(ZonesTest, AlarmGating) {
    Start();
    struct Case {
        const char* Zone;
        bool Ghost, Hidden, Sounds;
    };
    // The two zones differ in the hidden case: Alarm ignores a hidden player, AlarmFixed does not.
    // A ghost sets off neither.
    const Case cases[] = {
        {"Alarm", false, false, true},     {"Alarm", true, false, false},      {"Alarm", false, true, false},
        {"AlarmFixed", false, true, true}, {"AlarmFixed", true, false, false},
    };
    auto* place = m_Root->AddComponent<TestHidingPlace>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + (c.Ghost ? " ghost" : "") + (c.Hidden ? " hidden" : ""));
        auto* zone = Get<AttractiveZone>(c.Zone);
        // An alarm keeps sounding after the player has left, so without this reset one case could
        // pass on the alarm of the one before.
        zone->Reset();
        m_Player->SetIsGhostMode(c.Ghost);
        // Hiding comes before entering, so the entry itself is judged with the player already
        // hidden.
        if (c.Hidden) place->Enter(m_Player);
        Enter(c.Zone);
        EXPECT_EQ(zone->IsAlarm(), c.Sounds);
        if (c.Hidden) {
            // The player leaves the hiding place without leaving the zone. No new entry happens,
            // so the steps that follow give the stay a chance to start the alarm.
            place->Exit();
            Step(3);
            EXPECT_TRUE(zone->IsAlarm());
        }
        m_Player->SetIsGhostMode(false);
        Away();
        zone->Reset();
    }
}

TEST_F(ZonesTest, NoAlarmSoundsInPractice) {
    // The same volume sounds at the default difficulty, so the difficulty alone makes the
    // difference here.
    Start(EDifficulty::Practice);
    Heard heard;
    Enter("Alarm");
    Wait(0.5f);
    EXPECT_FALSE(Get<AttractiveZone>("Alarm")->IsAlarm());
    EXPECT_EQ(heard.Count("noise Alarm"), 0);
}

TEST_F(ZonesTest, TheSecuritySwitchDisarmsOnlyAlarmsThatCanBeDisabledAndOnlyForItsTime) {
    Start();
    auto* alarm = Get<AttractiveZone>("Alarm");
    auto* fixed = Get<AttractiveZone>("AlarmFixed");
    engine::SceneObject* armed = m_Root->FindChild("Alarm/Armed");
    engine::SceneObject* disarmed = m_Root->FindChild("Alarm/Disarmed");
    // Both zones get the same call. Alarm goes inactive and swaps its Armed child for the Disarmed
    // one, while AlarmFixed stays active.
    alarm->Deactivate(2.0f);
    fixed->Deactivate(2.0f);
    EXPECT_FALSE(alarm->IsActive());
    EXPECT_FALSE(armed->ActiveSelf());
    EXPECT_TRUE(disarmed->ActiveSelf());
    EXPECT_TRUE(fixed->IsActive());
    Enter("Alarm");
    EXPECT_FALSE(alarm->IsAlarm());
    // The player steps out before the 2 s are over, so that the Enter() after the wait is a new
    // entry into a zone armed again.
    Away();
    Wait(2.2f);
    EXPECT_TRUE(alarm->IsActive());
    EXPECT_TRUE(armed->ActiveSelf());
    Enter("Alarm");
    EXPECT_TRUE(alarm->IsAlarm());
}

TEST_F(ZonesTest, AGuardInspectingASoundingAlarmSwitchesItOffAfterItsTime) {
    Start();
    auto* alarm = Get<AttractiveZone>("Alarm");
    auto* fixed = Get<AttractiveZone>("AlarmFixed");
    // Alarms outlast the player's visit, so both can be started one after the other and still be
    // sounding together.
    Enter("Alarm");
    Away();
    Enter("AlarmFixed");
    Away();
    ASSERT_TRUE(alarm->IsAlarm() && fixed->IsAlarm());
    // Without a time of its own the guard has it off at once; with 1 s, after that second.
    fixed->Inspect(nullptr);
    EXPECT_FALSE(fixed->IsAlarm());
    alarm->Inspect(nullptr);
    // Checked at 0.8 s and 1.2 s around the 1 s of inspection. Both lie well within the alarm's
    // own 5 s, so it is the inspection that ends it.
    Wait(0.8f);
    EXPECT_TRUE(alarm->IsAlarm());
    Wait(0.4f);
    EXPECT_FALSE(alarm->IsAlarm());
}

TEST_F(ZonesTest, ATeleportPutsThePlayerAtItsDestinationFacingItsWay) {
    Start();
    Enter("Teleport");
    engine::Vector3 p = m_Player->Position();
    // The destination is the same plaza spot that Away() uses.
    EXPECT_NEAR(p.x, -14.0f, 0.3f);
    EXPECT_NEAR(p.z, -30.5f, 0.3f);
    // The forward vector has length 1, so an x above 0.9 means facing within about 26 degrees of
    // the x axis.
    EXPECT_GT(m_Player->Forward().x, 0.9f);
}

TEST_F(ZonesTest, ThePlayerRidesAPlatformWhileOnItAndNotAfter) {
    Start();
    auto* platform = Get<AttachTransformZone>("Platform");
    Enter("Platform");
    // Riding works by parenting: the player's transform hangs under the platform's and so moves
    // with it. After leaving it must have no parent again.
    EXPECT_EQ(m_Player->GetTransform().Parent(), &platform->GetTransform());
    Away();
    EXPECT_EQ(m_Player->GetTransform().Parent(), nullptr);
}

TEST_F(ZonesTest, ASecretRoomCountsOnceAndItsTriggerGoesOnTheNextVisit) {
    Start();
    Heard heard;
    auto* secret = Get<SecretRoomTrigger>("Secret");
    Enter("Secret");
    EXPECT_TRUE(secret->IsDiscovered());
    EXPECT_EQ(heard.Count("secret Secret"), 1);
    Away();
    Enter("Secret");
    // The first visit leaves the trigger object active; it is the second entry that switches it
    // off, without a second message.
    EXPECT_FALSE(secret->GetObject()->ActiveSelf());
    EXPECT_EQ(heard.Count("secret Secret"), 1);
}

TEST_F(ZonesTest, AScriptActivatorSendsItsBystanderOnlyToAPlayerWalkingItsWayAndOnlyOnce) {
    Start();
    SpawnManager* spawner = m_Director->GetSpawnManager();
    // The level may have bystanders already, so the test compares with this count and not with
    // zero.
    size_t before = spawner->SpawnedNPCs().size();
    // Facing the wrong way sends nobody, and this refused visit must not use up the single
    // activation, which the entry at 50 degrees still gets.
    Enter("Activator", 180.0f);
    EXPECT_EQ(spawner->SpawnedNPCs().size(), before);
    Away();
    Enter("Activator", 50.0f);
    ASSERT_EQ(spawner->SpawnedNPCs().size(), before + 1);
    EXPECT_EQ(spawner->SpawnedNPCs().back()->GetSpawnPoint()->GetObject()->Name(), "ShopperPoint");
    Away();
    Enter("Activator", 0.0f);
    EXPECT_EQ(spawner->SpawnedNPCs().size(), before + 1);
    EXPECT_EQ(Get<ScriptActivator>("Activator")->Activations(), 1);
}

TEST_F(ZonesTest, AGameZoneSwitchesItsPartOnWhileThePlayerIsInside) {
    Start();
    auto* zone = Get<GameZone>("Part");
    engine::SceneObject* light = m_Root->FindChild("Part/Light");
    engine::SceneObject* kept = m_Root->FindChild("Part/Kept");
    // Part has two children with different rules: Light follows the player's presence, Kept stays
    // on throughout.
    EXPECT_FALSE(light->ActiveSelf());
    EXPECT_TRUE(kept->ActiveSelf());
    PutPlayerAt({-8.0f, 0.05f, -33.0f}, 0.0f);
    EXPECT_TRUE(zone->IsActive());
    EXPECT_TRUE(light->ActiveSelf());
    // Reset darkens the part even with the player inside. One step later it is lit again without a
    // new entry, so staying is enough to switch it on.
    zone->Reset();
    EXPECT_FALSE(light->ActiveSelf());
    Step();
    EXPECT_TRUE(light->ActiveSelf());
    Away();
    EXPECT_FALSE(light->ActiveSelf());
    EXPECT_TRUE(kept->ActiveSelf());
}

TEST_F(ZonesTest, AScareWaitsItsDelayAndWalkingInAgainRestartsTheWait) {
    Start();
    auto* scare = Get<ScareTrap>("Scare");
    auto* jack = m_Root->FindChild("Jack")->GetComponent<engine::Animator>();
    Enter("Scare");
    EXPECT_TRUE(scare->IsDelayedActivation());
    Wait(0.6f);
    Away();
    Enter("Scare");
    // By now about 1.3 s have passed since the first entry but only 0.7 s since the second. The
    // scare must still be waiting, which shows that the second entry restarted the delay. At 1.1 s
    // it has gone off.
    Wait(0.7f);
    EXPECT_FALSE(jack->GetBool("activate"));
    Wait(0.4f);
    EXPECT_TRUE(jack->GetBool("activate"));
    // It settles after its 2 s.
    Wait(2.1f);
    EXPECT_FALSE(jack->GetBool("activate"));
}

TEST_F(ZonesTest, AOneShotScareWithoutDelayScaresAtOnceAndNeverAgain) {
    Start();
    auto* jack = m_Root->FindChild("JackOnce")->GetComponent<engine::Animator>();
    Enter("ScareOnce");
    EXPECT_TRUE(jack->GetBool("activate"));
    // The trap counts as finished as soon as it has fired, while the figure is still moving; the
    // figure settles on its own within 0.7 s.
    EXPECT_TRUE(Get<ScareTrap>("ScareOnce")->IsFinished());
    Wait(0.7f);
    EXPECT_FALSE(jack->GetBool("activate"));
    Away();
    Enter("ScareOnce");
    EXPECT_FALSE(jack->GetBool("activate"));
}

TEST_F(ZonesTest, APhysicalScaryObjectFallsTowardsOneOfItsForcePoints) {
    Start();
    auto* tower = Get<PhysicalScaryObject>("Tower");
    auto* body = m_Root->FindChild("Tower")->GetComponent<engine::Rigidbody>();
    // Activation releases the body to the physics. The velocity can be read only after a step has
    // applied the push.
    tower->Activate();
    EXPECT_FALSE(body->IsKinematic());
    Step();
    engine::Vector3 v = body->Velocity();
    // Falling adds a vertical part that says nothing about the direction of the push, so only the
    // ground plane is compared.
    v.y = 0.0f;
    // A vector of length zero has no direction, so the test stops here before normalising one.
    ASSERT_GT(engine::Math::Magnitude(v), 0.1f);
    v = engine::Math::Normalize(v);
    // Three directions are allowed, each with about 26 degrees of tolerance. A fall to the south,
    // with z near -1, fails.
    bool east = v.x > 0.9f, west = v.x<-0.9f, north = v.z> 0.9f;
    EXPECT_TRUE(east || west || north) << v.x << " " << v.z;
}

TEST_F(ZonesTest, AGuardCallGoesOffOnceThenItsTriggerIsGone) {
    Start();
    engine::SceneObject* call = m_Root->FindChild("GuardCall");
    // The trigger is still there after a frame with the player elsewhere, so its disappearance
    // below is due to the entry.
    Step();
    ASSERT_TRUE(call->ActiveSelf());
    Enter("GuardCall");
    EXPECT_FALSE(call->ActiveSelf());
}

TEST_F(ZonesTest, TheDungeonsDummiesSwayWhileThePlayerIsInTheRoom) {
    Start();
    auto* zone = Get<DungeonAnimatedZone>("Dungeon");
    ASSERT_EQ(zone->Bodies().size(), 2u);
    auto state = [&](const char* name) {
        return m_Root->FindChild(std::string("Dungeon/") + name)->GetComponent<engine::Animator>()->GetInteger("state");
    };
    EXPECT_EQ(state("BodyA"), HangingBody::STATE_STILL);
    Enter("Dungeon");
    for (const char* body : {"BodyA", "BodyB"}) {
        EXPECT_EQ(state(body), HangingBody::STATE_SWAYING) << body;
        // The state a body comes to rest in changes along with the animator's current one, so a
        // body in this room rests in swaying while the player is present.
        EXPECT_EQ(Get<HangingBody>(std::string("Dungeon/") + body)->RestingState(), HangingBody::STATE_SWAYING);
    }
    Away();
    EXPECT_EQ(state("BodyA"), HangingBody::STATE_STILL);
    EXPECT_EQ(state("BodyB"), HangingBody::STATE_STILL);
}

class TrapTest : public ZonesTest {
protected:
    void SetUp() override {
        ZonesTest::SetUp();
        // The level is started here, so the trap tests must not call Start() themselves.
        Start();
        m_Traps = Get<TrapsManager>("TrapsManager");
        ASSERT_NE(m_Traps, nullptr);
        m_Screen = engine::World::Instance().FindComponent<InGameScreen>(true);
        // The order matters: the screen is checked for null before it is asked for its control.
        ASSERT_TRUE(m_Screen && m_Screen->TrapEscapeControl());
        m_Control = m_Screen->TrapEscapeControl();
    }
    // Place() and StepIn() share x and z, so stepping in puts the player right on the placed trap.
    Trap* Place() { return m_Traps->SpawnTrap({-2.0f, 0.0f, -37.5f}); }
    void StepIn() { PutPlayerAt({-2.0f, 0.05f, -37.5f}, 0.0f); }
    // A finger held on the middle of the escape control.
    void Press(bool down) {
        if (down) {
            // The touch point is worked out from the control's bounds on the canvas, so the test
            // keeps working if the layout moves it.
            engine::Rect r = m_Control->GetObject()->GetComponent<engine::RectTransform>()->CanvasBounds();
            engine::Input::Instance().InjectTouchDown(1, engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
        } else {
            // The finger number must match the one used for the touch down, or the control would
            // stay held.
            engine::Input::Instance().InjectTouchUp(1);
        }
        // Injected input takes effect when a frame runs, so one step follows each press and
        // release.
        Step();
    }
    bool Shown() const { return m_Control->GetObject()->ActiveSelf(); }

    TrapsManager* m_Traps = nullptr;
    InGameScreen* m_Screen = nullptr;
    HUDTrapEscapeControl* m_Control = nullptr;
};

TEST_F(TrapTest, ATrapCatchesThePlayerAndHoldingTheControlForItsTimeFreesThem) {
    Heard heard;
    Trap* trap = Place();
    ASSERT_NE(trap, nullptr);
    EXPECT_FALSE(Shown());
    StepIn();
    EXPECT_EQ(trap->Victim(), m_Player);
    // The second word is the name of the trap's object, which is "trap" as well.
    EXPECT_EQ(heard.Count("trap trap"), 1);
    EXPECT_EQ(heard.Count("noise trap"), 1);
    EXPECT_TRUE(Shown());
    // Held halfway, then let go: the fill drains back at the same rate.
    Press(true);
    // The full hold is 3 s, so 1.5 s gives 0.5. Draining for 0.75 s takes away 0.25 and leaves
    // 0.25.
    Wait(1.5f);
    float half = m_Control->Progress();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    Press(false);
    Wait(0.75f);
    EXPECT_NEAR(m_Control->Progress(), 0.25f, 0.05f);
    EXPECT_TRUE(trap->IsActive());
    // The rest of the fill, 2.25 s of holding.
    Press(true);
    // From 0.25, holding for 2.1 s brings the fill to 0.95, so the trap still holds. Another 0.2 s
    // would pass 1.0 and frees the player.
    Wait(2.1f);
    EXPECT_TRUE(trap->IsActive());
    Wait(0.2f);
    Press(false);
    EXPECT_FALSE(trap->IsActive());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_Traps->SpawnedTraps().empty());
}

TEST_F(TrapTest, AHiddenPlayerIsNotCaughtNorWhenComingOutInsideTheTrap) {
    Heard heard;
    auto* place = m_Root->AddComponent<TestHidingPlace>();
    Trap* trap = Place();
    place->Enter(m_Player);
    StepIn();
    // The trap notes a hidden player as its victim but does not go off: no message is sent and no
    // control appears.
    EXPECT_EQ(trap->Victim(), m_Player);
    place->Exit();
    // Unlike an alarm, a trap does not react to a player who comes out of hiding while standing in
    // it.
    Step(5);
    EXPECT_EQ(heard.Count("trap trap"), 0);
    EXPECT_FALSE(Shown());
}

TEST_F(TrapTest, AnUnescapedTrapLeavesAfterItsTimeAndTakesTheControlWithIt) {
    Trap* trap = Place();
    StepIn();
    ASSERT_TRUE(Shown());
    // The checks at 29.5 s and 30.2 s enclose the trap's 30 s.
    Wait(29.5f);
    EXPECT_TRUE(trap->IsActive());
    Wait(0.7f);
    EXPECT_FALSE(trap->IsActive());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_Traps->SpawnedTraps().empty());
    // The trap's object is switched off and not destroyed, which is why the pointer can still be
    // asked here.
    EXPECT_FALSE(trap->GetObject()->ActiveSelf());
}

TEST_F(TrapTest, DespawnAllClearsEveryPlacedTrap) {
    Trap* first = Place();
    // Placed 4 units from the first, so the manager holds two separate traps when everything is
    // cleared.
    Trap* second = m_Traps->SpawnTrap({-6.0f, 0.0f, -37.5f});
    ASSERT_NE(first, second);
    m_Traps->DespawnAll();
    EXPECT_TRUE(m_Traps->SpawnedTraps().empty());
    // Clearing the list alone is not enough; each trap must itself have become inactive.
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
}

} // namespace
