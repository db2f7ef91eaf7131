// The guards' senses in a small room with real colliders and a real navmesh: what the eyes see, what the ears
// hear, how sightings are shared, and the target each guard picks from its memory.
#include <gtest/gtest.h>

#include <vector>

#include "ai/AIConfig.h"
#include "ai/AIStateMachine.h"
#include "ai/ComponentSensors.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/SensorEars.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/BaseBehaviour.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/assets/Assets.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnManager.h"
#include "player/IHidingPlace.h"
#include "player/Player.h"
#include "support/LevelFixture.h"
#include "support/TestHidingPlace.h"
#include "support/TestNoise.h"
#include "world/IAttractiveObject.h"

namespace {

// The tests read the guards straight from m_Guards and move time on with Step, so what a guard has
// sensed depends on how many steps ran since it was last placed or made to forget.
class SensorsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        AddAssetsFrom(MERROWBY_FIXTURES_DIR);
    }

    // The room with its three sentries spawned, running.
    void StartRoom() {
        StartScene("SensorRoom", EDifficulty::DEBUG, false);
        // The tests index guards 0 to 2 without checking, so the room must give exactly three.
        ASSERT_EQ(m_Guards.size(), 3u);
        // The guards stay where the tests put them: their states are switched off.
        for (Enemy* guard : m_Guards) {
            // Checked once here because the helpers and tests follow these pointers without
            // testing them for null.
            ASSERT_TRUE(guard->Sensors() && guard->Sensors()->Eyes() && guard->Facts() && guard->Targets());
            ASSERT_NE(guard->StateMachine(), nullptr);
            guard->StateMachine()->SetEnabled(false);
        }
        Step(5);
    }
    void PlacePlayer(engine::Vector3 feet) { m_Player->GetTransform().SetPosition(feet); }
    // The eye point moves with the guard, so read it again after placing the guard.
    static engine::Vector3 Eye(Enemy* guard) { return guard->Sensors()->EyesPosition()->GetTransform().Position(); }
    // Counts the facts of one type by looking at the type alone, so a fact that is still held but
    // no longer valid is counted too.
    static int CountFacts(Enemy* guard, EFactType type) {
        int n = 0;
        for (const Fact* f : guard->Facts()->Facts())
            n += f->Type == type ? 1 : 0;
        return n;
    }
    // The other two guards stand far off, looking at the south wall.
    void MoveOthersAway(Enemy* kept) {
        // The first guard moved goes to x = -30 and the second to x = 30, so the two do not stand
        // in one spot. Both are also made to forget what they sensed before the move.
        float x = -30.0f;
        for (Enemy* guard : m_Guards) {
            if (guard == kept) continue;
            PlaceGuard(guard, {x, 0.0f, -38.0f}, 180.0f);
            Forget(guard);
            x += 60.0f;
        }
    }
};

// One guard and one player go through a table of placements. The range and cone rows are derived
// from the guard's own config, half a metre and one degree either side of the limit, so retuning
// the config does not break them. The rows given in metres rely on the room's layout.
TEST_F(SensorsTest, EyesSeeThePlayerOnlyInRangeInViewInTheClearAndNotHidingStill) {
    StartRoom();
    Enemy* guard = m_Guards[0];
    MoveOthersAway(guard);
    const AIConfig* config = guard->GetAIConfig();
    const float range = config->SightRange;
    const float half = config->SightAngle * 0.5f;
    TestHidingPlace* hiding = m_Player->GetObject()->GetScene()->CreateObject("Hide")->AddComponent<TestHidingPlace>();

    struct Case {
        const char* name;
        engine::Vector3 guardAt; // the guard faces north (+z)
        float degrees;           // the player's heading off the guard's, seen from the eye point
        float distance;          // m from the eye point to the player's aim point, horizontally
        bool crouched, hidden, seen;
    } cases[] = {
        {"in front", {20, 0, -10}, 0.0f, 8.0f, false, false, true},
        {"behind", {20, 0, -10}, 180.0f, 8.0f, false, false, false},
        {"just inside the range", {20, 0, -10}, 0.0f, range - 0.5f, false, false, true},
        {"beyond the range", {20, 0, -10}, 0.0f, range + 0.5f, false, false, false},
        {"inside the cone's edge", {20, 0, -10}, half - 1.0f, 8.0f, false, false, true},
        {"outside the cone's edge", {20, 0, -10}, half + 1.0f, 8.0f, false, false, false},
        {"behind the wall", {-10, 0, 0}, 0.0f, 12.0f, false, false, false},
        {"crouched in the open", {20, 0, -10}, 0.0f, 8.0f, true, false, true},
        {"standing behind the low crate", {10, 0, -2}, 0.0f, 8.5f, false, false, true},
        {"crouched behind the low crate", {10, 0, -2}, 0.0f, 8.5f, true, false, false},
        {"hidden and still", {20, 0, -10}, 0.0f, 8.0f, false, true, false},
    };
    // The order inside the loop matters: place the guard, step, measure from its eyes, place and
    // pose the player, step, forget, then step again. Whatever the guard noticed while things were
    // being moved is thus gone before the checks.
    for (const Case& c : cases) {
        PlaceGuard(guard, c.guardAt, 0.0f);
        Step();
        engine::Vector3 eye = Eye(guard);
        // Heading 0 gives sin 0 and cos 1, which is due north along +z, and 180 gives -z, behind
        // the guard. For the first row the player's feet land 8 m north of the eye point, on the
        // floor.
        float rad = c.degrees * float(M_PI) / 180.0f;
        engine::Vector3 feet(eye.x + std::sin(rad) * c.distance, 0.0f, eye.z + std::cos(rad) * c.distance);
        PlacePlayer(feet);
        m_Player->SetIsInCrouchingZone(c.crouched);
        // The player is already hidden when the guard's memory is wiped, so this row asks whether
        // a hidden player is discovered. A guard that watches the player go in is a different
        // case, tested further down.
        if (c.hidden) hiding->Enter(m_Player);
        Step(3);
        // Without this check a crouching row could pass or fail with a standing player and say
        // nothing about crouching.
        ASSERT_EQ(m_Player->IsCrouching(), c.crouched) << c.name;
        Forget(guard);
        Step(2);
        EXPECT_EQ(Sees(guard), c.seen) << c.name;
        // The eyes and the memory must agree: a sighting held over the two steps leaves one fact,
        // not one per step, and no sighting leaves none.
        EXPECT_EQ(CountFacts(guard, EFactType::TargetVisual), c.seen ? 1 : 0) << c.name;
        // The pose is undone before the next row, which would otherwise start with a hidden or
        // crouching player.
        if (c.hidden) hiding->Exit();
        m_Player->SetIsInCrouchingZone(false);
        Step(3);
    }
}

TEST_F(SensorsTest, ASightingAlertsTheGuardAndIsSharedWithGuardsInReportDistanceAndALossLeavesThePlace) {
    StartRoom();
    Enemy* seer = m_Guards[0];
    Enemy* near = m_Guards[1];
    Enemy* far = m_Guards[2];
    const float report = seer->GetAIConfig()->ReportTargetDistance;
    // The seer stands at the origin, the near guard 2 m inside the report distance and the far one
    // 2 m outside it on the other side. With a report distance of 20, that is x = 18 and x = -22.
    // Both look south while the player is to the north, so only the seer can see.
    PlaceGuard(seer, {0, 0, 0}, 0.0f);
    PlaceGuard(near, {report - 2.0f, 0, 0}, 180.0f);
    PlaceGuard(far, {-report - 2.0f, 0, 0}, 180.0f);
    PlacePlayer({0, 0, 8});
    Step(3);
    for (Enemy* guard : m_Guards)
        Forget(guard);
    // Memory and alert are reset after the placing steps, so the alert checked below can only come
    // from the sighting in the next two steps.
    seer->SetAlert(0.0f);
    Step(2);

    ASSERT_TRUE(Sees(seer));
    EXPECT_TRUE(seer->IsAlerted());
    EXPECT_FALSE(Sees(near)) << "the near guard looks away";
    Fact* told = near->Facts()->GetFact(EFactType::TargetVisual);
    ASSERT_NE(told, nullptr) << "the sighting reached the guard within the report distance";
    // The sender stays the guard that made the sighting, which is how a fact that was told differs
    // from one the holder sensed itself.
    EXPECT_EQ(told->Sender, static_cast<IAIEntity*>(seer));
    // Being told is enough to take the player as a target, although this guard's own eyes have
    // nothing in view.
    EXPECT_EQ(near->Targets()->GetTarget().Type, ETargetType::Agent);
    EXPECT_EQ(near->Targets()->GetTarget().TargetAgent, m_Player);
    EXPECT_FALSE(near->IsAlerted()) << "only seeing alerts";
    EXPECT_TRUE(far->Facts()->Facts().empty()) << "the far guard heard of nothing";
    Step(30);
    EXPECT_EQ(CountFacts(seer, EFactType::TargetVisual), 1) << "one sighting while the player stays in view";

    // The player slips behind the guard: a loss at the player's place, passed on.
    PlacePlayer({0, 0, -8});
    Step(2);
    EXPECT_FALSE(Sees(seer));
    // The loss has to replace the sighting in both memories, and the target then falls back from
    // the player to the place where it was lost.
    for (Enemy* guard : {seer, near}) {
        Fact* lost = guard->Facts()->GetFact(EFactType::TargetLost);
        ASSERT_NE(lost, nullptr);
        EXPECT_NEAR(lost->Position.z, -8.0f, 0.3f) << "where the player was when the guard lost it";
        EXPECT_EQ(guard->Facts()->GetFact(EFactType::TargetVisual), nullptr) << "the sighting is over";
        EXPECT_EQ(guard->Targets()->GetTarget().Type, ETargetType::Position);
        EXPECT_TRUE(guard->Targets()->HasValidTarget()) << "the place is on the floor";
    }
    EXPECT_TRUE(far->Facts()->Facts().empty());

    // A respawn forgets it all but keeps the alert.
    seer->Respawn(seer->GetSpawnPoint());
    EXPECT_TRUE(seer->Facts()->Facts().empty());
    EXPECT_FALSE(seer->Targets()->HasTarget());
    EXPECT_EQ(seer->Sensors()->Eyes()->Target(), nullptr);
    EXPECT_TRUE(seer->IsAlerted());
}

// The guard looks south with the player behind it, so the only fact it works from is the one put
// in by hand. A place half a metre above the floor still counts, while 5 m up or past the floor's
// edge does not.
TEST_F(SensorsTest, APlaceOffTheNavmeshIsNoValidTarget) {
    StartRoom();
    Enemy* guard = m_Guards[0];
    MoveOthersAway(guard);
    PlaceGuard(guard, {0, 0, 0}, 180.0f);
    PlacePlayer({0, 0, 10});
    Step(2);
    struct Case {
        engine::Vector3 place;
        bool valid;
    } cases[] = {{{5, 0, 5}, true}, {{5, 0.5f, 5}, true}, {{5, 5, 5}, false}, {{0, 0, 60}, false}};
    for (const Case& c : cases) {
        Forget(guard);
        // A loss is written directly into the memory, which allows places where no player could
        // have stood. The step after it lets the guard pick its target from the fact.
        Fact& fact = FactsManager::GetEmptyFact();
        fact.Type = EFactType::TargetLost;
        fact.Sender = guard;
        fact.Position = c.place;
        fact.Lifetime = 30.0f;
        guard->Facts()->AddFact(fact, false);
        Step();
        // An unreachable place is still chosen as the target and only fails the validity check, so
        // callers have to ask for both.
        EXPECT_EQ(guard->Targets()->GetTarget().Type, ETargetType::Position);
        EXPECT_EQ(guard->Targets()->HasValidTarget(), c.valid) << c.place.x << " " << c.place.y << " " << c.place.z;
    }
}

TEST_F(SensorsTest, AGuardThatSeesThePlayerHideCloseByKeepsSeeingItAndOneFartherLosesItWithoutALoss) {
    StartRoom();
    Enemy* guard = m_Guards[0];
    MoveOthersAway(guard);
    TestHidingPlace* hiding = m_Player->GetObject()->GetScene()->CreateObject("Hide")->AddComponent<TestHidingPlace>();
    // The two distances sit just either side of SEE_HIDING_DISTANCE, and the expected result is
    // worked out from that constant. If it were raised to 7, both passes would count as close and
    // the losing case would go untested, so move these distances along with it.
    for (float distance : {5.9f, 6.1f}) {
        PlaceGuard(guard, {0, 0, 0}, 0.0f);
        PlacePlayer({0, 0, distance});
        Step(3);
        Forget(guard);
        Step(2);
        // The guard must have the player in view before it hides, or the checks below would
        // describe a guard that saw nothing.
        ASSERT_TRUE(Sees(guard));
        hiding->Enter(m_Player);
        Step(5);
        bool close = distance < SensorEyes::SEE_HIDING_DISTANCE;
        EXPECT_EQ(guard->Sensors()->Eyes()->CanSeeHiddenTarget(), close) << distance;
        EXPECT_EQ(Sees(guard), close) << distance;
        EXPECT_EQ(guard->Targets()->HasValidTarget(), close) << distance;
        EXPECT_EQ(CountFacts(guard, EFactType::TargetLost), 0) << "hiding leaves no loss";

        // Coming out ends the sighting; the eyes take the player afresh.
        hiding->Exit();
        // Asked before any step runs, so leaving the hiding place must itself clear this flag
        // rather than wait for the next look.
        EXPECT_FALSE(guard->Sensors()->Eyes()->CanSeeHiddenTarget());
        Step(2);
        EXPECT_TRUE(Sees(guard));
        ASSERT_NE(guard->Facts()->GetFact(EFactType::TargetVisual), nullptr);
    }
}

// A noise reaches the guards within hearing range. When nobody is in range, the nearest spawned
// guard hears it anyway, so a noise is not lost altogether.
TEST_F(SensorsTest, NoiseIsHeardInRangeAndByTheNearestGuardOtherwiseAndIsNotPassedOn) {
    StartRoom();
    Enemy* a = m_Guards[0];
    Enemy* b = m_Guards[1];
    Enemy* c = m_Guards[2];
    const float hearing = a->GetAIConfig()->HearingRange;
    // The limit keeps the layout on the floor, which reaches 40 m from the centre: at a range of
    // 50 the outer guards would stand at x = 37.5 and -37.5.
    ASSERT_LT(hearing, 50.0f) << "the cases below are laid out in hearing ranges on the 80 m floor";
    ASSERT_GT(hearing, 8.0f);
    // Along the south edge: two guards to the west, one to the east, spread in hearing ranges.
    PlaceGuard(a, {-0.75f * hearing, 0, -38}, 180.0f);
    PlaceGuard(b, {-0.5f * hearing, 0, -38}, 180.0f);
    PlaceGuard(c, {0.75f * hearing, 0, -38}, 180.0f);
    // The player stands behind all three guards, who face south, so no sighting adds to the facts
    // counted below.
    PlacePlayer({0, 0, 30});
    Step(2);
    TestNoise* noise = m_Player->GetObject()->GetScene()->CreateObject("Noise")->AddComponent<TestNoise>();

    struct Case {
        const char* name;
        engine::Vector3 at;
        bool heardA, heardB, heardC;
    } cases[] = {
        {"near all three", {0, 0, -36}, true, true, true},
        {"in range of the west guards only", {-0.6f * hearing, 0, -38 + 0.6f * hearing}, true, true, false},
        {"out of everyone's range", {-0.55f * hearing, 0, -38 + hearing + 10.0f}, false, true, false},
    };
    for (const Case& k : cases) {
        for (Enemy* guard : m_Guards)
            Forget(guard);
        noise->SetPosition(k.at);
        noise->MakeNoise();
        const bool heard[] = {k.heardA, k.heardB, k.heardC};
        for (int i = 0; i < 3; ++i) {
            Enemy* guard = m_Guards[size_t(i)];
            // Counted right after the noise with no step between, so hearing happens inside
            // MakeNoise. In the last row the lone listener also shows that a noise is not shared
            // as a sighting is.
            ASSERT_EQ(guard->Facts()->Facts().size(), heard[i] ? 1u : 0u) << k.name << ", guard " << i;
            if (!heard[i]) continue;
            const Fact* fact = guard->Facts()->Facts().front();
            EXPECT_EQ(fact->Type, EFactType::TargetObject);
            EXPECT_EQ(fact->Sender, static_cast<IAIEntity*>(guard)) << "heard itself, not told";
            EXPECT_EQ(fact->TargetObject, static_cast<IAttractiveObject*>(noise));
        }
        Step();
        // Guard b hears the noise in all the rows, so its target can be checked without a
        // condition. The step before this lets it choose.
        EXPECT_EQ(b->Targets()->GetTarget().Type, ETargetType::Object) << k.name;
        EXPECT_EQ(b->Targets()->GetTarget().Position(), k.at) << "the target is where the noise is";
    }

    // A sighting makes the remembered noise old news.
    PlaceGuard(b, {0, 0, 20}, 0.0f);
    Step(2);
    ASSERT_TRUE(Sees(b));
    // The noise fact is still in the memory after the sighting but marked as no longer valid, so
    // the guard goes for the player instead.
    EXPECT_FALSE(b->Facts()->Facts().front()->IsValid);
    EXPECT_EQ(b->Targets()->GetTarget().Type, ETargetType::Agent);
}

TEST_F(SensorsTest, GuardsWaitingUnspawnedHearNoisesInTheirRangeAndKeepThemWhenSpawned) {
    StartRoom();
    const float hearing = m_Guards[0]->GetAIConfig()->HearingRange;
    // The noise is 8 m off on both axes from one waiting guard, about 11.3 m away, and about 68.5
    // m from the other. The two limits on the hearing range keep the first in earshot and the
    // second out of it.
    ASSERT_LT(hearing, 68.0f) << "the places below are laid out for a hearing range under 68 m";
    ASSERT_GT(hearing, 11.5f);
    SpawnManager* spawns = m_Director->GetSpawnManager();
    std::vector<EnemySpawnPoint*> points;
    // The director's list also holds spawn points of other kinds, and the cast keeps the enemies'
    // alone.
    for (SpawnPoint* point : m_Director->SpawnPoints()) {
        if (auto* enemy = dynamic_cast<EnemySpawnPoint*>(point)) points.push_back(enemy);
    }
    ASSERT_EQ(points.size(), 3u);
    spawns->DespawnEnemies();
    spawns->SpawnEnemy(points[0]);
    ASSERT_EQ(m_Director->Enemies().size(), 1u);
    Enemy* spawned = m_Director->Enemies()[0];
    std::vector<Enemy*> waiting;
    for (Enemy* guard : m_Guards) {
        Forget(guard);
        // After the despawn only one guard is back in play, and the other two are still objects
        // that can be placed and questioned.
        if (guard != spawned) waiting.push_back(guard);
    }
    ASSERT_EQ(waiting.size(), 2u);
    waiting[0]->SetPosition({30, 0, 30});
    waiting[1]->SetPosition({-30, 0, 30});
    TestNoise* noise = m_Player->GetObject()->GetScene()->CreateObject("Noise")->AddComponent<TestNoise>();
    noise->SetPosition({38, 0, 38});
    noise->MakeNoise();
    EXPECT_EQ(waiting[0]->Facts()->Facts().size(), 1u) << "a waiting guard hears within its range";
    EXPECT_TRUE(waiting[1]->Facts()->Facts().empty()) << "out of range, and never the nearest while waiting";
    EXPECT_EQ(spawned->Facts()->Facts().size(), 1u) << "the nearest spawned guard hears it from afar";

    // Bringing the waiting guards in must not wipe what they heard beforehand.
    spawns->SpawnEnemy(points[1]);
    spawns->SpawnEnemy(points[2]);
    ASSERT_EQ(m_Director->Enemies().size(), 3u);
    ASSERT_EQ(waiting[0]->Facts()->Facts().size(), 1u) << "spawning does not clear the memory";
    EXPECT_EQ(waiting[0]->Facts()->Facts().front()->TargetObject, static_cast<IAttractiveObject*>(noise));
}

TEST_F(SensorsTest, NoFactOutlivesTheLevel) {
    StartRoom();
    PlaceGuard(m_Guards[0], {0, 0, 0}, 0.0f);
    PlacePlayer({0, 0, 8});
    Step(3);
    ASSERT_TRUE(Sees(m_Guards[0]));
    // The count is shared by the whole program. It has to be above zero here, or the zero expected
    // at the end would prove nothing.
    ASSERT_GT(FactsManager::UsedFactCount(), 0u);
    // The facts in use must add up to exactly those the guards hold; one more would mean a fact
    // was taken and not given back.
    EXPECT_EQ(FactsManager::UsedFactCount(), m_Guards[0]->Facts()->Facts().size() +
                                                 m_Guards[1]->Facts()->Facts().size() +
                                                 m_Guards[2]->Facts()->Facts().size())
        << "scratch facts went back after use";
    // The guards belong to the level being left, so nothing after this line touches them.
    engine::SceneManager::LoadScene("StartScene");
    Step(3);
    EXPECT_EQ(FactsManager::UsedFactCount(), 0u);
}

} // namespace
