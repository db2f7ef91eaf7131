// The object cache: kinds kept apart, growth by the increment, objects that give themselves back from the frame
// loop, and returns that come twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cache.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "support/WorldFixture.h"

namespace {

// A pooled scene object that gives itself back once its lifetime has run out.
class PooledSpark : public engine::Component, public ICacheableObject {
public:
    std::string kind;
    float lifetime = 0.0f; // s; 0: until given back by hand
    float left = 0.0f;

    const std::string& ID() const override { return kind; }
    void SetReturnToCache(ReturnCallback returnToCache) override { m_ReturnToCache = std::move(returnToCache); }
    void Launch() { left = lifetime; }
    void GiveBack() { m_ReturnToCache(this); }
    void OnUpdate() override {
        if (lifetime <= 0.0f || left <= 0.0f) return;
        left -= engine::Time::DeltaTime();
        if (left <= 0.0f) GiveBack();
    }

private:
    ReturnCallback m_ReturnToCache;
};

class CacheTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Scene = engine::World::Instance().AddScene(engine::World::Instance().NewScene("Level"));
        m_Scene->GoLive();
    }
    // Makes sparks and embers; anything else is not a kind the level has.
    Cache::CreateFunction Factory() {
        return [this](const std::string& id) -> ICacheableObject* {
            if (id != "Spark" && id != "Ember") return nullptr;
            auto* spark = m_Scene->CreateObject(id)->AddComponent<PooledSpark>();
            spark->kind = id;
            spark->lifetime = 0.1f;
            ++m_Made;
            return spark;
        };
    }
    int CountOf(const std::vector<ICacheableObject*>& list, const std::string& id) const {
        int n = 0;
        for (const ICacheableObject* o : list)
            n += o->ID() == id ? 1 : 0;
        return n;
    }

    engine::Scene* m_Scene = nullptr;
    int m_Made = 0;
};

TEST_F(CacheTest, Cache_AnEmptyKindGrowsByOnePlusTheIncrement) {
    struct Case {
        int increment;
        int madeFirst; // objects made by the first request
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 3}, Case{3, 4}}) {
        SCOPED_TRACE(c.increment);
        m_Made = 0;
        Cache cache(Factory(), c.increment);
        ICacheableObject* first = cache.Get("Spark");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->ID(), "Spark");
        EXPECT_EQ(m_Made, c.madeFirst);
        EXPECT_EQ(cache.Used(), std::vector<ICacheableObject*>{first});
        EXPECT_EQ(int(cache.Unused().size()), c.madeFirst - 1);

        // The spare ones serve the next requests without making anything; then the kind grows again.
        for (int i = 1; i < c.madeFirst; ++i)
            cache.Get("Spark");
        EXPECT_EQ(m_Made, c.madeFirst);
        cache.Get("Spark");
        EXPECT_EQ(m_Made, 2 * c.madeFirst);
    }
}

TEST_F(CacheTest, Cache_KindsAreKeptApartAndUnknownKindsGiveNone) {
    Cache cache(Factory(), 3);
    cache.CreateItems("Ember", 2);
    EXPECT_EQ(m_Made, 2);
    EXPECT_EQ(CountOf(cache.Unused(), "Ember"), 2);

    // Free embers do not stand in for a spark.
    auto* spark = cache.Get<PooledSpark>("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->ID(), "Spark");
    EXPECT_EQ(CountOf(cache.Unused(), "Ember"), 2);
    EXPECT_EQ(CountOf(cache.Unused(), "Spark"), 3);

    EXPECT_EQ(cache.Get("Ember")->ID(), "Ember");
    EXPECT_EQ(m_Made, 6) << "a free ember was there";

    EXPECT_EQ(cache.Get("Dragon"), nullptr);
    EXPECT_EQ(m_Made, 6);

    cache.Clear();
    EXPECT_TRUE(cache.Used().empty());
    EXPECT_TRUE(cache.Unused().empty());
    EXPECT_TRUE(spark->GetObject()->ActiveSelf()) << "forgotten, not destroyed";
}

TEST_F(CacheTest, Cache_ObjectsReturnThemselvesFromTheFrameLoopAndReturningTwiceIsHarmless) {
    Cache cache(Factory(), 0);
    auto* spark = cache.Get<PooledSpark>("Spark");
    ASSERT_NE(spark, nullptr);
    spark->Launch();
    Step(3);
    EXPECT_EQ(cache.Used().size(), 1u) << "still flying";
    Step(5);
    EXPECT_TRUE(cache.Used().empty());
    EXPECT_EQ(cache.Unused(), std::vector<ICacheableObject*>{spark});

    // Back again: still one free entry, so it is handed out once and the next request makes a new one.
    spark->GiveBack();
    cache.ReturnToCache(spark);
    EXPECT_EQ(cache.Unused().size(), 1u);
    EXPECT_EQ(cache.Get("Spark"), spark);
    ICacheableObject* other = cache.Get("Spark");
    EXPECT_NE(other, spark);
    EXPECT_EQ(m_Made, 2);
    EXPECT_EQ(cache.Used().size(), 2u);
}

} // namespace
