// The guards' states in the real level on Normal: a guard that sees the player chases it at its run speed and
// catches it, the game halts for the busted sequence and a life goes; a guard that sees nobody walks its patrol
// route and rests at each stop; the machine's rules of choosing and leaving states hold.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ai/AIConfig.h"
#include "ai/AIStateMachine.h"
#include "ai/AlertState.h"
#include "ai/AttackState.h"
#include "ai/Blackboard.h"
#include "ai/CharmedState.h"
#include "ai/ComponentSensors.h"
#include "ai/ComponentSpeaker.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/IdleState.h"
#include "ai/PatrolState.h"
#include "ai/PursuitState.h"
#include "ai/SeekingState.h"
#include "ai/SensorEyes.h"
#include "ai/SensorWaypoints.h"
#include "ai/TargetsManager.h"
#include "ai/Waypoint.h"
#include "core/AgentSettings.h"
#include "core/EmoteSettings.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnPoint.h"
#include "gui/views/BustedView.h"
#include "player/AbilityObjectDecoy.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/Player.h"
#include "support/LevelFixture.h"
#include "support/TestHidingPlace.h"
#include "support/TestNoise.h"
#include "world/OpenableInteractiveObject.h"

namespace {

// Runs guards of the Normal level frame by frame and checks which AI state each one is in, how it
// moves and what the director makes of it. A test places the player, a noise, a decoy or a planted
// memory, steps the world until the state machine reaches the expected state, and then reads
// positions, speeds and the game's status. StartLevel has to come first in a test that uses
// m_Guard, which IsIn asks about. Waits are counted in frames as multiples of FPS, so 8 * FPS is
// 480 steps, or 8 s of game time. Two small AIState subclasses and one test without a level check
// single rules by direct calls.
constexpr int FPS = 60;

// Holds the one guard that most tests follow and the helpers that plant a memory in any guard. The
// level is started by each test and not in SetUp, because one test needs other arguments for the
// start.
class GuardStatesTest : public LevelTest {
protected:
    // Hides the base's StartLevel to fix the difficulty and to look up the guard. It returns void
    // because the ASSERT macros leave the function they stand in with a plain return.
    void StartLevel() {
        LevelTest::StartLevel(EDifficulty::Normal);
        m_Guard = GuardOf("GuardFountain");
        ASSERT_NE(m_Guard, nullptr);
        ASSERT_NE(m_Guard->StateMachine(), nullptr);
    }
    // In the store's hall north of the storeroom door, and in the storeroom behind it.
    static inline const engine::Vector3 STORE_HALL{-29.0f, 0.05f, 5.0f}, STOREROOM{-29.0f, 0.05f, -5.0f};
    // The guard stands in the hall and remembers losing the player in the storeroom.
    static void SendBehindTheStoreroomDoor(Enemy* guard) {
        // Warp moves the navigation agent and the next line moves the object, so both start from
        // the same place. The direction STOREROOM - STORE_HALL is (0, 0, -10), so the guard looks
        // straight south at the door.
        guard->NavAgent()->Warp(STORE_HALL);
        guard->GetTransform().SetPositionAndRotation(STORE_HALL, engine::Math::LookRotation(STOREROOM - STORE_HALL));
        LostThePlayerAt(guard, STOREROOM);
    }
    // The guard remembers losing the player there: it goes to look.
    static void LostThePlayerAt(Enemy* guard, const engine::Vector3& place) {
        // A TargetLost fact with a position is all it takes to send the guard off; no player has
        // to be there. The lifetime of 30 s outlasts the waits of the tests that plant it, the
        // longest being 20 s at the crowded door.
        Fact& lost = FactsManager::GetEmptyFact();
        lost.Type = EFactType::TargetLost;
        lost.Sender = guard;
        lost.Lifetime = 30.0f;
        lost.Position = place;
        guard->Facts()->AddFact(lost, false);
    }
    // The cast's pointer turns into the bool. With no current state the cast of a null pointer
    // gives null, so the answer is false; a class derived from T would count as T.
    template <class T> bool IsIn() const { return dynamic_cast<T*>(m_Guard->StateMachine()->CurrentState()); }

    // Null until this class's StartLevel has run. A test that calls LevelTest::StartLevel itself
    // has to take its guards from m_Guards.
    Enemy* m_Guard = nullptr;
};

// Follows one catch through sight, chase, catch, halt and respawn. Each stage starts from what the
// one before left behind, so the steps cannot be swapped. The lives are read before the chase
// because the loss is measured against that number.
TEST_F(GuardStatesTest, AGuardThatSeesThePlayerRunsAfterItCatchesItAndTheGameCountsTheCatch) {
    StartLevel();
    const int lives = m_Director->Lives();
    // The fountain guard looks down the main street; the player steps into it 10 m in front of the guard.
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, m_Guard->Position().z - 10.0f});
    // The guard has 30 frames to notice the player, so a slow reaction fails here and not in the
    // longer wait for the catch.
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    EXPECT_TRUE(m_Guard->IsPursuit());
    EXPECT_FLOAT_EQ(m_Guard->NavAgent()->Speed(), m_Guard->Settings()->RunSpeed);
    // The expected clips are reached through the config's AlertEmoteID, so the check still holds
    // when the level's guard is given another emote.
    const EmoteSettings* alert = SettingsManager::GetSettings<EmoteSettings>(m_Guard->GetAIConfig()->AlertEmoteID);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(m_Guard->StateMachine()->FindState<PursuitState>()->Speeches, alert->Sounds.Clips)
        << "the chase's voice lines are the alert's";
    EXPECT_TRUE(m_Guard->Speaker()->Audio()->IsPlaying()) << "the alert shout";

    // It follows the player that walks off sideways: the destination is renewed each frame.
    m_Player->GetTransform().SetPosition(m_Player->Position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    Step(2);
    // The player has just stepped 2 m aside, so a destination left over from before would be about
    // 2 m off and fail the limit of 0.5 m.
    EXPECT_LT(engine::Math::Distance(m_Guard->NavAgent()->Destination(), m_Player->Position()), 0.5f);

    const float catchRange = m_Guard->GetAIConfig()->CatchRange;
    // The catch is seen through the director: the game stops running when the busted sequence
    // begins.
    ASSERT_TRUE(StepUntil([this] { return !m_Director->IsGameRunning(); }, 8 * FPS)) << "caught within 8 s";
    EXPECT_TRUE(IsIn<AttackState>());
    // The distance is read after the halt and not at the moment the catch was decided, so 0.2 m is
    // allowed for movement in between.
    EXPECT_LE(engine::Math::Distance(m_Guard->Position(), m_Player->Position()), catchRange + 0.2f);
    EXPECT_TRUE(m_Guard->Audio()->IsPlaying()) << "the attack shout";
    if (BustedView* busted = Find<BustedView>()) {
        EXPECT_TRUE(busted->IsOpened());
    }

    // While the game is halted the guard stops (after braking) and its attack does not run out, though it lasts
    // 1.5 s.
    Step(FPS / 2);
    // Taken after the half second of braking. The 90 frames that follow bring the halt to 120
    // frames, or 2 s, which is longer than the attack's 1.5 s: an attack whose time ran on during
    // the halt would be over by the checks below.
    const engine::Vector3 standing = m_Guard->Position();
    Step(FPS + FPS / 2);
    EXPECT_FALSE(m_Director->IsGameRunning());
    EXPECT_TRUE(IsIn<AttackState>());
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), standing), 0.05f);
    EXPECT_TRUE(m_Guard->NavAgent()->IsStopped());

    // The busted sequence ends with a life less; the guard starts afresh at its post.
    ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 10 * FPS));
    EXPECT_EQ(m_Director->Lives(), lives - 1);
    // One frame of the running game passes first, so the guard is asked after its restart and not
    // in the frame in which the game resumes.
    Step();
    EXPECT_FALSE(IsIn<AttackState>());
    EXPECT_FALSE(m_Guard->IsPursuit());
}

// Asks the attack state, while it is not the current one, whether it would run: FindState gives
// the state object and IsValid its own answer. Then everything the guard knows is wiped, and the
// chase has to end in the very next frame.
TEST_F(GuardStatesTest, APlayerOutOfReachIsNotCaughtAndAGuardThatForgetsItStopsChasing) {
    StartLevel();
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, m_Guard->Position().z - 10.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    EXPECT_FALSE(m_Guard->StateMachine()->FindState<AttackState>()->IsValid()) << "10 m is out of reach";
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, -34.0f});
    // Moving the player away is not enough to end the chase, since a guard that remembers the
    // player goes to where it was last seen. Sensors, facts and targets are therefore all emptied
    // before the next step.
    m_Guard->Sensors()->Clean();
    m_Guard->Facts()->Clean();
    m_Guard->Targets()->Clean();
    Step();
    EXPECT_FALSE(IsIn<PursuitState>());
    EXPECT_FLOAT_EQ(m_Guard->NavAgent()->Speed(), m_Guard->Settings()->Speed) << "walking again";
    EXPECT_TRUE(m_Director->IsGameRunning());
}

// Goes through one leg of the round: walk, arrival, rest, departure for another stop. The order
// matters, as each wait begins in the state the last one ended in.
TEST_F(GuardStatesTest, AGuardThatSeesNobodyWalksItsRouteAndRestsAtEachStop) {
    StartLevel();
    AIConfig* config = m_Guard->GetAIConfig();
    // Both ends of the range are 8 s, which gives the idle period a known length. The 6 s step
    // below ends inside it, and the 3 s wait after that reaches past its end, as 6 + 3 = 9.
    config->IdleDuration = {8.0f, 8.0f};
    SensorWaypoints* route = m_Guard->Sensors()->WayPoints();
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, FPS));
    ASSERT_NE(route->CurrentWaypoint(), nullptr);
    // Copied while the guard is still on its way, because the sensor has no current waypoint once
    // the guard has arrived.
    const engine::Vector3 first = route->CurrentWaypoint()->Position();
    const engine::Vector3 from = m_Guard->Position();
    // The stop must be a real walk away, or the arrival below would prove nothing.
    EXPECT_GT(engine::Math::Distance(from, first), 3.0f);

    ASSERT_TRUE(StepUntil([this] { return !IsIn<PatrolState>(); }, 30 * FPS)) << "it arrives";
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), first), config->PursuitStopDistance + 0.1f);
    EXPECT_TRUE(IsIn<IdleState>());
    EXPECT_EQ(route->CurrentWaypoint(), nullptr) << "the stop is given back";

    // The rest after a stop is at most 5 s, yet the resting guard is not taken from its idle period.
    Step(6 * FPS);
    // IsValid says only that a state could run. The patrol is ready here and the idle state is
    // still the current one, so being ready is not enough to cut the idle period short.
    EXPECT_TRUE(m_Guard->StateMachine()->FindState<PatrolState>()->IsValid());
    EXPECT_TRUE(IsIn<IdleState>());
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, 3 * FPS));
    ASSERT_NE(route->CurrentWaypoint(), nullptr);
    EXPECT_NE(route->CurrentWaypoint()->Position(), first) << "on to the next stop";
    EXPECT_FALSE(m_Director->IsPursuit());
}

TEST_F(GuardStatesTest, APausedGameStandsTheGuardsStill) {
    StartLevel();
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, FPS));
    Step(FPS);
    m_Director->Pause(true);
    // One frame passes before the position is taken, so a last movement in the frame of the pause
    // does not count. After that the position has to stay exactly equal, without a tolerance.
    Step();
    const engine::Vector3 at = m_Guard->Position();
    Step(2 * FPS);
    EXPECT_EQ(m_Guard->Position(), at);
    EXPECT_TRUE(IsIn<PatrolState>());
    m_Director->Pause(false);
    Step(FPS);
    // More than half a metre within a second shows that the patrol really moves on after the
    // pause, and does not merely remain the current state.
    EXPECT_GT(engine::Math::Distance(m_Guard->Position(), at), 0.5f);
}

TEST_F(GuardStatesTest, WithNoStateWantingToRunTheGuardIdlesAnyway) {
    StartLevel();
    Step();
    // Charmed, with the charmed state spent: no state of the guard's wants to run.
    m_Guard->GetBlackboard()->CharmTime = 100.0f;
    m_Guard->StateMachine()->FindState<CharmedState>()->IsFinished = true;
    ASSERT_TRUE(StepUntil([this] { return IsIn<IdleState>(); }, 30 * FPS));
    Step(FPS);
    EXPECT_TRUE(IsIn<IdleState>());
    // The current state itself does not want to run. The machine has put the guard into idle as a
    // last resort, so a current state need not be a valid one.
    EXPECT_FALSE(m_Guard->StateMachine()->CurrentState()->IsValid());
}

// Uses one hiding place twice, 10 m and then 4 m from the guard. Both times the guard is already
// chasing when the player goes in, so the distance is what decides between losing the player and
// catching it.
TEST_F(GuardStatesTest, APlayerHidingOutOfReachOfTheGuardsEyesIsNotCaughtButOneHidingUnderThemIs) {
    StartLevel();
    TestHidingPlace* hiding = m_Player->GetObject()->GetScene()->CreateObject("Hide")->AddComponent<TestHidingPlace>();
    const engine::Vector3 post = m_Guard->Position();
    // Seen hiding 10 m away the player is lost: the chase ends and the guard never comes to catch it.
    m_Player->GetTransform().SetPosition({post.x, 0.0f, post.z - 10.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    // The hiding place is brought to the player and not the other way round, which keeps the
    // player at the distance under test.
    hiding->GetTransform().SetPosition(m_Player->Position());
    hiding->Enter(m_Player);
    ASSERT_TRUE(m_Player->IsHidden());
    ASSERT_TRUE(StepUntil([this] { return !IsIn<PursuitState>(); }, FPS / 2));
    // The first catch test gives a guard 8 s to run down a player from 10 m, so a guard that kept
    // after this one would have arrived by now.
    Step(8 * FPS);
    EXPECT_TRUE(m_Director->IsGameRunning()) << "not caught";
    EXPECT_FALSE(IsIn<AttackState>());
    hiding->Exit();

    // Seen hiding 4 m away the guard keeps after the player and catches it in its hiding place (in the street,
    // clear of the fountain).
    const engine::Vector3 street(0.0f, 0.0f, -8.0f);
    // What the guard remembers from the first half is dropped, so the chase awaited below can only
    // come from seeing the player anew.
    m_Guard->Sensors()->Clean();
    m_Guard->Facts()->Clean();
    m_Guard->Targets()->Clean();
    m_Guard->NavAgent()->Warp(street);
    // The guard faces -z, with the player 4 m straight ahead of it at z = -12.
    m_Guard->GetTransform().SetPositionAndRotation(street, engine::Math::LookRotation(engine::Vector3(0, 0, -1)));
    m_Player->GetTransform().SetPosition(street + engine::Vector3(0.0f, 0.0f, -4.0f));
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    hiding->GetTransform().SetPosition(m_Player->Position());
    hiding->Enter(m_Player);
    ASSERT_TRUE(StepUntil([this] { return !m_Director->IsGameRunning(); }, 4 * FPS)) << "caught in hiding";
    EXPECT_TRUE(IsIn<AttackState>());
}

// The chase here is after a remembered place and not after a player. The way to it leads through a
// closed door, so the guard has to stop, open the door, wait and cross before it can arrive.
TEST_F(GuardStatesTest, AGuardGoingWhereThePlayerWasLostOpensAClosedDoorOnItsWayAndGoesThrough) {
    StartLevel();
    Enemy* guard = GuardOf("GuardStore");
    ASSERT_NE(guard, nullptr);
    // Each step of the lookup passes a null on, so a missing door ends in the ASSERT below and not
    // in a crash.
    engine::SceneObject* objects = m_Director->GetObject()->FindDescendant("InteractiveObjects", true);
    engine::SceneObject* doorObject = objects ? objects->FindChild("StoreroomDoor") : nullptr;
    auto* door = doorObject ? doorObject->GetComponent<OpenableInteractiveObject>() : nullptr;
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->IsOpen());

    SendBehindTheStoreroomDoor(guard);
    const engine::Vector3 room = STOREROOM;
    // IsIn looks at m_Guard alone, so the store's guard needs a check of its own; this one
    // compares with the machine's own state object.
    auto pursuing = [guard] {
        return guard->StateMachine()->CurrentState() == guard->StateMachine()->FindState<PursuitState>();
    };
    ASSERT_TRUE(StepUntil(pursuing, FPS / 2));

    ASSERT_TRUE(StepUntil([door] { return door->IsOpen(); }, 5 * FPS)) << "the guard opens the door";
    // Taken in the first frame in which the door reports itself open, to show that the guard does
    // not walk on while the door is still swinging.
    const engine::Vector3 atDoor = guard->Position();
    Step(FPS / 2);
    EXPECT_LT(engine::Math::Distance(guard->Position(), atDoor), 0.1f) << "and waits for it to swing";
    ASSERT_TRUE(StepUntil([&] { return !pursuing(); }, 10 * FPS));
    // The guard comes from the larger z, so a place more than 1 m below the door's z is inside the
    // room and not just in the doorway.
    EXPECT_LT(guard->Position().z, door->Position().z - 1.0f) << "through the door, in the storeroom";
    EXPECT_LT(engine::Math::Distance(guard->Position(), room), guard->GetAIConfig()->PursuitStopDistance + 0.3f);
    EXPECT_FALSE(guard->NavAgent()->IsOnOffMeshLink());
    // The end of the chase and the choice of the next state may be a frame apart.
    Step();
    EXPECT_EQ(guard->StateMachine()->CurrentState(), guard->StateMachine()->FindState<AlertState>())
        << "it searches the storeroom";
}

// The test plays the decoy's part: it renews the charm before each step and later simply stops,
// which lets the charm run out by itself.
TEST_F(GuardStatesTest, ACharmedGuardWalksUpToTheDecoyWatchesItAndGoesBackToItsRoundsWhenTheCharmEnds) {
    StartLevel();
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, FPS));
    EffectManager* effects = m_Director->GetEffectManager();
    ASSERT_NE(effects, nullptr);
    ASSERT_FALSE(effects->Effects().empty());
    // The effect's template is borrowed from the first entry of the director's effects, so the
    // Used list of that same entry shows below whether the guard was given the effect.
    m_Guard->GetAIConfig()->CharmedEffect = effects->Effects().front().Template;

    // A decoy set down in the street 8 m in front of the guard; the decoy renews its charm while it lasts.
    engine::SceneObject* decoyObject = m_Player->GetObject()->GetScene()->CreateObject("Decoy");
    auto* decoy = decoyObject->AddComponent<AbilityObjectDecoy>();
    const engine::Vector3 post = m_Guard->Position();
    decoy->SetPosition({post.x, 0.0f, post.z - 8.0f});
    Blackboard* board = m_Guard->GetBlackboard();
    // Sets the time and the decoy together, as the guard needs both. With 2 s on the clock, the
    // charm is over within the 3 s that the test waits after the last call.
    auto charm = [board, decoy] {
        board->CharmTime = 2.0f;
        board->Decoy = decoy;
    };
    charm();
    Step();
    ASSERT_TRUE(IsIn<CharmedState>());
    CharmedState* charmed = m_Guard->StateMachine()->FindState<CharmedState>();
    const engine::Vector3 watch = charmed->WatchPoint();
    EXPECT_NEAR(watch.y, decoy->Position().y, 0.3f) << "on the decoy's floor";
    // Height is left out here because it has its own check above; the distance is measured on the
    // ground.
    const engine::Vector3 flat(watch.x - decoy->Position().x, 0.0f, watch.z - decoy->Position().z);
    EXPECT_LE(engine::Math::Distance(flat, engine::Vector3(0.0f)), CharmedState::WATCH_MAX_DISTANCE + 0.1f);
    const std::vector<GameplayEffect*>& used = effects->Effects().front().Used;
    ASSERT_EQ(used.size(), 1u) << "the charm shows on the guard";
    GameplayEffect* effect = used.front();
    EXPECT_EQ(effect->TemporaryParent(), m_Guard->GetObject());

    bool watching = false;
    // Runs for at most 1800 frames and ends at the first one in which the guard is near its watch
    // point, faces the decoy and stands still, all at once. Without the renewal in each pass the
    // charm would end during any walk longer than 2 s.
    for (int i = 0; i < 30 * FPS && !watching; ++i) {
        charm();
        Step();
        ASSERT_TRUE(IsIn<CharmedState>());
        const engine::Vector3 toDecoy = decoy->Position() - m_Guard->Position();
        const engine::Vector3 forward = m_Guard->Forward();
        // The dot product of two unit vectors is the cosine of the angle between them, so more
        // than 0.98 means that the guard faces the decoy to within about 11 degrees.
        const float facing = engine::Math::Dot(engine::Math::Normalize(engine::Vector3(toDecoy.x, 0, toDecoy.z)),
                                               engine::Math::Normalize(engine::Vector3(forward.x, 0, forward.z)));
        watching = engine::Math::Distance(m_Guard->Position(), watch) < 2.0f && facing > 0.98f &&
                   engine::Math::Magnitude(m_Guard->NavAgent()->Velocity()) < 0.05f;
    }
    EXPECT_TRUE(watching) << "it stands still at its watch point facing the decoy";
    const engine::Vector3 standing = m_Guard->Position();
    // Another charmed second tells a guard that has settled from one that only paused there.
    for (int i = 0; i < FPS; ++i) {
        charm();
        Step();
    }
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), standing), 0.3f) << "and holds the spot";
    EXPECT_FALSE(m_Guard->IsPursuit());

    // The decoy is gone: the charm runs out, the decoy is let go and the guard takes up its rounds.
    ASSERT_TRUE(StepUntil([this] { return !IsIn<CharmedState>(); }, 3 * FPS));
    // The test does not clear this pointer itself, so a null shows that the guard's side has let
    // the decoy go.
    EXPECT_EQ(board->Decoy, nullptr);
    EXPECT_FALSE(effect->GetObject()->ActiveSelf()) << "the charm's effect stops";
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, 30 * FPS));
}

TEST_F(GuardStatesTest, AGuardThatLosesThePlayerSearchesWhereItWasLastSeenAndThenGoesBackToItsRounds) {
    StartLevel();
    AIConfig* config = m_Guard->GetAIConfig();
    // A search of exactly 3 s makes the later check safe to time: 2 s after the search began the
    // guard must still be at it.
    config->AlertDuration = {3.0f, 3.0f};
    const engine::Vector3 post = m_Guard->Position();
    m_Player->GetTransform().SetPosition({post.x, 0.0f, post.z - 10.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    // The player slips behind the guard's back and runs off far out of sight.
    const engine::Vector3 lastSeen(post.x, 0.0f, post.z + 5.0f);
    // One frame here is enough to make this the remembered place. The player then jumps far away,
    // and the arrival check proves that the guard went to the last place it knew and not to where
    // the player really is.
    m_Player->GetTransform().SetPosition(lastSeen);
    Step();
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, -34.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<AlertState>(); }, 10 * FPS)) << "it goes where the player was";
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), lastSeen), config->PursuitStopDistance + 0.3f);
    EXPECT_FALSE(m_Guard->IsPursuit());
    Step(2 * FPS);
    EXPECT_TRUE(IsIn<AlertState>()) << "and searches around there";
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, 30 * FPS)) << "then walks its route again";
    EXPECT_TRUE(m_Director->IsGameRunning());
    // If the alert still wanted to run, the memory of the lost player could pull the guard off its
    // round again.
    EXPECT_FALSE(m_Guard->StateMachine()->FindState<AlertState>()->IsValid()) << "the place is not searched again";
}

TEST_F(GuardStatesTest, AGuardThatHearsANoiseGoesToLookAtItAndSearchesThere) {
    StartLevel();
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, FPS));
    // A noise in the street behind the guard's back, where it cannot see.
    TestNoise* noise = m_Player->GetObject()->GetScene()->CreateObject("Noise")->AddComponent<TestNoise>();
    const engine::Vector3 post = m_Guard->Position();
    // The noise is 6 m to the side and 8 m along -z, which makes 10 m from the guard, as 36 + 64 =
    // 100. That leaves room for both the turn and a measurable walk.
    noise->SetPosition({post.x + 6.0f, 0.0f, post.z - 8.0f});
    const float before = engine::Math::Distance(m_Guard->Position(), noise->Position());
    noise->MakeNoise();
    // The limit is three frames, not seconds: the noise has to break off the patrol almost at
    // once.
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, 3)) << "it leaves its round at once";
    EXPECT_LT(engine::Math::Distance(m_Guard->NavAgent()->Destination(), noise->Position()), 0.5f);
    // Compares directions on the ground only. A cosine above 0.9 means within about 26 degrees,
    // enough to call it turned without waiting for an exact heading.
    auto facingNoise = [this, noise] {
        const engine::Vector3 to = noise->Position() - m_Guard->Position();
        const engine::Vector3 forward = m_Guard->Forward();
        return engine::Math::Dot(engine::Math::Normalize(engine::Vector3(to.x, 0.0f, to.z)),
                                 engine::Math::Normalize(engine::Vector3(forward.x, 0.0f, forward.z))) > 0.9f;
    };
    ASSERT_TRUE(StepUntil(facingNoise, 3 * FPS)) << "it turns towards the noise";
    EXPECT_TRUE(IsIn<PursuitState>());
    Step(FPS);
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), noise->Position()), before - 1.0f) << "and walks to it";
    ASSERT_TRUE(StepUntil([this] { return !IsIn<PursuitState>(); }, 10 * FPS));
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), noise->Position()),
              m_Guard->GetAIConfig()->PursuitStopDistance + 0.3f);
    // Read on arrival and again after 2 s of searching, so a second look at the same noise would
    // show in the count.
    EXPECT_EQ(noise->Inspections, 1) << "it looks at the source once";
    Step();
    EXPECT_TRUE(IsIn<AlertState>()) << "and searches the spot";
    Step(2 * FPS);
    EXPECT_EQ(noise->Inspections, 1);
}

// Needs no level, since SuspicionCharge works from a distance, a frame time and a config alone.
// The time to full suspicion shrinks in proportion to the distance: at 10 m it is 3 * 10 / 20 =
// 1.5 s, at 2 m 0.3 s.
TEST(SeekingSuspicion, AMovingHiddenPlayerIsExposedSoonerTheNearerItIsAndAtOnceRightAtTheGuard) {
    AIConfig config;
    config.SightRange = 20.0f;
    config.SuspicionChargeTime = 3.0f;
    struct Case {
        float Distance;  // m
        float FullAfter; // s of movement to full suspicion
    };
    for (const Case& c : {Case{20.0f, 3.0f}, Case{10.0f, 1.5f}, Case{2.0f, 0.3f}}) {
        const float charge = SeekingState::SuspicionCharge(c.Distance, 1.0f / FPS, config);
        // The charge of one frame times the number of frames to full must come to 1. At 10 m, 1.5
        // s are 90 frames, so each frame has to add 1/90.
        EXPECT_NEAR(charge * c.FullAfter * FPS, 1.0f, 1e-3f) << c.Distance << " m";
    }
    // At distance zero the time to full suspicion is zero too, and a plain division by it would
    // give infinity. The charge has to stay finite and still fill up in a single frame.
    for (float distance : {0.0f, 1e-7f}) {
        const float charge = SeekingState::SuspicionCharge(distance, 1.0f / FPS, config);
        EXPECT_TRUE(std::isfinite(charge));
        EXPECT_GE(charge, 1.0f) << "exposed at once at " << distance << " m";
    }
}

// Turns the guard towards a given direction through the states' look-at service.
class LookingState : public AIState {
public:
    using AIState::AIState;
    // Only the name is supplied; the turning that the test looks at is done by AIState's own
    // Update.
    const char* Name() const override { return "looks"; }
};

TEST_F(GuardStatesTest, ALookWithNoHorizontalDirectionKeepsTheGuardsRotation) {
    StartLevel();
    Step();
    // The guard's own machine is switched off, or its current state could turn the guard as well
    // and spoil the comparison.
    m_Guard->StateMachine()->SetEnabled(false);
    LookingState state(m_Guard);
    const engine::Quaternion rotation = m_Guard->GetTransform().Rotation();
    // Straight above or below, or a target at the guard itself.
    for (const engine::Vector3& look :
         {engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f, -3.0f, 0.0f), engine::Vector3(1e-5f, 2.0f, 0.0f),
          engine::Math::Normalize(m_Guard->Position() - m_Guard->Position())}) {
        // None of these directions has a usable horizontal part: (1e-5, 2, 0) is all but vertical,
        // and the last one comes from normalising a zero vector.
        state.LookDirection = look;
        state.Update(1.0f / FPS);
        const engine::Quaternion now = m_Guard->GetTransform().Rotation();
        // Tested apart from the equality, because NaN is unequal to everything and the comparison
        // alone would not say what went wrong.
        EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.y) && std::isfinite(now.z) && std::isfinite(now.w));
        EXPECT_EQ(now, rotation) << look.x << " " << look.y << " " << look.z;
        EXPECT_EQ(state.LookDirection, engine::Vector3(0.0f)) << "nothing to turn to: the turn is done";
    }
    state.LookDirection = {1.0f, 0.0f, 0.0f};
    state.Update(1.0f / FPS);
    EXPECT_NE(m_Guard->GetTransform().Rotation(), rotation) << "a horizontal direction turns it";
}

TEST_F(GuardStatesTest, AGuardSwitchedOffOnADoorsLinkStandsStillAndCrossesAfreshWhenSwitchedOn) {
    StartLevel();
    Enemy* guard = GuardOf("GuardStore");
    ASSERT_NE(guard, nullptr);
    SendBehindTheStoreroomDoor(guard);
    const engine::Vector3 hall = STORE_HALL, room = STOREROOM;
    // Partway across the doorway's link, after the door has swung.
    ASSERT_TRUE(StepUntil([guard] { return guard->NavAgent()->IsOnOffMeshLink(); }, 5 * FPS));
    // The first wait only catches the guard stepping onto the link. This one wants it still on the
    // link with z below 5 - 3 = 2, so the switch-off falls in the middle of the crossing.
    ASSERT_TRUE(
        StepUntil([guard, hall] { return guard->NavAgent()->IsOnOffMeshLink() && guard->Position().z < hall.z - 3.0f; },
                  5 * FPS));
    guard->GetObject()->SetActive(false);
    const engine::Vector3 at = guard->Position();
    Step(FPS);
    EXPECT_EQ(guard->Position(), at) << "the crossing does not go on while the guard is off";
    guard->GetObject()->SetActive(true);
    ASSERT_TRUE(StepUntil([guard, room] { return engine::Math::Distance(guard->Position(), room) < 2.0f; }, 10 * FPS))
        << "switched on again, it crosses and reaches the storeroom";
    EXPECT_FALSE(guard->NavAgent()->IsOnOffMeshLink());

    // The crossing cut short by the switch-off counts as over: the guard crosses the link again on its way back.
    guard->Facts()->Clean();
    // The memories of the first trip are gone before the new one is planted, so the hall is the
    // only place left to go to.
    guard->Targets()->Clean();
    LostThePlayerAt(guard, hall);
    ASSERT_TRUE(StepUntil([guard, hall] { return engine::Math::Distance(guard->Position(), hall) < 2.0f; }, 10 * FPS))
        << "back in the hall";
}

TEST_F(GuardStatesTest, GuardsThatReachADoorTogetherAllGoThroughIt) {
    // Three guards crowding the factory's front door from the street, all after the same spot in the hall: the
    // ones held off the door's link by the others still cross once the way is free.
    StartLevel();
    // The three places are less than 0.75 m from one another, so the guards come to the link at
    // nearly the same time.
    const engine::Vector3 outside[] = {{15.4f, 0.0f, 9.1f}, {16.1f, 0.0f, 9.3f}, {15.9f, 0.0f, 8.6f}};
    const engine::Vector3 hall{28.0f, 0.05f, 13.0f};
    // Takes the first three guards whatever their names, so the level must have at least three.
    std::vector<Enemy*> guards(m_Guards.begin(), m_Guards.begin() + 3);
    for (size_t i = 0; i < guards.size(); ++i) {
        // Forgetting comes before the new memory is planted, as that memory is what sends the
        // guard through the door.
        Forget(guards[i]);
        PlaceGuard(guards[i], outside[i], 90.0f);
        LostThePlayerAt(guards[i], hall);
    }
    auto inside = [&guards] {
        // The guards start between x = 15.4 and 16.1 and head for x = 28, so x above 18.5 lies
        // beyond the door. All three must be there in the same frame.
        return std::all_of(guards.begin(), guards.end(), [](Enemy* g) { return g->Position().x > 18.5f; });
    };
    EXPECT_TRUE(StepUntil(inside, 20 * FPS))
        << guards[0]->Position().x << " " << guards[1]->Position().x << " " << guards[2]->Position().x;
}

TEST_F(GuardStatesTest, TwoGuardsMeetingInTheNarrowWayByTheArcadeGetPastEachOther) {
    // Head-on in the gap between the street's arcade and the shop wall, each on its round.
    LevelTest::StartLevel(EDifficulty::Normal, true);
    // The base's start was used here, which leaves m_Guard unset, so both guards come from the
    // level's list.
    Enemy* north = m_Guards[0];
    Enemy* south = m_Guards[1];
    // The two stand 2.1 m apart on the same x and face each other, one towards -z and one towards
    // +z, so neither can go on without giving way.
    PlaceGuard(north, {-3.1f, 0.0f, -7.9f}, 180.0f);
    PlaceGuard(south, {-3.1f, 0.0f, -10.0f}, 0.0f);
    const engine::Vector3 northGoal{-6.0f, 0.0f, -32.0f}, southGoal{-3.0f, 0.0f, -2.0f};
    north->NavAgent()->SetSpeed(1.5f);
    south->NavAgent()->SetSpeed(1.5f);
    ASSERT_TRUE(north->NavAgent()->SetDestination(northGoal));
    ASSERT_TRUE(south->NavAgent()->SetDestination(southGoal));
    // Each limit lies beyond the other guard's start, at -10 and -7.9, so both conditions together
    // mean that they have passed. Each needs about 4 m for it, while 15 s at 1.5 m/s would allow
    // 22.5 m.
    auto past = [&] { return north->Position().z < -12.0f && south->Position().z > -6.0f; };
    EXPECT_TRUE(StepUntil(past, 15 * FPS)) << north->Position().z << " " << south->Position().z;
}

// Counts the reads of its reactivation time.
class CountingState : public AIState {
public:
    using AIState::AIState;
    const char* Name() const override { return "counts"; }
    // The method is const, so the counter it raises has to be mutable. The fixed rest of 0.5 s
    // makes the end of the rest predictable.
    float ReactivationDuration() const override {
        ++Reads;
        return 0.5f;
    }
    mutable int Reads = 0;
};

TEST_F(GuardStatesTest, LeavingAStateReadsItsRestOnceAndThePatrolDrawsANewRestEachTime) {
    StartLevel();
    CountingState state(m_Guard);
    // The fields are changed by hand so that ExitState has something to reset.
    state.IsFinished = true;
    state.TargePosition = {1.0f, 0.0f, 1.0f};
    state.ExitState();
    // One read matters because the patrol draws a new value at each call: a second read could give
    // another length than the first.
    EXPECT_EQ(state.Reads, 1);
    EXPECT_FALSE(state.IsFinished);
    EXPECT_EQ(state.TargePosition, engine::Vector3(0.0f));
    EXPECT_FALSE(state.IsValid()) << "resting";
    // The rest of 0.5 s is 30 frames, and two more leave room for rounding in the summed frame
    // times.
    Step(FPS / 2 + 2);
    EXPECT_TRUE(state.IsValid());

    PatrolState* patrol = m_Guard->StateMachine()->FindState<PatrolState>();
    // A set keeps equal values once, so a rest drawn only the first time would leave one entry
    // after 20 calls; more than 10 shows that new ones are drawn.
    std::set<float> rests;
    for (int i = 0; i < 20; ++i) {
        float rest = patrol->ReactivationDuration();
        EXPECT_TRUE(patrol->ReactivationDelay.IsInRange(rest));
        rests.insert(rest);
    }
    EXPECT_GT(rests.size(), 10u);
}

} // namespace
