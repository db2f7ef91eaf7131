// A walk east across the plaza of the real level, holding forward only: the bystanders come out, the sleigh platform
// carries the player, the scare by the park goes off, the booth teleports the player into the workshop, the crawl
// duct makes the player crouch, and the storeroom's alarm sends a guard to it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "ai/NPC.h"
#include "ai/PursuitState.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/SpawnManager.h"
#include "support/LevelFixture.h"
#include "world/AttractiveZone.h"

namespace {

// Drives the player through the loaded level frame by frame and checks what the zones below the
// director's object do to the player, the bystanders and the guards. One test makes a single
// continuous walk and notes passing states in flags, because a ride or a scare may be over when
// the walk ends. The other keeps the player still on the platform and compares the two positions
// after each step. StartLevel has to come before Zone, which searches under m_Director.
class LevelZonesTest : public LevelTest {
protected:
    // The path is relative to "Zones/". Callers dereference the result at once, so it must name an
    // existing object.
    engine::SceneObject* Zone(const char* path) const {
        return m_Director->GetObject()->FindChild(std::string("Zones/") + path);
    }
};

TEST_F(LevelZonesTest, AWalkAcrossThePlazaMeetsEveryZoneOnTheWayToTheStoreroomAlarm) {
    StartLevel();
    PutPlayerAt({0.0f, 0.05f, -34.0f}, 90.0f);
    engine::Transform* platform = &Zone("SleighPlatform")->GetTransform();
    engine::Animator* jack = Zone("Scare/SnowmanJack")->GetComponent<engine::Animator>();
    auto* alarm = Zone("Alarm/StoreroomAlarm")->GetComponent<AttractiveZone>();
    ASSERT_TRUE(platform && jack && alarm);

    bool rode = false, scared = false, crouched = false;
    size_t bystanders = 0;
    auto walk = [&](auto done, int frames) {
        return WalkUntil(
            [&] {
                // The flags latch and bystanders keeps its peak, all before done() is asked, so
                // the frame that ends the walk is counted too.
                rode = rode || m_Player->GetTransform().Parent() == platform;
                scared = scared || jack->GetBool("activate");
                crouched = crouched || (m_Player->IsInCrouchingZone() && m_Player->IsCrouching());
                bystanders = std::max(bystanders, m_Director->GetSpawnManager()->SpawnedNPCs().size());
                return done();
            },
            frames);
    };
    ASSERT_TRUE(walk([&] { return m_Player->Position().x < -18.0f; }, 1200)) << "the booth puts the player inside";
    EXPECT_EQ(bystanders, 2u) << "the shopkeeper and the passer-by came out";
    EXPECT_TRUE(rode) << "the platform carried the player";
    EXPECT_TRUE(scared) << "the snowman sprang up";
    // Leaving the platform must also undo the parenting, or its motion would go on moving the
    // player.
    EXPECT_EQ(m_Player->GetTransform().Parent(), nullptr);

    ASSERT_TRUE(walk([&] { return alarm->IsAlarm(); }, 600)) << "through the duct into the alarm";
    EXPECT_TRUE(crouched);
    EXPECT_LT(m_Player->Position().x, -26.0f);
    auto drawn = [&] {
        return std::any_of(m_Director->Enemies().begin(), m_Director->Enemies().end(), [&](Enemy* guard) {
            // The guard's destination is compared, not its position, so it need not have arrived.
            // Height is dropped, leaving 1.5 as a purely horizontal limit.
            engine::Vector3 to = guard->NavAgent()->Destination() - alarm->Position();
            to.y = 0.0f;
            return dynamic_cast<PursuitState*>(guard->StateMachine()->CurrentState()) &&
                   engine::Math::Magnitude(to) < 1.5f;
        });
    };
    EXPECT_TRUE(StepUntil(drawn, 10)) << "a guard is on its way to the alarm";
}

TEST_F(LevelZonesTest, ThePlatformCarriesAPlayerStandingOnIt) {
    StartLevel();
    engine::Transform& platform = Zone("SleighPlatform")->GetTransform();
    PutPlayerAt(platform.Position() + engine::Vector3(0.0f, 0.3f, 0.0f), 0.0f);
    ASSERT_EQ(m_Player->GetTransform().Parent(), &platform);
    const engine::Vector3 start = platform.Position();
    float travelled = 0.0f;
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        // Keeps the farthest distance from the start, not the path length, so a platform that has
        // come back by the last frame still counts.
        travelled = std::max(travelled, engine::Math::Distance(platform.Position(), start));
        engine::Vector3 off = m_Player->Position() - platform.Position();
        off.y = 0.0f;
        ASSERT_LT(engine::Math::Magnitude(off), 0.3f) << "frame " << i;
    }
    // Without this, a platform that never moved would pass the drift check above.
    EXPECT_GT(travelled, 2.0f);
}

} // namespace
