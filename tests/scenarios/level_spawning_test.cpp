// The gifts and tools of Merrowby: every item spawn point lies on a floor the player can walk to from the start,
// a seeded Normal game puts every wished gift at such a place, and the persons' wishes give every difficulty a
// list with something to fulfil.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/ItemSettings.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/BaseItemSpawnPoint.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/InventoryItemSpawnPoint.h"
#include "gameplay/ItemSpawnPoint.h"
#include "gameplay/PlayerSpawnPoint.h"
#include "gameplay/SpawnManager.h"
#include "gameplay/WishlistGenerator.h"
#include "support/GameFixture.h"
#include "world/Pickup.h"

namespace {

constexpr float REACH = 0.5f; // m: how near a walk must end to the item for the player to take it

class LevelSpawningTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SettingsManager::Clear();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::NavMesh::Instance().Clear();
        SettingsManager::Clear();
    }
    // Opens Merrowby straight away, as a developer start does, and waits until its director has set up the game.
    GameplayDirector* StartLevel(EDifficulty difficulty, uint32_t seed) {
        UserSettings::SetDifficulty(difficulty);
        engine::Random::Seed(seed);
        EXPECT_NE(engine::SceneManager::LoadScene("Merrowby"), nullptr);
        GameplayDirector* director = nullptr;
        for (int i = 0; i < 600 && !(director && director->IsInitialized()); ++i) {
            Step();
            director = engine::World::Instance().FindComponent<GameplayDirector>(true);
        }
        EXPECT_TRUE(director && director->IsInitialized());
        EXPECT_TRUE(engine::NavMesh::HasNavMesh());
        return director;
    }
    // Whether a walk over the navmesh from the player's start ends within reach of the place.
    std::string Walk(const engine::Vector3& from, const engine::Vector3& to) {
        if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::ALL_AREAS, m_Path)) return "no path";
        if (m_Path.Status() != engine::ENavMeshPathStatus::Complete) return "only part of the way";
        engine::Vector3 end = m_Path.Corners()[size_t(m_Path.CornerCount() - 1)];
        if (engine::Math::Distance(end, to) > REACH) return "ends out of reach";
        return "";
    }

    engine::NavMeshPath m_Path;
};

TEST_F(LevelSpawningTest, EveryItemPlaceIsReachableAndEveryWishedGiftIsPlacedOnNormal) {
    GameplayDirector* director = StartLevel(EDifficulty::Normal, 2412);
    ASSERT_NE(director, nullptr);
    SpawnManager* spawns = director->GetSpawnManager();
    ASSERT_NE(spawns, nullptr);
    engine::Vector3 start;
    for (SpawnPoint* point : director->SpawnPoints()) {
        if (auto* player = dynamic_cast<PlayerSpawnPoint*>(point); player && player->Attempt().IsInRange(1)) {
            start = player->Position();
            break;
        }
    }

    std::vector<const BaseItemSpawnPoint*> points(spawns->ItemSpawner().SpawnPoints().begin(),
                                                  spawns->ItemSpawner().SpawnPoints().end());
    points.insert(points.end(), spawns->InventoryItemSpawner().SpawnPoints().begin(),
                  spawns->InventoryItemSpawner().SpawnPoints().end());
    EXPECT_GE(spawns->ItemSpawner().SpawnPoints().size(), 20u);
    // The director collects only what lies under it: no item place of the level is left out.
    std::vector<BaseItemSpawnPoint*> all;
    engine::World::Instance().FindScene("Merrowby")->FindComponents(all, true);
    EXPECT_EQ(all.size(), points.size() + spawns->BoosterSpawner().SpawnPoints().size());
    for (const BaseItemSpawnPoint* point : points) {
        SCOPED_TRACE(point->GetObject()->Path());
        EXPECT_NE(point->Position(), engine::Vector3(0.0f));
        EXPECT_EQ(Walk(start, point->Position()), "");
        for (const std::string& item : point->AllowedItems())
            EXPECT_NE(SettingsManager::GetSettings<ItemSettings>(item), nullptr) << item;
    }

    // Every wished gift has its pickup at one of those places; so do the tools the gifts need and three coins.
    ASSERT_FALSE(director->Wishlist().empty());
    size_t wished = 0, coins = 0;
    for (const Pickup* pickup : director->Pickups()) {
        SCOPED_TRACE(pickup->Settings()->ID());
        EXPECT_EQ(Walk(start, pickup->Position()), "");
        EXPECT_TRUE(pickup->GetObject()->ActiveInHierarchy());
        wished += pickup->GetWish() != nullptr;
        coins += pickup->Settings()->ID() == director->GetGameSettings()->Coins.CoinID;
    }
    EXPECT_EQ(wished, director->Wishlist().size());
    EXPECT_EQ(coins, size_t(director->GetGameSettings()->Coins.MaxConinsToSpawn));
    for (const Wish& wish : director->Wishlist()) {
        for (const std::string& tool : wish.Item->RequiredItems) {
            bool placed = false;
            for (const Pickup* pickup : director->Pickups())
                placed = placed || pickup->Settings()->ID() == tool;
            EXPECT_TRUE(placed) << tool << " for " << wish.Item->ID();
        }
    }
}

TEST_F(LevelSpawningTest, EveryDifficultyHasWishesToFulfil) {
    SettingsManager::Clear();
    const GameSettings& settings = SettingsManager::Instance().GameSettings();
    WishlistGenerator generator;
    for (const DifficultySettings& difficulty : settings.Dificulties) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::Seed(seed);
            std::vector<Wish> wishes;
            generator.GenerateWishlist(wishes);
            int toFulfil = int(difficulty.MinWishesToFulfill * float(wishes.size()));
            EXPECT_GE(toFulfil, 1) << "difficulty " << int(difficulty.Type) << ", seed " << seed;
            EXPECT_LE(toFulfil, int(wishes.size()));
        }
    }
}

} // namespace
