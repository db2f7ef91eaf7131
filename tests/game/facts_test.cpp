// A guard's memory: facts merge, go stale, expire and return to the shared pool; the target follows the newest
// fact to inspect and never takes a recycled fact for the one it was made from; the charm of a decoy runs out.
#include <gtest/gtest.h>

#include "ai/AIConfig.h"
#include "ai/Blackboard.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/TargetsManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"
#include "world/IAttractiveObject.h"

namespace {

// Puts facts into a guard's memory by hand and updates the memory, the targets and the blackboard
// directly with chosen time steps, so no frame loop blurs the times. AddFact stores a copy taken
// from a pool that all guards share, and the target manager then picks what to inspect from the
// stored facts. Several tests compare addresses or pool counts, because a forgotten fact is used
// again for the next one. This source of noise stands where the test puts it and ignores being
// inspected.
struct Source : IAttractiveObject {
    engine::Vector3 At{0.0f};
    engine::Vector3 Position() const override { return At; }
    void Inspect(Agent* /*agent*/) override {}
};

class FactsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Scene = engine::World::Instance().AddScene(engine::World::Instance().NewScene("Facts"));
        m_Scene->GoLive();
        m_Guard = MakeGuard("Guard");
    }
    // The pool is static and outlives the test. It is reset after the world is gone, so facts held
    // by this test's guards do not count in the next one.
    void TearDown() override {
        WorldTest::TearDown();
        FactsManager::ResetPool();
    }

    Enemy* MakeGuard(const char* name) {
        engine::SceneObject* object = m_Scene->CreateObject(name);
        object->AddComponent<AIConfig>();
        auto* guard = object->AddComponent<Enemy>();
        guard->Initialize(nullptr, nullptr);
        return guard;
    }
    // A fact of this guard's, filled as the senses fill theirs and added without sharing.
    void Add(EFactType type, float lifetime, IAttractiveObject* source = nullptr, engine::Vector3 at = {}) {
        // A scratch fact from the shared pool. IsValid and IsInspected are left as the pool gives
        // them.
        Fact& fact = FactsManager::GetEmptyFact();
        fact.Type = type;
        fact.Sender = m_Guard;
        fact.TargetObject = source;
        fact.Position = at;
        fact.Lifetime = lifetime;
        // The scratch fact goes back to the pool during this call, so it must not be touched
        // afterwards.
        m_Guard->Facts()->AddFact(fact, false);
    }
    // The stored facts in the order they were first added. Adding and updating change the list, so
    // an index holds only until the next such call.
    const std::vector<Fact*>& Memory() const { return m_Guard->Facts()->Facts(); }

    engine::Scene* m_Scene = nullptr;
    Enemy* m_Guard = nullptr;
};

TEST_F(FactsTest, TheSameFactIsRefreshedInPlaceAndASightingOrLossMakesTheRestInvalid) {
    Source bell, radio;
    Add(EFactType::TargetObject, 10.0f, &bell);
    Add(EFactType::TargetObject, 10.0f, &radio);
    // A noise is matched by its source: this refreshes the bell's fact from 10 s to 25 s instead
    // of adding a third.
    Add(EFactType::TargetObject, 25.0f, &bell);
    ASSERT_EQ(Memory().size(), 2u) << "one fact per noise source";
    EXPECT_EQ(Memory()[0]->TargetObject, &bell) << "the refreshed fact keeps its place";
    EXPECT_FLOAT_EQ(Memory()[0]->Lifetime, 25.0f);
    EXPECT_TRUE(Memory()[0]->IsValid && Memory()[1]->IsValid) << "a noise makes nothing invalid";
    // Newest goes by place in the list, so the radio at index 1 wins although the bell was
    // refreshed after it.
    EXPECT_EQ(m_Guard->Facts()->GetFact(EFactType::TargetObject)->TargetObject, &radio) << "the newest of the type";

    Add(EFactType::TargetLost, 30.0f, nullptr, {1, 0, 2});
    // A loss is matched by its sender, whatever the position, so the second one overwrites the
    // first.
    Add(EFactType::TargetLost, 30.0f, nullptr, {4, 0, 5});
    ASSERT_EQ(Memory().size(), 3u) << "one loss per sender";
    EXPECT_EQ(Memory()[2]->Position, engine::Vector3(4, 0, 5));
    // Both noises are still stored, but being invalid they are passed over by the search.
    EXPECT_EQ(m_Guard->Facts()->GetFact(EFactType::TargetObject), nullptr) << "the noises are old news";
    EXPECT_EQ(m_Guard->Facts()->GetLastFactToInspect(), Memory()[2]);

    // With the one valid fact inspected, what remains uninspected is the two invalid noises.
    Memory()[2]->IsInspected = true;
    EXPECT_EQ(m_Guard->Facts()->GetLastFactToInspect(), nullptr) << "invalid facts are never to inspect";
}

TEST_F(FactsTest, AFactExpiresInTheUpdateWhereItsLifetimeIsUsedUpValidOrNot) {
    Source bell;
    Add(EFactType::TargetObject, 30.0f, &bell);
    Add(EFactType::TargetLost, 30.0f);
    // The loss has made the noise invalid, yet its time must go on running.
    ASSERT_FALSE(Memory()[0]->IsValid);
    // 59 updates of 0.5 s make 29.5 s, and the next one makes 30. A half is exact in binary, so no
    // rounding decides which update is the last.
    for (int i = 1; i < 60; ++i)
        m_Guard->Facts()->Update(0.5f);
    EXPECT_EQ(Memory().size(), 2u) << "29.5 s: still remembered";
    m_Guard->Facts()->Update(0.5f);
    EXPECT_TRUE(Memory().empty()) << "30 s: both gone";
}

TEST_F(FactsTest, ThePoolStaysTheSameSizeOverTenThousandSightingsAndLosses) {
    Source bell;
    auto cycle = [&] {
        Add(EFactType::TargetObject, 5.0f, &bell);
        Add(EFactType::TargetVisual, 30.0f);
        Add(EFactType::TargetLost, 30.0f);
        // Longer than the longest lifetime of 30 s, so one update forgets all that the cycle
        // added.
        m_Guard->Facts()->Update(31.0f);
    };
    // The first cycle lets the pool grow to what a cycle needs. The counts are taken after it, and
    // any fact lost per cycle would then show up as growth ten thousand times over.
    cycle();
    const size_t total = FactsManager::FreeFactCount() + FactsManager::UsedFactCount();
    const size_t used = FactsManager::UsedFactCount();
    for (int i = 0; i < 10000; ++i)
        cycle();
    EXPECT_EQ(FactsManager::FreeFactCount() + FactsManager::UsedFactCount(), total);
    EXPECT_EQ(FactsManager::UsedFactCount(), used);
    EXPECT_TRUE(Memory().empty());
}

TEST_F(FactsTest, AScratchFactGoesBackToThePoolOnceCopied) {
    const size_t used = FactsManager::UsedFactCount();
    Add(EFactType::TargetLost, 30.0f);
    EXPECT_EQ(FactsManager::UsedFactCount(), used + 1) << "only the stored copy is in use";
}

TEST_F(FactsTest, TheLevelsEndEmptiesThePoolOnceEvenWhenGuardsForgetLater) {
    Enemy* other = MakeGuard("Other");
    Add(EFactType::TargetLost, 30.0f);
    Add(EFactType::TargetVisual, 30.0f);
    ASSERT_GT(FactsManager::UsedFactCount(), 0u);
    // Takes the facts back while the guard's memory still points to them.
    FactsManager::ResetPool();
    EXPECT_EQ(FactsManager::UsedFactCount(), 0u);
    const size_t free = FactsManager::FreeFactCount();
    // Forgetting now must not return the same facts again, which would raise the free count read
    // just before. The other guard's memory is empty, so both kinds of Clean are covered.
    m_Guard->Facts()->Clean();
    other->Facts()->Clean();
    EXPECT_EQ(FactsManager::FreeFactCount(), free) << "no fact is given back twice";
}

TEST_F(FactsTest, TheTargetFollowsTheNewestFactAndARecycledFactIsNotTakenForTheOldOne) {
    Source bell;
    bell.At = {3, 0, 3};
    TargetsManager* targets = m_Guard->Targets();
    Add(EFactType::TargetObject, 5.0f, &bell);
    // A zero step picks the target without letting time pass.
    targets->Update(0.0f);
    ASSERT_EQ(targets->GetTarget().Type, ETargetType::Object);
    EXPECT_EQ(targets->GetTarget().Position(), bell.At);
    EXPECT_TRUE(targets->HasValidTarget());
    Fact* heard = Memory()[0];
    // Marks the fact that the target was made from.
    targets->GetTarget().Verified();
    EXPECT_TRUE(heard->IsInspected) << "reached: inspected";

    // The noise is forgotten and its fact comes back from the pool as a loss.
    m_Guard->Facts()->Update(6.0f);
    // Kept on the stack instead of going through Add, which would first draw a scratch fact from
    // the pool and could use up the very one that has to come back as the stored copy.
    Fact lost;
    lost.Type = EFactType::TargetLost;
    lost.Sender = m_Guard;
    lost.Position = {7, 0, 1};
    lost.Lifetime = 30.0f;
    m_Guard->Facts()->AddFact(lost, false);
    ASSERT_EQ(Memory().size(), 1u);
    ASSERT_EQ(Memory()[0], heard) << "the pool gave the same fact again";
    EXPECT_FALSE(Memory()[0]->IsInspected) << "a reused fact starts uninspected";
    // The targets have not been updated yet, so this is still the noise's target, and the address
    // it remembers now holds a loss. It has to notice that the fact has changed its identity.
    targets->GetTarget().Verified();
    EXPECT_FALSE(Memory()[0]->IsInspected) << "the old target does not mark the new fact";
    targets->Update(0.0f);
    EXPECT_EQ(targets->GetTarget().Type, ETargetType::Position);
    EXPECT_EQ(targets->GetTarget().Position(), engine::Vector3(7, 0, 1));

    // Refreshed in place, the same fact leaves the target where it was.
    lost.Position = {9, 0, 9};
    // The stored fact moves to (9, 0, 9), but a target made from a position keeps the one it was
    // made with until another fact takes over.
    m_Guard->Facts()->AddFact(lost, false);
    targets->Update(0.0f);
    EXPECT_EQ(targets->GetTarget().Position(), engine::Vector3(7, 0, 1));

    m_Guard->Facts()->Update(31.0f);
    targets->Update(0.0f);
    EXPECT_FALSE(targets->HasTarget()) << "nothing left to inspect";
    EXPECT_FALSE(targets->HasValidTarget());
}

TEST_F(FactsTest, TheCharmRunsOutAndTheDecoyIsLetGoAFrameLater) {
    Blackboard* board = m_Guard->GetBlackboard();
    int marker = 0;
    // Serves as a non-null address to compare and must not be followed, as there is no decoy
    // behind it.
    auto* decoy = reinterpret_cast<AbilityObjectDecoy*>(&marker);
    board->CharmTime = 2.0f;
    board->Decoy = decoy;
    // Three updates use 1.5 s of the 2 s. The fourth brings the charm to zero but keeps the decoy,
    // and the fifth finds the charm over and clears it.
    for (int i = 0; i < 3; ++i) {
        board->Update(0.5f);
        EXPECT_TRUE(board->IsCharmed());
    }
    board->Update(0.5f);
    EXPECT_FALSE(board->IsCharmed()) << "2 s of charm";
    EXPECT_EQ(board->Decoy, decoy);
    board->Update(0.5f);
    EXPECT_EQ(board->Decoy, nullptr);
}

} // namespace
