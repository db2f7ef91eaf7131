// The level's effect pools: filled at the start, refilled when dry, the last freed effect reused first, effects
// that ride on a temporary parent for their lifetime and go back under the manager, and effects without an end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "support/WorldFixture.h"

namespace {

// Loads a small fixture scene, lets its effect manager fill the pools and then follows single
// effects from the pool to play and back. An effect is in its pool's Cache list while free and in
// Used once GetEffect has handed it out; the tests read both lists and the manager's child count,
// which tells when new objects were made. Time passes only through Step and Wait, in frames of
// this length, so an effect's lifetime is a matter of counting frames.
constexpr float FRAME = 0.1f; // s

class EffectsTest : public WorldTest {
protected:
    // The order matters. The old asset roots are saved before they are replaced, and the loaded
    // assets are cleared so that nothing read from the former roots answers for a fixture path.
    // The scene has to be loaded before its manager can be found and initialized.
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = engine::Assets::Roots();
        engine::Assets::Clear();
        engine::Assets::SetRoots({MERROWBY_FIXTURES_DIR "/effects", MERROWBY_BUILD_ASSETS_DIR});
        ASSERT_NE(engine::SceneManager::LoadScene("Effects"), nullptr);
        m_Manager = engine::World::Instance().FindComponent<EffectManager>();
        ASSERT_NE(m_Manager, nullptr);
        // Starts after the scene has loaded, so the captured lines come from Initialize alone.
        engine::LogCapture log;
        m_Manager->Initialize(nullptr);
        m_InitLog = log.Lines();
        Step(); // the crate's instance goes at the end of the frame
        // Pools are found by the template's address, so these loads have to give the same objects
        // that the manager holds.
        m_Sparks = engine::Assets::Load<engine::Template>("templates/Sparks.json");
        m_Glow = engine::Assets::Load<engine::Template>("templates/Glow.json");
    }
    // The world goes first, while the templates its effects were made from are still loaded; then
    // the fixture's assets are dropped and the saved roots put back for the tests that follow.
    void TearDown() override {
        WorldTest::TearDown();
        engine::Assets::Clear();
        engine::Assets::SetRoots(m_Roots);
    }
    // Adding a half before the cast rounds to the nearest frame count, so a quotient just below a
    // whole number loses no frame: 0.8 s gives 8.5, cut to 8.
    void Wait(float seconds) { Step(int(seconds / FRAME + 0.5f), FRAME); }
    // The template must have a pool, as the result of the search is dereferenced as it is.
    const EffectManager::EffectData& Pool(const engine::Template* effect) const {
        return *std::find_if(m_Manager->Effects().begin(), m_Manager->Effects().end(),
                             [effect](const EffectManager::EffectData& p) { return p.Template == effect; });
    }
    static bool Contains(const std::vector<GameplayEffect*>& list, const GameplayEffect* effect) {
        return std::find(list.begin(), list.end(), effect) != list.end();
    }

    EffectManager* m_Manager = nullptr;
    const engine::Template* m_Sparks = nullptr;
    const engine::Template* m_Glow = nullptr;
    // What the manager logged while it filled the pools.
    std::vector<std::string> m_InitLog;
    std::vector<std::string> m_Roots;
};

TEST_F(EffectsTest, Effects_PoolsAreFilledAtTheStartAndOnlyListedTemplatesPlay) {
    ASSERT_EQ(m_Manager->Effects().size(), 2u) << "the crate is no effect";
    ASSERT_EQ(m_InitLog.size(), 1u);
    EXPECT_NE(m_InitLog[0].find("\"templates/Crate.json\""), std::string::npos) << m_InitLog[0];

    struct Case {
        const engine::Template* effect;
        size_t amount;
    };
    // The amounts differ per template and add up to the 12 children counted below.
    for (Case c : {Case{m_Sparks, 10}, Case{m_Glow, 2}}) {
        const EffectManager::EffectData& pool = Pool(c.effect);
        EXPECT_EQ(pool.Cache.size(), c.amount);
        EXPECT_TRUE(pool.Used.empty());
        for (const GameplayEffect* effect : pool.Cache) {
            EXPECT_FALSE(effect->GetObject()->ActiveSelf());
            EXPECT_EQ(effect->GetObject()->Parent(), m_Manager->GetObject());
            ASSERT_EQ(effect->Particles().size(), 1u) << "the active part only";
        }
    }
    EXPECT_EQ(m_Manager->GetObject()->ChildCount(), 12u);

    // Null, the refused crate and a template without a pool all give null; no pool is made on
    // demand.
    EXPECT_EQ(m_Manager->GetEffect(nullptr), nullptr);
    EXPECT_EQ(m_Manager->GetEffect(engine::Assets::Load<engine::Template>("templates/Crate.json")), nullptr);
    EXPECT_EQ(m_Manager->GetEffect(engine::Assets::Load<engine::Template>("templates/BoostItem.json")), nullptr);
}

TEST_F(EffectsTest, Effects_ADryPoolRefillsAndTheLastFreedEffectComesFirst) {
    std::vector<GameplayEffect*> taken;
    for (int i = 0; i < 10; ++i)
        taken.push_back(m_Manager->GetEffect(m_Sparks));
    EXPECT_EQ(m_Manager->GetObject()->ChildCount(), 12u) << "nothing made while the pool had free effects";
    // The refill adds another ten at once: 12 + 10 = 22 children. One of the new ten is handed
    // out, which leaves 9 free and 11 in use.
    GameplayEffect* eleventh = m_Manager->GetEffect(m_Sparks);
    ASSERT_NE(eleventh, nullptr);
    EXPECT_FALSE(Contains(taken, eleventh));
    EXPECT_EQ(m_Manager->GetObject()->ChildCount(), 22u);
    EXPECT_EQ(Pool(m_Sparks).Cache.size(), 9u);
    EXPECT_EQ(Pool(m_Sparks).Used.size(), 11u);

    // Neither the first nor the last one taken, so getting it back below can only come from its
    // being freed last.
    GameplayEffect* played = taken[3];
    played->Activate();
    Wait(0.8f);
    EXPECT_TRUE(played->IsFinished());
    EXPECT_TRUE(Contains(Pool(m_Sparks).Cache, played));
    EXPECT_EQ(Pool(m_Sparks).Used.size(), 10u);
    EXPECT_EQ(m_Manager->GetEffect(m_Sparks), played);
}

TEST_F(EffectsTest, Effects_PlayForTheirLifetimeOnATemporaryParentAndGoBackUnderTheManager) {
    engine::SceneObject* cart = engine::World::Instance().ActiveScene()->FindRoot("Cart");
    ASSERT_NE(cart, nullptr);
    GameplayEffect* sparks = m_Manager->GetEffect(m_Sparks);
    // The position is in world space even though the effect is put under the cart.
    sparks->Activate({5.0f, 1.0f, 0.0f}, cart);
    EXPECT_TRUE(sparks->GetObject()->ActiveSelf());
    EXPECT_FALSE(sparks->IsFinished());
    EXPECT_EQ(sparks->GetObject()->Parent(), cart);
    EXPECT_EQ(sparks->Position(), engine::Vector3(5.0f, 1.0f, 0.0f));
    EXPECT_TRUE(sparks->Particles()[0]->IsEmitting());

    // The effect was 1 above the cart and keeps that offset when the cart moves to x = 7.
    cart->GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
    Wait(0.3f);
    EXPECT_EQ(sparks->Position(), engine::Vector3(7.0f, 1.0f, 0.0f)) << "rides on the cart";
    EXPECT_FALSE(sparks->IsFinished());

    // 0.7 s since the start: the lifetime ends somewhere between the third and the seventh frame.
    Wait(0.4f);
    EXPECT_TRUE(sparks->IsFinished());
    EXPECT_FALSE(sparks->GetObject()->ActiveSelf());
    EXPECT_EQ(sparks->GetObject()->Parent(), m_Manager->GetObject());
    EXPECT_EQ(sparks->TemporaryParent(), nullptr);
    EXPECT_FALSE(sparks->Particles()[0]->IsEmitting());
    EXPECT_EQ(cart->ChildCount(), 0u);

    // Without a lifetime it plays until it is switched off.
    GameplayEffect* glow = m_Manager->GetEffect(m_Glow);
    // GetEffect gives null for a template without a pool, and this call has to take such a null
    // quietly.
    GameplayEffect::SafeActivate(nullptr);
    GameplayEffect::SafeActivate(glow);
    // A hundred frames, far beyond the sparks' lifetime.
    Wait(10.0f);
    EXPECT_TRUE(glow->GetObject()->ActiveSelf());
    EXPECT_FALSE(glow->IsFinished());
    EXPECT_TRUE(Contains(Pool(m_Glow).Used, glow));
    glow->Deactivate();
    // The pool is looked at after a full frame, not straight after Deactivate.
    Step();
    EXPECT_TRUE(Contains(Pool(m_Glow).Cache, glow));
    EXPECT_EQ(glow->GetObject()->Parent(), m_Manager->GetObject());
}

} // namespace
