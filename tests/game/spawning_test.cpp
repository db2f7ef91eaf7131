// Spawning on a small level: the runtime groups, agents made ahead and named by their place in the list, the
// player's point chosen by attempt with the first as fallback, wished gifts on reserved points before common ones,
// forced points, scenery switched off before it is switched on, the gifts' tools and the coins, difficulty ranges
// that include both ends, and a level whose player point makes no player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "core/GameSettings.h"
#include "core/ItemSettings.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/DifficultyControlledItem.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/InventoryItemSpawnPoint.h"
#include "gameplay/ItemSpawnPoint.h"
#include "gameplay/SpawnManager.h"
#include "player/Player.h"
#include "support/TestTemp.h"
#include "support/WorldFixture.h"
#include "world/Pickup.h"

namespace {

class SpawningTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Prefs = (TestTemp() / "spawning-prefs.json").string();
        engine::Prefs::Instance().Open(m_Prefs);
        UserSettings::SetDifficulty(EDifficulty::Normal);
        UseAssetsFrom(MERROWBY_FIXTURES_DIR "/spawning");
        SettingsManager::Clear();
        Messages::Initialize();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Messages::Deinitialize();
        SettingsManager::Clear();
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(m_Prefs);
    }
    // Loads the level and initializes its director as the level's start does.
    GameplayDirector* Load(const char* scene, uint32_t seed = 1) {
        engine::Random::Seed(seed);
        EXPECT_NE(engine::SceneManager::LoadScene(scene), nullptr);
        auto* director = engine::World::Instance().FindComponent<GameplayDirector>(true);
        EXPECT_NE(director, nullptr);
        if (director) director->Initialize(nullptr);
        return director;
    }
    static engine::SceneObject* Root(const char* name) {
        return engine::World::Instance().ActiveScene()->FindRoot(name);
    }
    static engine::SceneObject* Find(const char* path) {
        return engine::World::Instance().ActiveScene()->FindPath(path);
    }
    // The name of the spawn point a pickup lies at.
    static std::string PointOf(const Pickup* pickup) {
        const auto* point = dynamic_cast<const BaseItemSpawnPoint*>(pickup->SpawnPoint());
        return point ? point->GetObject()->Name() : "nowhere";
    }
    static const ItemSettings* Item(const char* id) { return SettingsManager::GetSettings<ItemSettings>(id); }

    std::string m_Prefs;
};

TEST_F(SpawningTest, Spawning_LevelStartPlacesWishesForcedItemsToolsAndCoinsUnderTheirGroups) {
    engine::LogCapture log;
    GameplayDirector* director = Load("Spawns");
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    for (const char* group : {"WishItems", "InventoryItems", "Boosters", "Enemies", "NPCs"})
        EXPECT_NE(Root(group), nullptr) << group << " at the level's root";

    // One agent per guard point (the on-demand one too) and per bystander point, named by their place.
    engine::SceneObject* enemies = Root("Enemies");
    ASSERT_EQ(enemies->ChildCount(), 2u);
    EXPECT_EQ(enemies->Child(0)->Name(), "Robot + 0");
    EXPECT_EQ(enemies->Child(1)->Name(), "Robot + 1");
    ASSERT_EQ(Root("NPCs")->ChildCount(), 1u);
    EXPECT_EQ(Root("NPCs")->Child(0)->Name(), "Walker + 0");

    // Nora's sledge is on its only reserved point, which is then not forced again; the free forced points get
    // every item they list; the sledge's rope and the coins take the three shelves (so two coins of three).
    ASSERT_EQ(director->Wishlist().size(), 1u);
    std::vector<std::string> placed;
    for (const Pickup* p : director->Pickups()) {
        placed.push_back(p->Settings()->ID() + "@" + PointOf(p) + " under " + p->GetObject()->Parent()->Name() +
                         (p->GetWish() ? " wished" : ""));
        EXPECT_TRUE(p->GetObject()->ActiveInHierarchy());
        EXPECT_EQ(p->Position(), dynamic_cast<const BaseItemSpawnPoint*>(p->SpawnPoint())->Position());
    }
    ASSERT_EQ(placed.size(), 7u);
    EXPECT_EQ(placed[0], "Item.Sledge@SledgeForced under WishItems wished");
    EXPECT_EQ(placed[1], "Item.Bell@BellForced under WishItems");
    EXPECT_EQ(placed[2], "Item.Gift@BellForced under WishItems");
    EXPECT_EQ(placed[3], "InventoryItem.Gadget@GadgetForced under InventoryItems");
    EXPECT_EQ(placed[4].substr(0, 24), "InventoryItem.Rope@Shelf");
    EXPECT_EQ(placed[5].substr(0, 24), "InventoryItem.Coin@Shelf");
    EXPECT_EQ(placed[6].substr(0, 24), "InventoryItem.Coin@Shelf");
    std::set<std::string> shelves;
    for (size_t i = 4; i < 7; ++i)
        shelves.insert(placed[i].substr(placed[i].find('@'), 7));
    EXPECT_EQ(shelves.size(), 3u) << "each shelf holds one item";
    EXPECT_EQ(director->Pickups()[0]->GetWish(), &director->Wishlist()[0]);

    // The sledge's point switches its scenery off first and then on: the lamp in both lists stays lit.
    EXPECT_FALSE(Find("scene/Cover")->ActiveSelf());
    EXPECT_TRUE(Find("scene/Sign")->ActiveSelf());
    EXPECT_TRUE(Find("scene/Lamp")->ActiveSelf());

    // Boosters are never placed by spawning; the point switched off for the difficulty takes no part.
    SpawnManager* spawns = director->GetSpawnManager();
    EXPECT_EQ(spawns->BoosterSpawner().SpawnPoints().size(), 1u);
    EXPECT_EQ(Root("Boosters")->ChildCount(), 0u);
    for (const ItemSpawnPoint* point : spawns->ItemSpawner().SpawnPoints())
        EXPECT_NE(point->GetObject()->Name(), "HardCommon");
}

TEST_F(SpawningTest, Spawning_ReservedPointsComeFirstAndNeverTakeOtherItems) {
    // Over many seeds: two teddies always take the two teddy points, a third a common one; plain gifts take a
    // point reserved for them first, then the common points, and with those gone find no place.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        GameplayDirector* director = Load("Spawns", seed);
        ASSERT_NE(director, nullptr);
        SpawnManager* spawns = director->GetSpawnManager();
        std::set<std::string> teddies;
        for (int i = 0; i < 2; ++i) {
            Pickup* teddy = spawns->SpawnItem(Item("Item.Teddy"));
            ASSERT_NE(teddy, nullptr);
            teddies.insert(PointOf(teddy));
            if (PointOf(teddy) == "TeddyB") {
                EXPECT_NEAR(teddy->GetTransform().Rotation().y,
                            Find("scene/Director/Points/TeddyB")->GetTransform().Rotation().y, 1e-5f)
                    << "the point's whole rotation";
            }
        }
        EXPECT_EQ(teddies, (std::set<std::string>{"TeddyA", "TeddyB"}));
        Pickup* third = spawns->SpawnItem(Item("Item.Teddy"));
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(PointOf(third).substr(0, 6), "Common");
        // The bell's forced point is still reserved for what it lists: the first plain gift goes there.
        Pickup* gift = spawns->SpawnItem(Item("Item.Gift"));
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(PointOf(gift), "BellForced");
        for (int i = 0; i < 2; ++i) {
            gift = spawns->SpawnItem(Item("Item.Gift"));
            ASSERT_NE(gift, nullptr);
            EXPECT_EQ(PointOf(gift).substr(0, 6), "Common");
        }
        engine::LogCapture log;
        EXPECT_EQ(spawns->SpawnItem(Item("Item.Gift")), nullptr) << "no common point is left";
        EXPECT_EQ(spawns->SpawnItem(nullptr), nullptr);
        EXPECT_TRUE(log.Lines().empty()) << "no place is no fault";
        engine::World::Instance().Reset();
        Messages::Deinitialize();
        Messages::Initialize();
    }
}

TEST_F(SpawningTest, Spawning_ItemsWithoutATemplateOrAPickupAreNotPlacedWithOneLine) {
    GameplayDirector* director = Load("Spawns");
    ASSERT_NE(director, nullptr);
    SpawnManager* spawns = director->GetSpawnManager();
    struct Case {
        const char* item;
        const char* line;
    };
    for (Case c : {Case{"Item.Shapeless", "\"Item.Shapeless\" has no pickup template"},
                   Case{"Item.NoPickup", "the template of \"Item.NoPickup\" has no pickup"}}) {
        engine::LogCapture log;
        size_t roots = engine::World::Instance().ActiveScene()->RootCount();
        EXPECT_EQ(spawns->SpawnItem(Item(c.item)), nullptr) << c.item;
        Step();
        EXPECT_EQ(log.Count(c.line), 1u) << c.item;
        EXPECT_EQ(log.Lines().size(), 1u) << c.item;
        EXPECT_EQ(engine::World::Instance().ActiveScene()->RootCount(), roots) << "nothing left lying about";
    }
}

TEST_F(SpawningTest, Spawning_CoinsWithAnEmptyOrUnknownRecordAreSkipped) {
    struct Case {
        const char* coinID;
        size_t lines;
    };
    for (Case c : {Case{"", 0}, Case{"InventoryItem.Nothing", 1}, Case{"Item.Gift", 1}}) {
        SCOPED_TRACE(c.coinID);
        engine::LogCapture log;
        ASSERT_NE(engine::SceneManager::LoadScene("Spawns"), nullptr);
        auto settings = std::make_unique<GameSettings>(SettingsManager::Instance().GameSettings());
        settings->Coins.CoinID = c.coinID;
        SettingsManager::Instance().SetGameSettings(std::move(settings));
        auto* director = engine::World::Instance().FindComponent<GameplayDirector>(true);
        director->Initialize(nullptr);
        EXPECT_EQ(log.Lines().size(), c.lines) << (log.Lines().empty() ? "" : log.Lines().front());
        int coins = 0;
        for (const Pickup* p : director->Pickups())
            coins += p->Settings()->ID() == "InventoryItem.Coin";
        EXPECT_EQ(coins, 0);
        EXPECT_EQ(director->Pickups().size(), 5u) << "everything but the coins";
        engine::World::Instance().Reset();
        Messages::Deinitialize();
        Messages::Initialize();
        SettingsManager::Clear();
    }
}

TEST_F(SpawningTest, Spawning_PlayerPointIsChosenByAttemptWithTheFirstAsFallback) {
    GameplayDirector* director = Load("Spawns");
    ASSERT_NE(director, nullptr);
    director->Start(nullptr);
    Step(int(GameplayDirector::START_VIEW_TIME / DT) + 5);
    ASSERT_TRUE(director->IsGameRunning());
    Player* player = director->GetPlayer();
    ASSERT_NE(player, nullptr);
    struct Case {
        int attempt;
        const char* point;
    };
    for (Case c : {Case{1, "PlayerFirst"}, Case{2, "PlayerSecond"}, Case{3, "PlayerFirst"}}) {
        if (c.attempt > 1) {
            player->Catch(nullptr);
            Step(int(GameplayDirector::BUSTED_TIME / DT) + 5);
        }
        EXPECT_EQ(director->Attempt(), c.attempt);
        std::string point = std::string("scene/Director/Points/") + c.point;
        EXPECT_EQ(player->Position(), Find(point.c_str())->GetTransform().Position()) << "attempt " << c.attempt;
    }
    // On Normal the guard stands at its point; the on-demand one waits.
    ASSERT_EQ(director->Enemies().size(), 1u);
    EXPECT_EQ(director->Enemies()[0]->GetSpawnPoint()->GetObject()->Name(), "Guard");
}

TEST_F(SpawningTest, Spawning_DifficultyRangesIncludeBothEnds) {
    GameplayDirector* director = Load("Spawns");
    ASSERT_NE(director, nullptr);
    const GameSettings& settings = SettingsManager::Instance().GameSettings();
    struct Case {
        EDifficulty difficulty;
        bool practiceOnly, easyToNormal, normalUp, hardOnly;
    };
    for (Case c :
         {Case{EDifficulty::Practice, true, false, false, false}, Case{EDifficulty::Easy, false, true, false, false},
          Case{EDifficulty::Normal, false, true, true, false}, Case{EDifficulty::Hard, false, false, true, true}}) {
        const DifficultySettings* difficulty = settings.GetDificultySettings(c.difficulty);
        ASSERT_NE(difficulty, nullptr);
        std::vector<DifficultyControlledItem*> items;
        director->GetObject()->GetComponentsInChildren(items, true);
        ASSERT_EQ(items.size(), 4u);
        for (DifficultyControlledItem* item : items)
            item->SetDifficulty(difficulty);
        SCOPED_TRACE(int(c.difficulty));
        EXPECT_EQ(Find("scene/Director/Ranges/PracticeOnly")->ActiveSelf(), c.practiceOnly);
        EXPECT_EQ(Find("scene/Director/Ranges/EasyToNormal")->ActiveSelf(), c.easyToNormal);
        EXPECT_EQ(Find("scene/Director/Ranges/NormalUp")->ActiveSelf(), c.normalUp);
        EXPECT_EQ(Find("scene/Director/Points/HardOnly")->ActiveSelf(), c.hardOnly);
    }
}

TEST_F(SpawningTest, Spawning_APlayerPointThatMakesNoPlayerGivesOneLineAndNoCrash) {
    engine::LogCapture log;
    GameplayDirector* director = Load("WrongPlayer");
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(log.Count("The player spawn point names \"Agent.Robot\", which makes no player"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(director->GetPlayer(), nullptr);
    EXPECT_EQ(director->GetSpawnManager()->SpawnPlayer(), nullptr);
    director->Start(nullptr);
    Step(int(GameplayDirector::START_VIEW_TIME / DT) + 5);
    EXPECT_TRUE(director->IsGameRunning());
    EXPECT_EQ(engine::World::Instance().FindComponent<Enemy>(true), nullptr) << "the robot made for the player is gone";
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
