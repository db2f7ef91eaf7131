// Hiding and noise in a small room with the level's own wardrobe, box, hedge and noisy things, real colliders,
// real physics and real guards' senses: who sees a hidden player, how the box is worn and dropped, and which
// touches make the noise guards hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AIConfig.h"
#include "ai/AIStateMachine.h"
#include "ai/ComponentSensors.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "support/LevelFixture.h"
#include "world/HangingBody.h"
#include "world/HangingNoiseMakingItem.h"
#include "world/HidingBox.h"
#include "world/HidingInteractiveObject.h"
#include "world/HidingMark.h"
#include "world/HidingPlace.h"
#include "world/NoiseMakingItem.h"

namespace {

// Runs the player, the hiding places and the noisy things of one small room through real
// simulation steps, then judges the result by component state, by the facts the guards hold and by
// the traced message log. Each test begins with StartRoom, which loads the room and parks the
// guards; PlacePlayer and Walk then move the player with enough frames for physics to follow.
// Message checks read the shared log capture, so TraceMessages has to run before the action whose
// messages are counted. Guards carry what they noticed from step to step, so tests call Forget
// once the scene is arranged and before the event they measure.
class HidingTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        AddAssetsFrom(MERROWBY_FIXTURES_DIR);
    }
    // The trace is switched through a static call and so is not tied to this fixture's life; left
    // on, it would carry over into the next test.
    void TearDown() override {
        Messages::SetTrace(false);
        LevelTest::TearDown();
    }

    // The room running, its three guards spawned and standing still far off, looking away.
    void StartRoom() {
        StartScene("HidingRoom", EDifficulty::DEBUG, true);
        ASSERT_EQ(m_Guards.size(), 3u);
        // The guards end up at x = -30, 0 and 30 on the line z = -38, all facing -z, so
        // m_Guards[1] is the middle one.
        float x = -30.0f;
        for (Enemy* guard : m_Guards) {
            PlaceGuard(guard, {x, 0.0f, -38.0f}, 180.0f);
            x += 30.0f;
        }
        // The steps come before Forget so that whatever the guards noticed while being placed does
        // not count in the test.
        Step(5);
        for (Enemy* guard : m_Guards)
            Forget(guard);
    }
    // Returns the first component of this type whose object has exactly this name, or null when
    // there is none, so callers check the result before using it.
    template <class T> T* Named(const std::string& name) const {
        std::vector<T*> all;
        engine::World::Instance().FindComponents(all, true);
        for (T* t : all) {
            if (t->GetObject()->Name() == name) return t;
        }
        return nullptr;
    }
    // Teleports the player and steps three frames, which lets trigger volumes report entering or
    // leaving before the caller looks at them. Yaw is in degrees: 0 faces +z, 180 faces -z.
    void PlacePlayer(engine::Vector3 feet, float yaw = 0.0f) {
        m_Player->GetTransform().SetPositionAndRotation(feet, engine::Math::Euler(0.0f, yaw, 0.0f));
        Step(3);
    }
    // Holds the key for the given frames, then runs ten more with it released so the movement axis
    // settles. The player can still drift a little in those ten frames.
    void Walk(engine::EKey key, int frames) {
        engine::Input::Instance().InjectKey(key, true);
        Step(frames);
        engine::Input::Instance().InjectKey(key, false);
        Step(10);
    }
    // The messages sent from now on, in order, as the bus traces them.
    void TraceMessages() {
        // Clearing comes with switching on, so counts start from here. The trace then stays on
        // until TearDown, and a later m_Log.Clear() alone is enough to start a new count.
        Messages::SetTrace(true);
        m_Log.Clear();
    }
    // Matches by text, "message " followed by the id, so an id that is the beginning of a longer
    // one would count that one too.
    size_t CountMessage(const std::string& id) const { return m_Log.Count("message " + id); }
    // Index in the trace of the first line naming this message; the trace's size when there is none.
    size_t IndexOf(const std::string& id) const {
        for (size_t i = 0; i < m_Log.Lines().size(); ++i) {
            if (m_Log.Lines()[i].find("message " + id) != std::string::npos) return i;
        }
        return m_Log.Lines().size();
    }
    // Counts the facts of type TargetObject, which is how a heard noise shows up in a guard's
    // memory. The number is only meaningful after a Forget, from which it starts at nought.
    static int NoiseFacts(Enemy* guard) {
        int n = 0;
        for (const Fact* f : guard->Facts()->Facts())
            n += f->Type == EFactType::TargetObject ? 1 : 0;
        return n;
    }

    // Built with the fixture, before SetUp, so it also holds the lines of the level's start until
    // a test clears it.
    engine::LogCapture m_Log;
};

// Each case puts the player in the open, checks the guard's view of it, hides it, turns the guard
// towards it and compares what is seen with the table. For a watched wardrobe the guard stands at
// z = -6 for 5 m and z = -8 for 7 m; only the nearer one still sees the player inside.
TEST_F(HidingTest, AHiddenPlayerIsSeenOnlyAsTheHidingRulesAllow) {
    StartRoom();
    Enemy* guard = m_Guards[1];
    auto* wardrobe = Named<HidingInteractiveObject>("Wardrobe");
    auto* box = Named<HidingBox>("Box");
    auto* hedge = Named<HidingPlace>("Hedge");
    ASSERT_TRUE(wardrobe && box && hedge);
    enum class EKind { Wardrobe, Box, Hedge };
    struct Case {
        const char* name;
        EKind kind;
        float distance; // m between the guard's and the player's feet
        bool watched;   // the guard looks at the player as it hides
        bool walks;     // the player walks once hidden
        // Whether the guard is expected to see the player once it is hidden and the guard faces
        // it.
        bool seen;
    } cases[] = {
        {"wardrobe, watched from 5 m", EKind::Wardrobe, 5.0f, true, false, true},
        {"wardrobe, watched from 7 m", EKind::Wardrobe, 7.0f, true, false, false},
        {"wardrobe, not watched", EKind::Wardrobe, 5.0f, false, false, false},
        {"hedge, watched from 5 m", EKind::Hedge, 5.0f, true, false, true},
        {"hedge, watched from 7 m", EKind::Hedge, 7.0f, true, false, false},
        {"hedge, walking", EKind::Hedge, 5.0f, false, true, false},
        {"box, watched from 5 m, still", EKind::Box, 5.0f, true, false, false},
        {"box, not watched, walking", EKind::Box, 5.0f, false, true, true},
    };
    for (const Case& c : cases) {
        // The player stands in front of the wardrobe (its doors face south), in the hedge, or beside the box.
        engine::Vector3 at = c.kind == EKind::Wardrobe ? engine::Vector3(0, 0, -1)
                             : c.kind == EKind::Hedge  ? engine::Vector3(-10, 0, -10)
                                                       : engine::Vector3(10, 0, -11);
        PlacePlayer(at, 180.0f);
        // The guard stands south of the player: for the hedge at 7 m that is (-10, 0, -17). Yaw 0
        // looks north at the player, 180 looks away.
        PlaceGuard(guard, at - engine::Vector3(0, 0, c.distance), c.watched ? 0.0f : 180.0f);
        Forget(guard);
        Step(2);
        // Sets the starting point of the case. At 7 m a watching guard must see the player in the
        // open, otherwise losing it later would prove nothing about the hiding rules.
        ASSERT_EQ(Sees(guard), c.watched) << c.name;

        IHidingPlace* place = nullptr;
        if (c.kind == EKind::Wardrobe) {
            ASSERT_TRUE(wardrobe->Interact(m_Player)) << c.name;
            place = wardrobe;
        } else {
            // The two classes have no common pointer type the conditional could pick by itself, so
            // one side is cast to the interface. These places are used through the player, who
            // must already stand in their volume; the wardrobe is used through Interact.
            place = c.kind == EKind::Hedge ? static_cast<IHidingPlace*>(hedge) : box;
            ASSERT_EQ(place->GetPlayer(), m_Player) << c.name << ": the player is in its volume";
            m_Player->UseHidingPlace(place);
        }
        ASSERT_TRUE(m_Player->IsHidden()) << c.name;
        // Every guard now faces the player, also in the unwatched cases, so not being seen comes
        // from the hiding and not from a turned back.
        PlaceGuard(guard, guard->Position(), 0.0f);
        Step(3);
        if (c.walks) {
            // Away from the guard, which still has it in view.
            engine::Input::Instance().InjectKey(engine::EKey::S, true);
            Step(20);
            // Checked with the key still down: the player moves only if the place lets it, and the
            // guard's view is judged during that attempt.
            EXPECT_EQ(m_Player->IsMoving(), place->CanMove()) << c.name;
            EXPECT_EQ(Sees(guard), c.seen) << c.name;
            engine::Input::Instance().InjectKey(engine::EKey::S, false);
            Step(20); // the keys' axis comes to rest
            if (!place->CanMove()) {
                EXPECT_LT(engine::Math::Distance(m_Player->Position(), at), 0.05f) << c.name << ": it kept still";
            }
        } else {
            EXPECT_EQ(Sees(guard), c.seen) << c.name;
            EXPECT_EQ(guard->Sensors()->Eyes()->CanSeeHiddenTarget(), c.seen) << c.name;
        }
        EXPECT_EQ(guard->Facts()->GetFact(EFactType::TargetLost), nullptr) << c.name << ": hiding leaves no loss";

        // The way out mirrors the way in: a second Interact for the wardrobe, LeaveHidingPlace for
        // the others.
        if (c.kind == EKind::Wardrobe) {
            ASSERT_TRUE(wardrobe->Interact(m_Player)) << c.name << ": the second use takes the player out";
        } else {
            m_Player->LeaveHidingPlace(place);
        }
        EXPECT_FALSE(m_Player->IsHidden()) << c.name;
        EXPECT_FALSE(guard->Sensors()->Eyes()->CanSeeHiddenTarget()) << c.name;
        // Takes the player out of the place's volume, so the next case enters its own place
        // afresh.
        PlacePlayer({0, 0, -30});
    }
}

// Follows the camera from the player's holder to the wardrobe's and back. On leaving, the body
// takes over the heading of the inside view and that view returns to its first rotation, ready for
// the next use.
TEST_F(HidingTest, TheWardrobeTakesTheViewInsideAndGivesItBackTurnedAsTheInsideViewWasTurned) {
    StartRoom();
    auto* wardrobe = Named<HidingInteractiveObject>("Wardrobe");
    ASSERT_NE(wardrobe, nullptr);
    HidingMark* mark = wardrobe->Mark();
    ASSERT_NE(mark, nullptr);
    PlacePlayer({0, 0, -30});
    Step(5);
    // Only "not shown" is asked for here, as the mark may be in another state than hidden when the
    // player is far away.
    EXPECT_NE(mark->State(), HidingMark::STATE_SHOWN) << "far off, no mark";
    PlacePlayer({0, 0, -1}, 180.0f);
    Step(2);
    EXPECT_EQ(mark->State(), HidingMark::STATE_SHOWN);

    engine::Transform* view = wardrobe->CameraHolder();
    // Copied before the player gets in, because the view is turned below and has to be compared
    // with how it was.
    const engine::Quaternion viewAtStart = view->Rotation();
    engine::Transform& camera = m_Player->GetCamera()->GetObject()->GetTransform();
    ASSERT_TRUE(wardrobe->Interact(m_Player));
    EXPECT_EQ(camera.Parent(), view);
    EXPECT_EQ(m_Player->InObject(), static_cast<IEnterableObject*>(wardrobe));
    EXPECT_TRUE(wardrobe->IsPlayerInside());
    Step(2);
    EXPECT_EQ(mark->State(), HidingMark::STATE_HIDDEN) << "no mark while the player is inside";
    // The player turns its head inside: the mount turns, the body does not.
    view->SetRotation(engine::Math::Euler(0.0f, 90.0f, 0.0f));
    // Started only now, so the log holds the messages of leaving and none of entering.
    TraceMessages();
    ASSERT_TRUE(wardrobe->Interact(m_Player));
    EXPECT_EQ(camera.Parent(), m_Player->CameraHolder());
    EXPECT_EQ(m_Player->InObject(), nullptr);
    // The view was turned to yaw 90, whose forward is +x, so the body's forward must have x = 1.
    EXPECT_NEAR(m_Player->Forward().x, 1.0f, 1e-3f) << "the body faces where the view looked";
    EXPECT_NEAR(engine::Math::Angle(view->Forward(), viewAtStart * engine::Math::FORWARD), 0.0f, 1e-2f)
        << "the mount is back to its first view";
    // IndexOf gives the log's size for a missing message. This line therefore fails if the first
    // message is missing, but would pass if only the second were; the next check rules that out.
    ASSERT_LT(IndexOf("hidingPlace.player.leave"), IndexOf("interactiveObject.leave"));
    EXPECT_LT(IndexOf("interactiveObject.leave"), m_Log.Lines().size());
    Step(2);
    EXPECT_EQ(mark->State(), HidingMark::STATE_SHOWN) << "the mark is back for a player close by";

    // A guard using it hides nobody.
    ASSERT_TRUE(wardrobe->RemoteInteraction(m_Guards[0]));
    EXPECT_FALSE(wardrobe->IsPlayerInside());
    EXPECT_EQ(wardrobe->GetPlayer(), nullptr);
}

TEST_F(HidingTest, TheBoxIsWornWalkedWithDroppedWhereThePlayerStandsAndSolidAgainOnceThePlayerIsClear) {
    StartRoom();
    auto* box = Named<HidingBox>("Box");
    ASSERT_NE(box, nullptr);
    // Remembered before the box is worn, since wearing it changes its parent and the drop must
    // restore this one.
    engine::Transform* home = box->GetTransform().Parent();
    const engine::Vector3 start = box->Position();

    // The trace has to be on before the player is placed, because the enter message is sent during
    // the steps inside PlacePlayer.
    TraceMessages();
    PlacePlayer({10, 0, -11}, 180.0f);
    EXPECT_EQ(CountMessage("hidingPlace.area.enter"), 1u);
    ASSERT_TRUE(box->CanUse());
    m_Player->UseHidingPlace(box);
    EXPECT_TRUE(box->IsPlayerInside());
    EXPECT_EQ(box->GetTransform().Parent(), &m_Player->GetTransform());
    EXPECT_TRUE(engine::Physics::IsIgnoringCollision(*m_Player->GetCollider(), *box->PhysicsCollider()))
        << "the worn box does not push its wearer";
    EXPECT_NEAR(m_Player->CharacterCapsule()->Radius(), 0.5f, 1e-5f);
    EXPECT_EQ(m_Player->GetCamera()->GetObject()->GetTransform().Parent(), box->CameraHolder());
    EXPECT_EQ(CountMessage("hidingPlace.player.enter"), 1u);

    Walk(engine::EKey::W, 60);
    const engine::Vector3 dropped = m_Player->Position();
    EXPECT_GT(engine::Math::Distance(dropped, start), 1.5f) << "the player walked off with the box";
    EXPECT_LT(engine::Math::Distance(box->Position(), dropped), 0.05f) << "the box is over the player's feet";

    m_Player->LeaveHidingPlace(box);
    EXPECT_EQ(box->GetTransform().Parent(), home);
    EXPECT_LT(engine::Math::Distance(box->Position(), dropped), 0.05f) << "it stays where it was dropped";
    EXPECT_NEAR(m_Player->CharacterCapsule()->Radius(), 0.25f, 1e-5f);
    // Ending the ignore at the drop would leave two solid colliders overlapping, and physics would
    // push them apart.
    EXPECT_TRUE(box->IsPlayerCollisionIgnored()) << "the player stands inside it";

    // Out through it, then back against it: solid again.
    Walk(engine::EKey::W, 60);
    // Both the box's own flag and the physics setting for the pair are checked, as the two have to
    // change together.
    EXPECT_FALSE(box->IsPlayerCollisionIgnored());
    EXPECT_FALSE(engine::Physics::IsIgnoringCollision(*m_Player->GetCollider(), *box->PhysicsCollider()));
    // Twice as many frames as the way out, so the player has time to come all the way back and
    // press against the box.
    Walk(engine::EKey::S, 120);
    float stop = engine::Math::Distance(m_Player->Position(), box->Position());
    // 0.25 is the capsule radius checked above and 0.05 is slack, so the player must stop at least
    // 0.75 m from the box's position; walking through it would end nearer.
    EXPECT_GT(stop, 0.55f + 0.25f - 0.05f) << "the player bumps into the box";
    EXPECT_LT(engine::Math::Distance(box->Position(), dropped), 0.05f) << "the box does not move";
    Step(20);

    // Crouched, the box is neither offered nor used.
    PlacePlayer({0, 0, -30});
    // Crouching is set up before the player reaches the box, so the entry itself happens crouched
    // and must send no message.
    m_Player->SetIsInCrouchingZone(true);
    Step(2);
    ASSERT_TRUE(m_Player->IsCrouching());
    m_Log.Clear();
    PlacePlayer(box->Position() + engine::Vector3(0, 0, 1.0f), 0.0f);
    EXPECT_EQ(CountMessage("hidingPlace.area.enter"), 0u);
    EXPECT_FALSE(box->CanUse());
    // Called although CanUse is false, to show that Use refuses by itself and does not rely on its
    // caller asking first.
    box->Use();
    EXPECT_FALSE(box->IsPlayerInside());
    m_Player->SetIsInCrouchingZone(false);
}

// The state is read inside the message handler, because a check after Catch returns could not tell
// whether the player came out before or after the message. Told stays false if no message arrives
// during the call.
TEST_F(HidingTest, CaughtUnderTheBoxThePlayerIsOutWhenTheCatchIsTold) {
    StartRoom();
    auto* box = Named<HidingBox>("Box");
    PlacePlayer({10, 0, -11}, 180.0f);
    m_Player->UseHidingPlace(box);
    bool told = false;
    struct Listener {
        Player* Caught = nullptr;
        bool* Told = nullptr;
        void OnCatched(const MessageArg&, const MessageArg&) {
            Player* player = Caught;
            *Told = !player->IsHidden() && !player->InObject() &&
                    player->GetCamera()->GetObject()->GetTransform().Parent() == player->CameraHolder();
        }
    };
    Listener listener;
    listener.Caught = m_Player;
    listener.Told = &told;
    Messages::Subscribe(MessageID::Player::Catched, &listener, &Listener::OnCatched);
    m_Player->Catch(nullptr);
    // The bus was given a pointer to a local object, so the subscription has to end before that
    // object goes out of scope.
    Messages::Unsubscribe(MessageID::Player::Catched, &listener, &Listener::OnCatched);
    EXPECT_TRUE(told);
    EXPECT_FALSE(box->IsPlayerInside());
}

// One round of the loop is 3 + 45 + 10 + 3 + 2 = 63 frames, a little over a second, so the second
// touch falls within the delay started by the first. Both touches must move the cans, but only one
// may send the message.
TEST_F(HidingTest, WalkingIntoANoisyThingTwiceWithinTheDelayKicksItTwiceAndMakesOneNoise) {
    StartRoom();
    auto* cans = Named<NoiseMakingItem>("Cans");
    ASSERT_TRUE(cans && cans->Body());
    Enemy* near = m_Guards[0]; // 38 m off, in hearing range
    PlaceGuard(near, {-20, 0, -20}, 180.0f);
    Step();
    Forget(near);
    TraceMessages();
    const engine::Vector3 start = cans->Position();
    for (int touch = 0; touch < 2; ++touch) {
        PlacePlayer({-20, 0, -4}, 0.0f);
        Walk(engine::EKey::W, 45);
        EXPECT_GT(engine::Math::Distance(cans->Position(), start), 0.05f) << "kick " << touch;
        // The player leaves before the reset; otherwise the cans could come back against it and be
        // touched again.
        PlacePlayer({-20, 0, -30});
        cans->Reset();
        Step(2);
    }
    EXPECT_EQ(CountMessage("noise.appeared"), 1u) << "the second touch fell in the delay";
    EXPECT_EQ(NoiseFacts(near), 1);

    // While the busted view runs, a touch kicks it silently; after the catch it is back in its place.
    Step(int(2.5f / DT));
    m_Log.Clear();
    m_Player->Catch(nullptr);
    ASSERT_FALSE(m_Director->IsGameRunning());
    // Put right in front of the player, since the touch has to happen while the game is not
    // running.
    cans->GetTransform().SetPosition(m_Player->Position() + engine::Vector3(0, 0, 0.8f));
    Step(10);
    EXPECT_EQ(CountMessage("noise.appeared"), 0u);
    ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 2000));
    EXPECT_LT(engine::Math::Distance(cans->Position(), start), 0.01f);
}

// The table wreath sounds on landing, well within a second. The hole wreath has nothing to land on
// in time, so its noise comes from the two second limit. A catch hangs each one back on its hook,
// ready to fall again.
TEST_F(HidingTest, AFallingWreathSoundsWhenItLandsOrTwoSecondsAfterTheTouchAndHangsAgainAfterACatch) {
    StartRoom();
    struct Case {
        const char* name;
        const char* wreath;
        engine::Vector3 playerAt; // beside it, in its reach
        float minTime, maxTime;   // s from the touch to the noise
    } cases[] = {
        {"onto the table", "TableWreath", {20, 0, -2.5f}, 0.1f, 1.0f},
        {"into the hole", "HoleWreath", {38.5f, 0, 0}, 1.95f, 2.1f},
    };
    // Which thing made each noise.
    struct NoiseListener {
        // Senders are recorded one by one so that From can count the noises of a single item and
        // ignore those of other things.
        std::vector<engine::Component*> Senders;
        void OnNoise(const MessageArg& sender, const MessageArg& /*payload*/) {
            Senders.push_back(sender.As<engine::Component>());
        }
        int From(engine::Component* item) const { return int(std::count(Senders.begin(), Senders.end(), item)); }
    };
    NoiseListener noises;
    Messages::Subscribe(MessageID::Noise::Appeared, &noises, &NoiseListener::OnNoise);
    for (const Case& c : cases) {
        auto* wreath = Named<HangingNoiseMakingItem>(c.wreath);
        ASSERT_NE(wreath, nullptr) << c.name;
        const engine::Vector3 hook = wreath->Position();
        // This placement is itself the touch: the wreath is set off within the three frames it
        // steps.
        PlacePlayer(c.playerAt);
        ASSERT_TRUE(wreath->IsFinished()) << c.name;
        EXPECT_FALSE(wreath->Body()->IsKinematic()) << c.name;
        // Taken after those three frames, so the touch may lie up to 0.05 s earlier. A two second
        // limit can therefore measure as 1.95 s, the lower bound in the table.
        const float touched = engine::Time::SceneTime();
        ASSERT_TRUE(StepUntil([&] { return noises.From(wreath) > 0; }, 300)) << c.name;
        float after = engine::Time::SceneTime() - touched;
        EXPECT_GE(after, c.minTime) << c.name;
        EXPECT_LE(after, c.maxTime) << c.name;
        EXPECT_LT(wreath->Position().y, hook.y - 0.5f) << c.name << ": it fell";
        Step(30);
        EXPECT_EQ(noises.From(wreath), 1) << c.name << ": fallen, it is silent";

        PlacePlayer({0, 0, -30});
        m_Player->Catch(nullptr);
        ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 2000));
        EXPECT_FALSE(wreath->IsFinished()) << c.name;
        EXPECT_TRUE(wreath->Body()->IsKinematic()) << c.name;
        EXPECT_LT(engine::Math::Distance(wreath->Position(), hook), 0.01f) << c.name;
        PlacePlayer(c.playerAt);
        EXPECT_TRUE(wreath->IsFinished()) << c.name << ": it can be set off again";
        // The wreath is left falling here and may still sound during the next case, which does no
        // harm because noises are counted per item.
        PlacePlayer({0, 0, -30});
    }
    Messages::Unsubscribe(MessageID::Noise::Appeared, &noises, &NoiseListener::OnNoise);
}

// Guards are placed relative to the configured hearing range. If it were 20 m, the first case
// would put them 15, 25 and 30 m away and only the first would hear; the last case would put them
// at 25, 28 and 32 m, where the nearest alone is told.
TEST_F(HidingTest, ANoiseIsHeardInRangeAndByTheNearestGuardBeyondEveryRange) {
    StartRoom();
    auto* cans = Named<NoiseMakingItem>("Cans");
    const float hearing = m_Guards[0]->GetAIConfig()->HearingRange;
    ASSERT_GT(hearing, 12.0f) << "the nearest guard below stands 2 m off the cans at least";
    // At the upper limit the farthest guard stands at x = -36 + 62 + 12 = 38, still on the floor.
    ASSERT_LT(hearing, 62.0f) << "the guards below stand on the 80 m floor";
    // The cans by the floor's west edge; the guards east of them along one line.
    const engine::Vector3 spot(-36, 0, -5);
    struct Case {
        const char* name;
        float distances[3]; // m from the cans, beyond the hearing range when positive
        bool heard[3];
    } cases[] = {
        {"one guard in range", {-5.0f, 5.0f, 10.0f}, {true, false, false}},
        {"two in range, none passes it on", {-10.0f, -5.0f, 10.0f}, {true, true, false}},
        {"none in range: the nearest", {5.0f, 8.0f, 12.0f}, {true, false, false}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            PlaceGuard(m_Guards[i], spot + engine::Vector3(hearing + c.distances[i], 0, 0), 90.0f);
        // Reset returns the cans to their own place, so it must come before they are moved to the
        // test spot.
        cans->Reset();
        cans->GetTransform().SetPosition(spot);
        // Outlasts the delay after the previous case's noise, without which this case's touch
        // would be silent. Forget follows the wait, so nothing heard during it is counted.
        Step(int(2.2f / DT));
        for (Enemy* guard : m_Guards)
            Forget(guard);
        PlacePlayer(spot - engine::Vector3(0, 0, 4), 0.0f);
        Walk(engine::EKey::W, 45);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(NoiseFacts(m_Guards[i]), c.heard[i] ? 1 : 0) << c.name << ", guard " << i;
        PlacePlayer({0, 0, -30});
    }
}

// The first walk shoves the crate with debug off and must log no bump; a second short walk against
// the same crate with debug on must log some. TraceMessages serves here to empty the log.
TEST_F(HidingTest, PushingACrateShovesItAndEveryBumpIsADebugLineOnly) {
    StartRoom();
    auto* crate = Named<engine::Rigidbody>("Crate"); // at (-20, 0, 12)
    ASSERT_NE(crate, nullptr);
    const engine::Vector3 start = crate->GetTransform().Position();
    TraceMessages();
    PlacePlayer({-20, 0, 9}, 0.0f);
    Walk(engine::EKey::W, 60);
    EXPECT_GT(crate->GetTransform().Position().z, start.z + 0.5f) << "shoved north";
    EXPECT_EQ(m_Log.Count("Hit "), 0u) << "a normal log holds no bumps";
    engine::Log::SetDebug(true);
    Walk(engine::EKey::W, 10);
    // Switched off at once, as the debug setting is static and would outlive the test.
    engine::Log::SetDebug(false);
    EXPECT_GT(m_Log.Count("Hit Crate"), 0u);
}

TEST_F(HidingTest, AHangingDummySwingsForTheFrameOfTheBumpAndRestsAsTheLevelSays) {
    StartRoom();
    auto* dummy = Named<HangingBody>("Dummy"); // at (-30, 2.9, 0)
    ASSERT_NE(dummy, nullptr);
    engine::Animator* animator = dummy->GetObject()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("state"), HangingBody::STATE_SWAYING);
    PlacePlayer({-30, 0, -3}, 0.0f);
    engine::Input::Instance().InjectKey(engine::EKey::W, true);
    // Looks after each frame, since the bump may be over by the end of a fixed walk. The key is
    // held by hand because Walk cannot stop on a condition.
    bool bumped = StepUntil([&] { return animator->CurrentStateName() == "Bump"; }, 120);
    engine::Input::Instance().InjectKey(engine::EKey::W, false);
    EXPECT_TRUE(bumped);
    // The animator still plays the bump state, yet the integer that asks for it is already back,
    // so one touch does not ask for the swing again.
    EXPECT_EQ(animator->GetInteger("state"), HangingBody::STATE_SWAYING) << "back to rest after the bump's frame";
    // Calls the method by its name through the registry and not directly; the animator's integer
    // is read a frame later.
    ASSERT_TRUE(engine::Registry::Invoke(*dummy, "Stop"));
    Step();
    EXPECT_EQ(animator->GetInteger("state"), HangingBody::STATE_STILL);
}

} // namespace
