// Security cameras in the real level: the head's sweep and its timing, the alarm on a player in view (once, at the
// spot, drawing the nearest guard there), no alarm on a hidden or ghost player until it shows itself in view, the
// console switching the cameras off for its duration, none watching at Practice, the pursuit music that the
// director's pursuit check starts and ends, at the player's music volume, and the shaft ambience while crouching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "ai/Fact.h"
#include "ai/FactsManager.h"
#include "ai/PursuitState.h"
#include "ai/SecurityCamera.h"
#include "audio/AudioManager.h"
#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/NavAreas.h"
#include "core/SceneUtils.h"
#include "core/UserSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "support/LevelFixture.h"
#include "support/TestHidingPlace.h"
#include "world/SecurityControlInteractiveObject.h"

namespace {

constexpr int FPS = 60;

// Counts the noises a camera makes.
struct NoiseCounter {
    const SecurityCamera* Camera = nullptr;
    int Count = 0;
    explicit NoiseCounter(const SecurityCamera* camera) : Camera(camera) {
        Messages::Subscribe(MessageID::Noise::Appeared, this, &NoiseCounter::OnNoise);
    }
    ~NoiseCounter() { Messages::Unsubscribe(MessageID::Noise::Appeared, this, &NoiseCounter::OnNoise); }
    void OnNoise(const MessageArg& sender, const MessageArg& /*payload*/) {
        if (sender.As<SecurityCamera>() == Camera) ++Count;
    }
};

class SecurityCamerasTest : public LevelTest {
protected:
    SecurityCamera* Camera(const std::string& name) const {
        std::vector<SecurityCamera*> cameras;
        m_Director->GetObject()->GetComponentsInChildren(cameras, true);
        for (SecurityCamera* camera : cameras) {
            if (camera->GetObject()->Name() == name) return camera;
        }
        return nullptr;
    }
    std::vector<SecurityCamera*> Cameras() const {
        std::vector<SecurityCamera*> cameras;
        m_Director->GetObject()->GetComponentsInChildren(cameras, true);
        return cameras;
    }
    bool IsShowingActive(SecurityCamera* camera) const {
        engine::SceneObject* on = camera->GetObject()->FindDescendant("LightOn");
        engine::SceneObject* off = camera->GetObject()->FindDescendant("LightOff");
        EXPECT_NE(on, nullptr);
        EXPECT_NE(off, nullptr);
        EXPECT_NE(on->ActiveSelf(), off->ActiveSelf());
        return on->ActiveSelf();
    }
    // The guard remembering the camera as a place to go to, or none.
    Enemy* GuardDrawnTo(const SecurityCamera* camera) const {
        for (Enemy* guard : m_Director->Enemies()) {
            for (const Fact* fact : guard->Facts()->Facts()) {
                if (fact->Type == EFactType::TargetObject && fact->TargetObject == camera) return guard;
            }
        }
        return nullptr;
    }
    void Wait(float seconds) { Step(int(seconds * FPS + 0.5f)); }

    // In the west half of the square, in view of the square's camera; out of it in the plaza.
    static inline const engine::Vector3 IN_SQUARE_VIEW{-8.0f, 0.0f, 12.0f}, IN_SQUARE_VIEW_2{-10.0f, 0.0f, 16.0f};
    static inline const engine::Vector3 PLAZA{6.0f, 0.0f, -36.0f};
    // In the casino's corner by the bar, out of every guard's sight at the start.
    static inline const engine::Vector3 IN_CASINO_VIEW{0.0f, 0.05f, 30.0f};
};

TEST_F(SecurityCamerasTest, TheHeadSweepsNinetyDegreesInAboutEightTenthsOfASecondThenHoldsUntilItsIntervalEnds) {
    StartLevel(EDifficulty::DEBUG, true);
    SecurityCamera* camera = Camera("CameraStore");
    ASSERT_NE(camera, nullptr);
    engine::Vector3 last = camera->HeadForward();
    auto moving = [&] {
        engine::Vector3 now = camera->HeadForward();
        bool turned = engine::Math::Angle(last, now) > 0.01f;
        last = now;
        return turned;
    };
    // Frames stepped while the head keeps turning (or keeps still), the frame that changes it included.
    auto framesWhile = [&](bool turning, int limit) {
        int frames = 0;
        do {
            Step();
            ++frames;
        } while (moving() == turning && frames < limit);
        return frames;
    };
    // To the start of a sweep, then the sweep and the hold after it, twice.
    framesWhile(true, 2 * FPS);
    framesWhile(false, 13 * FPS);
    const int sweep = framesWhile(true, 2 * FPS);
    const engine::Vector3 end = camera->HeadForward();
    const int hold = framesWhile(false, 13 * FPS);
    const int sweepBack = framesWhile(true, 2 * FPS);
    EXPECT_NEAR(sweep, 0.78f * FPS, 3.0f);
    EXPECT_NEAR(sweepBack, 0.78f * FPS, 3.0f);
    EXPECT_GE(sweep + hold, 7 * FPS - 2);
    EXPECT_LE(sweep + hold, 12 * FPS + 2);
    // Between the two ends, less the degree either end holds short of it.
    EXPECT_NEAR(engine::Math::Angle(SceneUtils::To2D(end), SceneUtils::To2D(camera->HeadForward())), 89.0f, 1.5f);
    EXPECT_NEAR(camera->HeadForward().y, end.y, 1e-3f) << "the sweep turns about the vertical";
}

TEST_F(SecurityCamerasTest, APlayerInViewRaisesOneAlarmAtItsSpotThatDrawsTheNearestGuardThere) {
    StartLevel();
    SecurityCamera* camera = Camera("CameraCasino");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->IsActive());
    EXPECT_TRUE(IsShowingActive(camera));
    NoiseCounter noises(camera);
    PutPlayerAt(IN_CASINO_VIEW, 90.0f);
    ASSERT_EQ(camera->Target(), m_Player);
    EXPECT_TRUE(camera->IsAlarm());
    EXPECT_TRUE(camera->GetObject()->GetComponent<engine::AudioSource>()->IsPlaying()) << "the alarm sounds";
    EXPECT_LT(engine::Math::Distance(camera->Position(), IN_CASINO_VIEW), 0.3f) << "the guards go where it was seen";
    EXPECT_EQ(noises.Count, 1);
    Enemy* guard = GuardDrawnTo(camera);
    ASSERT_NE(guard, nullptr) << "the nearest guard hears it in any case";

    // The head follows the player; staying in view raises no second alarm.
    Wait(1.5f);
    engine::Vector3 toPlayer =
        m_Player->Position() - camera->GetObject()->FindDescendant("Head")->GetTransform().Position();
    EXPECT_LT(engine::Math::Angle(camera->HeadForward(), toPlayer), 3.0f);
    EXPECT_EQ(noises.Count, 1);

    // The player slips away; the guard walks to the spot where the camera saw it.
    PutPlayerAt(PLAZA, 0.0f);
    EXPECT_EQ(camera->Target(), nullptr) << "out of view";
    EXPECT_TRUE(StepUntil([&] { return engine::Math::Distance(guard->Position(), IN_CASINO_VIEW) < 2.5f; }, 40 * FPS))
        << "the guard reaches the alarm's spot";

    // The alarm sound stops after its duration.
    EXPECT_TRUE(StepUntil([&] { return !camera->IsAlarm(); },
                          int(m_Director->GetGameSettings()->Security.AlarmDuration * FPS) + 2));
    EXPECT_FALSE(camera->GetObject()->GetComponent<engine::AudioSource>()->IsPlaying());
}

// A player the camera must not see, then the same player showing itself inside the view.
struct UnseenCase {
    const char* Name;
    bool Hidden;
    bool Ghost;
};

class UnseenPlayerTest : public SecurityCamerasTest, public ::testing::WithParamInterface<UnseenCase> {};

TEST_P(UnseenPlayerTest, NoAlarmUntilThePlayerShowsItselfInViewThenOneAtTheNewSpot) {
    const UnseenCase& c = GetParam();
    StartLevel(EDifficulty::DEBUG, true);
    SecurityCamera* camera = Camera("CameraSquare");
    ASSERT_NE(camera, nullptr);
    NoiseCounter noises(camera);
    TestHidingPlace* hiding = m_Player->GetObject()->GetScene()->CreateObject("Hide")->AddComponent<TestHidingPlace>();
    if (c.Hidden) hiding->Enter(m_Player);
    m_Player->SetIsGhostMode(c.Ghost);
    PutPlayerAt(IN_SQUARE_VIEW, 180.0f);
    PutPlayerAt(IN_SQUARE_VIEW_2, 180.0f);
    Wait(1.0f);
    EXPECT_EQ(noises.Count, 0);
    EXPECT_EQ(camera->Target(), nullptr);
    EXPECT_FALSE(camera->IsAlarm());

    if (c.Hidden) hiding->Exit();
    m_Player->SetIsGhostMode(false);
    ASSERT_TRUE(StepUntil([&] { return noises.Count == 1; }, 10));
    EXPECT_EQ(camera->Target(), m_Player);
    EXPECT_LT(engine::Math::Distance(camera->Position(), IN_SQUARE_VIEW_2), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(SecurityCameras, UnseenPlayerTest,
                         ::testing::Values(UnseenCase{"Hidden", true, false}, UnseenCase{"Ghost", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SecurityCamerasTest, TheConsoleSwitchesEveryCameraOffForItsDurationAndTheyWatchAgainAfter) {
    StartLevel(EDifficulty::DEBUG, true);
    SecurityCamera* camera = Camera("CameraSquare");
    ASSERT_NE(camera, nullptr);
    PutPlayerAt(IN_SQUARE_VIEW, 180.0f);
    ASSERT_TRUE(camera->IsAlarm());

    auto* console = m_Director->GetObject()->GetComponentInChildren<SecurityControlInteractiveObject>(true);
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->Interact(m_Player));
    for (SecurityCamera* c : Cameras()) {
        EXPECT_FALSE(c->IsActive()) << c->GetObject()->Name();
        EXPECT_FALSE(IsShowingActive(c)) << c->GetObject()->Name();
    }
    EXPECT_FALSE(camera->IsAlarm()) << "the alarm stops at once";
    EXPECT_FALSE(camera->GetObject()->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(camera->Target(), nullptr);

    NoiseCounter noises(camera);
    const float duration = m_Director->GetGameSettings()->Security.DeactivationDuration;
    PutPlayerAt(PLAZA, 0.0f);
    PutPlayerAt(IN_SQUARE_VIEW, 180.0f);
    Wait(duration - 1.0f);
    EXPECT_FALSE(camera->IsActive());
    EXPECT_EQ(noises.Count, 0) << "switched off, it sees nobody";
    ASSERT_TRUE(StepUntil([&] { return camera->IsActive(); }, 2 * FPS));
    EXPECT_TRUE(IsShowingActive(camera));
    // The player still standing there is seen on the next stay in view.
    EXPECT_TRUE(StepUntil([&] { return noises.Count == 1; }, 10));
}

TEST_F(SecurityCamerasTest, AtPracticeNoCameraWatchesNotEvenAfterTheConsolesSwitchOffEnds) {
    StartLevel(EDifficulty::Practice);
    SecurityCamera* camera = Camera("CameraSquare");
    ASSERT_NE(camera, nullptr);
    for (SecurityCamera* c : Cameras())
        EXPECT_FALSE(c->IsActive()) << c->GetObject()->Name();
    NoiseCounter noises(camera);
    m_Director->DisableSecurity();
    Wait(m_Director->GetGameSettings()->Security.DeactivationDuration + 1.0f);
    EXPECT_FALSE(camera->IsActive());
    PutPlayerAt(IN_SQUARE_VIEW, 180.0f);
    Wait(0.5f);
    EXPECT_EQ(noises.Count, 0);
}

TEST_F(SecurityCamerasTest, ACameraWithoutAViewVolumeSaysSoOnceAndStaysOff) {
    StartLevel(EDifficulty::DEBUG, true);
    engine::SceneObject* blind = m_Director->GetObject()->GetScene()->CreateObject("BlindCamera");
    auto* camera = blind->AddComponent<SecurityCamera>();
    engine::LogCapture log;
    camera->Initialize(m_Director);
    EXPECT_TRUE(camera->IsInitialized()) << "the level goes on";
    EXPECT_EQ(log.Count("has no view volume"), 1u);
    EXPECT_FALSE(camera->IsActive());
    camera->Deactivate(1.0f);
    Wait(2.0f);
    EXPECT_FALSE(camera->IsActive());
    camera->Deinitialize();
}

TEST_F(SecurityCamerasTest, TheDirectorsPursuitCheckStartsThePursuitMusicAndItsEndFadesBackToTheMusic) {
    StartLevel(EDifficulty::Normal);
    m_Director->SetMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(UserSettings::GetMusiVolume(), 0.7f) << "the options' volume is stored";
    AudioManager* audio = m_Director->GetAudioManager();
    ASSERT_NE(audio, nullptr);
    engine::AudioSource* music = audio->Music();
    engine::AudioSource* pursuit = audio->MusicPursuit();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(pursuit, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.7f);

    Enemy* guard = GuardOf("GuardFountain");
    ASSERT_NE(guard, nullptr);
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, guard->Position().z - 10.0f});
    ASSERT_TRUE(StepUntil([&] { return guard->IsPursuit(); }, FPS / 2));
    // Within one check of 0.25 s the intro plays, at the music volume, over the muted music.
    ASSERT_TRUE(StepUntil([&] { return pursuit->IsPlaying(); }, FPS / 4 + 2));
    const engine::AudioClip* intro = pursuit->Clip();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(pursuit->Loop());
    EXPECT_FLOAT_EQ(pursuit->Volume(), 0.7f);
    EXPECT_EQ(music->Volume(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return pursuit->Clip() != intro; }, int(intro->Length() / 2.0f * FPS) + 2));
    EXPECT_TRUE(pursuit->Loop());

    // The options' volume changes both music sources at once.
    m_Director->SetMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(pursuit->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    audio->MuteMusic(); // muted again, to see it come back after the chase

    // The player hides; the guard gives up, and within the next check of 3 s the pursuit music fades out.
    TestHidingPlace* hiding = m_Player->GetObject()->GetScene()->CreateObject("Hide")->AddComponent<TestHidingPlace>();
    hiding->GetTransform().SetPosition(m_Player->Position());
    hiding->Enter(m_Player);
    ASSERT_TRUE(StepUntil([&] { return !guard->IsPursuit(); }, 10 * FPS));
    ASSERT_TRUE(StepUntil([&] { return !audio->IsPursuit(); }, 3 * FPS + 2));
    EXPECT_TRUE(StepUntil([&] { return !pursuit->IsPlaying(); }, FPS + 2));
    EXPECT_TRUE(StepUntil([&] { return music->Volume() >= 0.4f; }, FPS + 2));
}

TEST_F(SecurityCamerasTest, CrouchingInTheDuctFadesTheShaftAmbienceInAndStandingUpFadesItOut) {
    StartLevel(EDifficulty::DEBUG, true);
    engine::AudioSource* shaft = m_Director->GetAudioManager()->BackgroundShaft();
    ASSERT_NE(shaft, nullptr);
    EXPECT_FALSE(shaft->IsPlaying());
    // The store's crawl duct makes the player crouch; out in the storeroom it stands up again.
    PutPlayerAt({-25.0f, 0.05f, -8.0f}, 90.0f);
    ASSERT_TRUE(m_Player->IsCrouching());
    EXPECT_TRUE(shaft->IsPlaying());
    Wait(1.1f);
    const float loud = shaft->Volume();
    EXPECT_GT(loud, 0.0f);
    PutPlayerAt({-29.0f, 0.05f, -11.0f}, 90.0f);
    ASSERT_FALSE(m_Player->IsCrouching());
    EXPECT_LT(shaft->Volume(), loud);
    EXPECT_TRUE(StepUntil([&] { return !shaft->IsPlaying(); }, FPS / 2 + 2));
}

} // namespace

TEST_F(SecurityCamerasTest, EachCamerasViewIsPaintedOnTheFloorAndTheWayRoundItKeepsThePlayerOutOfView) {
    StartLevel(EDifficulty::DEBUG, true);
    const int offPaint = engine::NavMesh::ALL_AREAS & ~(1 << NavAreas::Watched);
    ASSERT_EQ(Cameras().size(), 4u);
    for (SecurityCamera* camera : Cameras()) {
        const std::string name = camera->GetObject()->Name();
        engine::SceneObject* view = camera->GetObject()->FindDescendant("ViewVolume", true);
        ASSERT_NE(view, nullptr) << name;
        const engine::Vector3 centre = view->GetTransform().Position();
        const engine::Vector3 half = view->GetTransform().LocalScale() * 0.5f;
        const float floor = centre.y - half.y;
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition({centre.x, floor, centre.z}, hit, 1.0f, engine::NavMesh::ALL_AREAS))
            << name;
        EXPECT_EQ(hit.Mask, 1 << NavAreas::Watched) << name << ": the floor in view is the painted area";
        // The player's body, 0.35 m round its middle, stays out of the view along a way that keeps off the paint.
        auto inView = [&](const engine::Vector3& p) {
            return std::abs(p.x - centre.x) < half.x + 0.35f && std::abs(p.z - centre.z) < half.z + 0.35f;
        };
        // Across the view from side to side, where both sides are on the navmesh and reached from the player's start
        // without stepping on the paint.
        const engine::Vector3 start = m_Player->GetTransform().Position();
        auto reached = [&](const engine::Vector3& p, engine::NavMeshHit& on) {
            engine::NavMeshPath way;
            return engine::NavMesh::SamplePosition(p, on, 0.5f, engine::NavMesh::ALL_AREAS) &&
                   engine::NavMesh::CalculatePath(start, on.Position, offPaint, way) &&
                   way.Status() == engine::ENavMeshPathStatus::Complete;
        };
        int crossings = 0;
        for (int axis = 0; axis < 2; ++axis) {
            engine::Vector3 step =
                axis == 0 ? engine::Vector3(half.x + 1.5f, 0, 0) : engine::Vector3(0, 0, half.z + 1.5f);
            engine::NavMeshHit a, b;
            engine::Vector3 base(centre.x, floor, centre.z);
            if (!reached(base - step, a) || !reached(base + step, b)) continue;
            engine::NavMeshPath path;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(a.Position, b.Position, offPaint, path)) << name;
            ASSERT_EQ(path.Status(), engine::ENavMeshPathStatus::Complete) << name;
            auto corners = path.Corners();
            for (size_t i = 1; i < corners.size(); ++i) {
                for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
                    engine::Vector3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * t;
                    EXPECT_FALSE(inView(p)) << name << " at " << p.x << " " << p.z;
                }
            }
            ++crossings;
        }
        EXPECT_GT(crossings, 0) << name << ": the view has navmesh on two opposite sides";
    }
}
