// The player and the agents in the real level: walking, looking, crouching, the camera, footsteps, the agents'
// life cycle and the catch, with real physics and navigation, stepped frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "core/AgentSettings.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/PlayerSpawnPoint.h"
#include "player/ComponentFootSteps.h"
#include "player/ComponentPlayerController.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "player/TouchJoystick.h"
#include "player/TouchPad.h"
#include "support/LevelFixture.h"
#include "support/TestTemp.h"

namespace {

// Puts the player or a guard in a known spot of the running level, feeds in keys, touches or mouse
// moves frame by frame, and compares positions, angles and states before and after. Each test
// calls StartLevel itself, because the touch test has to force touch controls before the level
// starts. Tests that turn on a place use fixed coordinates of the real level, such as the crawl
// duct or the store's south wall, so moving that geometry means changing them too.
class PlayerTest : public LevelTest {
protected:
    // The forced touch setting is static and would outlive the test. Resetting it here covers
    // tests that end early on a failed assertion as well.
    void TearDown() override {
        LevelTest::TearDown();
        engine::Device::SetTouchControlsForced(false);
    }

    // The development start: the level at its own difficulty (Normal, with guards), running and settled.
    void StartLevel() {
        LevelTest::StartLevel();
        Step(5);
    }
    // Height is left out, so a small drop to the ground or a raised spawn point does not count as
    // distance.
    float FlatDistance(engine::Vector3 a, engine::Vector3 b) const {
        return engine::Math::Distance(engine::Vector3(a.x, 0, a.z), engine::Vector3(b.x, 0, b.z));
    }
};

TEST_F(PlayerTest, KeysWalkThePlayerAtItsSpeedAndCrouchedAtItsCrouchSpeed) {
    StartLevel();
    const AgentSettings* record = m_Player->Settings();
    ASSERT_NE(record, nullptr);
    engine::Vector3 start = m_Player->Position();
    // Sixty frames make one second, so the distance covered can be compared directly with the
    // speed. The 15 % margin leaves room for the key's axis to ease in: a speed of 4 would accept
    // 3.4 to 4.6.
    Hold(engine::EKey::W, 60);
    float walked = FlatDistance(start, m_Player->Position());
    EXPECT_NEAR(walked, record->Speed, record->Speed * 0.15f) << "a second of W walks at the record's speed";
    EXPECT_GT(m_Player->Position().z, start.z) << "W walks forward";
    EXPECT_NEAR(m_Player->Position().y, start.y, 0.05f) << "the player stays on the ground";

    // In the store's crawl duct the player crouches and sneaks at the crouching speed.
    PutPlayerAt({-26.8f, 0.05f, -8.0f}, 90.0f);
    ASSERT_TRUE(m_Player->IsCrouching());
    start = m_Player->Position();
    Hold(engine::EKey::W, 60);
    // Read straight after the keys are released, while the axis still has some of its value. The
    // 30 frames further down let it reach zero, and only then does the movement type return to
    // None.
    EXPECT_EQ(m_Player->PlayerController()->MovementType(), EMovementType::Stealth);
    float sneaked = FlatDistance(start, m_Player->Position());
    EXPECT_NEAR(sneaked, record->CrouchSpeed, record->CrouchSpeed * 0.2f);
    Step(30); // the keys' axis eases back to rest
    EXPECT_EQ(m_Player->PlayerController()->MovementType(), EMovementType::None) << "standing still again";
}

TEST_F(PlayerTest, TheTouchJoystickWalksAndTheLookPadTurns) {
    // Has to come before StartLevel, so that the game comes up with touch as its control type.
    engine::Device::SetTouchControlsForced(true);
    StartLevel();
    ASSERT_EQ(InputController::ControlType(), EControlType::Touch);
    auto* input = engine::World::Instance().FindComponent<InputController>(true);
    ASSERT_TRUE(input && input->Joystick());
    TouchJoystick* joystick = input->Joystick();
    ASSERT_GT(joystick->MaxDistance(), 0.0f);
    EXPECT_TRUE(joystick->GetObject()->ActiveInHierarchy()) << "the joystick is drawn on a touch screen";

    engine::Input& in = engine::Input::Instance();
    // A fifth of the way across the screen lies in the left half, which belongs to the joystick.
    // The look pad is tested with a finger at four fifths.
    engine::Vector2 down(float(engine::Screen::Width()) * 0.2f, float(engine::Screen::Height()) * 0.3f);
    engine::Vector3 start = m_Player->Position();
    in.InjectTouchDown(0, down);
    Step();
    in.InjectTouchMove(0, down + engine::Vector2(0.0f, joystick->MaxDistance() * 0.5f));
    Step();
    EXPECT_EQ(joystick->Move(), engine::Vector2(0.0f)) << "the first move only tells where the finger is";
    // The finger is now at least 2.5 times the maximum distance from either earlier position, so
    // the deflection must be clamped to 1.
    in.InjectTouchMove(0, down + engine::Vector2(0.0f, joystick->MaxDistance() * 3.0f));
    Step();
    EXPECT_NEAR(joystick->Move().y, 1.0f, 1e-4f) << "full deflection past half the joystick's height";
    // No further moves are injected: a finger that rests in place must keep the player walking.
    Step(60);
    EXPECT_GT(m_Player->Position().z - start.z, 1.0f) << "pushing the joystick up walks forward";
    in.InjectTouchUp(0);
    Step(2);
    EXPECT_EQ(joystick->Move(), engine::Vector2(0.0f));

    // A finger on the right half turns the player.
    float yaw = engine::Math::EulerAngles(m_Player->GetTransform().Rotation()).y;
    engine::Vector2 right(float(engine::Screen::Width()) * 0.8f, float(engine::Screen::Height()) * 0.5f);
    // A second finger id keeps this touch apart from the joystick's finger 0.
    in.InjectTouchDown(1, right);
    Step();
    for (int i = 1; i <= 10; ++i) {
        // Positions are absolute, so the finger advances 20 pixels a frame and ends 200 pixels to
        // the right.
        in.InjectTouchMove(1, right + engine::Vector2(20.0f * float(i), 0.0f));
        Step();
    }
    in.InjectTouchUp(1);
    Step();
    // DeltaAngle takes the short way round: from 350 to 10 degrees is +20, where plain subtraction
    // would give -340.
    float turned = engine::Math::DeltaAngle(yaw, engine::Math::EulerAngles(m_Player->GetTransform().Rotation()).y);
    EXPECT_GT(turned, 5.0f) << "sliding right turns right";
}

TEST_F(PlayerTest, LookingUpAndDownStopsAtTheRigsLimits) {
    StartLevel();
    ASSERT_TRUE(engine::Input::Instance().IsCursorLocked()) << "the game holds the desktop pointer while it runs";
    engine::Input& in = engine::Input::Instance();
    ComponentPlayerController* controller = m_Player->PlayerController();
    // Ten moves of 4000 go far beyond either limit, so the look must stop exactly there. The
    // second direction starts from the first limit and so crosses the whole range.
    for (float dy : {4000.0f, -4000.0f}) {
        for (int i = 0; i < 10; ++i) {
            in.InjectMouseMove(engine::Vector2(640, 360), engine::Vector2(0.0f, dy));
            Step();
        }
        float limit = dy > 0 ? -80.0f : 80.0f;
        EXPECT_FLOAT_EQ(controller->VerticalLook(), limit);
        // Euler angles may come back as 280 instead of -80. DeltaAngle from zero maps both to -80.
        EXPECT_NEAR(engine::Math::DeltaAngle(0.0f, m_Player->CameraHolder()->LocalEulerAngles().x), limit, 0.01f);
    }
    Hold(engine::EKey::Escape, 1);
    EXPECT_FALSE(in.IsCursorLocked()) << "Escape gives the pointer back";
}

TEST_F(PlayerTest, UnderALowCeilingThePlayerStaysCrouchedUntilThereIsHeadroom) {
    StartLevel();
    engine::CharacterController* capsule = m_Player->CharacterCapsule();
    // Standing height and eye level are read before any crouch, since they are the reference for
    // both the halved values and the later return to full size.
    const float standing = capsule->Height();
    const float eyes = m_Player->CameraHolder()->LocalPosition().y;
    PutPlayerAt({-25.0f, 0.05f, -8.0f}, 90.0f); // under the duct's ceiling
    ASSERT_TRUE(m_Player->IsCrouching());
    EXPECT_FLOAT_EQ(capsule->Height(), standing * 0.5f);
    EXPECT_FLOAT_EQ(m_Player->CameraHolder()->LocalPosition().y, eyes * 0.5f);
    EXPECT_FALSE(m_Player->CanStand());

    // Out of the zone but still under the ceiling: no standing up into it.
    m_Player->SetIsInCrouchingZone(false);
    // With the zone flag cleared, only the lack of headroom can keep the player down, so these
    // frames test the ceiling check by itself.
    Step(5);
    EXPECT_TRUE(m_Player->IsCrouching());
    EXPECT_FALSE(m_Player->CanStand());

    // Out in the open, with headroom, the player stands again.
    PutPlayerAt({-20.0f, 0.05f, -14.0f}, 0.0f);
    EXPECT_FALSE(m_Player->IsCrouching());
    EXPECT_FLOAT_EQ(capsule->Height(), standing);
    EXPECT_FLOAT_EQ(m_Player->CameraHolder()->LocalPosition().y, eyes);

    // A crouch made in the open is undone at once.
    m_Player->Crouch();
    // Neither a zone nor a ceiling holds the player down here, so two frames are enough for the
    // crouch to be undone.
    Step(2);
    EXPECT_FALSE(m_Player->IsCrouching());
}

TEST_F(PlayerTest, TheCameraPullsInAgainstAWallAndReturnsInTheOpen) {
    StartLevel();
    engine::SceneObject* mount = m_Player->GetObject()->FindDescendant("CameraMount");
    ASSERT_NE(mount, nullptr);
    const float rest = mount->GetTransform().LocalPosition().z;
    // The check below needs the camera to move in by more than 0.04, which would mean little if
    // the mount had hardly any distance to give up.
    ASSERT_GT(rest, 0.1f);
    // Facing the store's south wall (z = -24) from just outside it.
    PutPlayerAt({-28.0f, 0.05f, -25.0f}, 0.0f);
    // A second and a half of walking presses the player against the wall and leaves the camera
    // time to pull in.
    Hold(engine::EKey::W, 90);
    EXPECT_LT(mount->GetTransform().LocalPosition().z, rest - 0.04f) << "pulled in toward the body";
    engine::Vector3 eye = m_Player->GetCamera()->GetObject()->GetTransform().Position();
    // The player comes from lower z, so a larger z is deeper into the wall at -24. The eye has to
    // stay at least 0.15 short of it.
    EXPECT_LT(eye.z, -24.15f) << "the camera stays out of the wall";
    PutPlayerAt({-28.0f, 0.05f, -30.0f}, 180.0f);
    Step(60);
    EXPECT_NEAR(mount->GetTransform().LocalPosition().z, rest, 0.11f) << "back at rest in the open";
}

TEST_F(PlayerTest, FootstepsFollowTheSurfaceUnderfoot) {
    StartLevel();
    auto* steps = m_Player->GetObject()->GetComponent<ComponentFootSteps>();
    ASSERT_NE(steps, nullptr);
    struct Place {
        engine::Vector3 at;
        const char* surface;
    };
    for (const Place& place : {Place{{0.0f, 0.05f, -30.0f}, "Concrete"}, Place{{-25.0f, 0.1f, 8.0f}, "Carpet"},
                               Place{{-29.0f, 0.1f, -11.0f}, "Wood"}, Place{{25.0f, 0.1f, 12.0f}, "Metal"}}) {
        PutPlayerAt(place.at, 0.0f);
        // The surface is only checked at intervals. The division drops any part of a frame, and
        // the two extra frames make up for it, so a check falls after the player was moved.
        Step(int(ComponentFootSteps::SURFACE_CHECK_INTERVAL / DT) + 2);
        ASSERT_NE(steps->CurrentSurface(), nullptr) << place.surface;
        EXPECT_EQ(steps->CurrentSurface()->SurfaceID, place.surface);
    }
}

TEST_F(PlayerTest, GuardsSpawnRespawnAndDespawnAndAnimatorValuesHoldOneFrame) {
    StartLevel();
    ASSERT_FALSE(m_Director->Enemies().empty()) << "the level's own difficulty places guards";
    // The guards stand where they are put: their states are switched off.
    for (Enemy* enemy : m_Director->Enemies())
        enemy->StateMachine()->SetEnabled(false);
    Enemy* guard = m_Director->Enemies().front();
    // Kept now because Despawn clears the guard's spawn point, and the guard is sent back to this
    // one afterwards.
    auto* home = dynamic_cast<EnemySpawnPoint*>(guard->GetSpawnPoint());
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(guard->GetObject()->ActiveInHierarchy());
    EXPECT_LT(FlatDistance(guard->Position(), home->Position()), 0.3f);
    EXPECT_TRUE(guard->IsInitialized());
    EXPECT_FLOAT_EQ(guard->Health(), guard->MaxHealth());
    EXPECT_NE(guard->Speaker(), nullptr);
    EXPECT_NE(guard->AudioEmotes(), nullptr);

    // Respawned at another point (where no guard stands in the way), then back home.
    SpawnPoint* other = m_Player->GetSpawnPoint();
    guard->Respawn(other);
    Step();
    EXPECT_LT(FlatDistance(guard->Position(), other->Position()), 0.3f);
    guard->Despawn();
    EXPECT_FALSE(guard->GetObject()->ActiveSelf());
    EXPECT_EQ(guard->GetSpawnPoint(), nullptr);
    guard->Spawn(home);
    Step();
    EXPECT_TRUE(guard->GetObject()->ActiveInHierarchy());
    EXPECT_LT(FlatDistance(guard->Position(), home->Position()), 0.3f);

    // A speed set by the AI lasts the frame it was set in; a trigger waits for the animator.
    engine::Animator* animator = guard->GetAnimator();
    ASSERT_NE(animator, nullptr);
    const int speed = engine::Animator::StringToHash("Speed");
    guard->Anim().SetFloat(speed, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 1.0f);
    Step();
    // The value was written through Anim() and falls back to zero after one frame, so a speed has
    // to be set again in every frame it should last.
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 0.0f);
    const int attack = engine::Animator::StringToHash("Attack");
    animator->SetTrigger(attack);
    // Runs the same per-frame update by hand. It must clear values such as Speed but leave a
    // pending trigger alone, or the attack would be lost before the animator used it.
    guard->Anim().Update();
    EXPECT_TRUE(animator->IsTriggerSet(attack));
}

TEST_F(PlayerTest, ACatchParalysesTurnsThePlayerToTheGuardAndTheRespawnFreesIt) {
    StartLevel();
    ASSERT_FALSE(m_Director->Enemies().empty());
    Enemy* guard = m_Director->Enemies().front();
    // The guard stands to the player's right.
    PutPlayerAt(guard->Position() + engine::Vector3(-3.0f, 0.0f, 0.0f), 0.0f);
    engine::Vector3 caught = m_Player->Position();
    m_Player->Catch(guard);
    EXPECT_TRUE(m_Player->IsParalyzed());
    EXPECT_FALSE(m_Director->IsGameRunning());
    // These frames serve two checks: the held key must not move the player, and the turn toward
    // the guard gets time to finish.
    Hold(engine::EKey::W, 40);
    EXPECT_LT(FlatDistance(caught, m_Player->Position()), 0.01f) << "a caught player cannot walk";
    // Worked out after the frames have run, because the guard's AI is still on in this test and it
    // may have moved.
    engine::Vector3 toGuard = guard->Position() - m_Player->Position();
    EXPECT_LT(engine::Math::Angle(engine::Vector3(m_Player->Forward().x, 0, m_Player->Forward().z),
                                  engine::Vector3(toGuard.x, 0, toGuard.z)),
              10.5f)
        << "turned toward the guard";

    // Allows up to 20 seconds of game time for the catch to play out, and ends as soon as the
    // director reports the game running.
    ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 1200)) << "the game goes on after the catch";
    EXPECT_FALSE(m_Player->IsParalyzed());
    engine::SceneObject* retry = m_Director->GetObject()->FindDescendant("PlayerRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_LT(FlatDistance(m_Player->Position(), retry->GetTransform().Position()), 0.3f)
        << "back at the spawn point of the second attempt";
    engine::Vector3 start = m_Player->Position();
    Hold(engine::EKey::W, 30);
    EXPECT_GT(FlatDistance(start, m_Player->Position()), 0.5f) << "free to walk again";
}

} // namespace
