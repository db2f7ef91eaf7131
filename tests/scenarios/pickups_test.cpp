// Gifts and tools lying in the real level: taking them (wishes, inventory, messages), the take delay and its
// effect, the glow while the player is near and facing them, the washing machine's wash, the transforming gift,
// the gift that turns away and the glint of shiny things.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/InventoryItemSettings.h"
#include "core/ItemSettings.h"
#include "core/LayerMasks.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/IItemSpawnPoint.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/GameplayEffectData.h"
#include "player/Player.h"
#include "support/GameFixture.h"
#include "world/AnimatedShiningObject.h"
#include "world/Pickup.h"
#include "world/PickupUnicorn.h"
#include "world/PickupWashingMachine.h"

namespace {

// Each test drives pickups through the full path in a running level: made from a template,
// initialised with an item record, spawned, taken, and gone. SetUp puts the fixture templates
// ahead of the usual asset roots, steps the game until the director reports it running, and then
// starts recording messages in m_Heard. The tests place pickups with Place or PlaceItem, act on
// them directly or through the player, and advance time with Step or Wait before looking again.
// Place hands m_Director to the pickup, so it works only once StartLevel has succeeded.
constexpr const char* SPARKS = "templates/effects/PickupSparks.json";

// A place in the level that a test puts a pickup at, with the glow the pickup shows there.
class TestSpawnPoint : public IItemSpawnPoint {
public:
    // Without a highlight the effect pointer stays null, which suits tests that don't look at the
    // glow. The glow test passes the sparks template here.
    explicit TestSpawnPoint(engine::Vector3 position, const engine::Template* highlight = nullptr)
        : m_Position(position) {
        m_EffectData.Effect = highlight;
    }
    const std::vector<std::string>& AllowedItems() const override { return m_None; }
    engine::Vector3 Position() const override { return m_Position; }
    bool ForceSpawn() const override { return false; }
    bool IgnoreForwardRotation() const override { return false; }
    bool SyncRotation() const override { return false; }
    const std::vector<engine::SceneObject*>& ToDeactivate() const override { return m_NoObjects; }
    const std::vector<engine::SceneObject*>& ToActivate() const override { return m_NoObjects; }
    const GameplayEffectData& EffectData() const override { return m_EffectData; }

private:
    engine::Vector3 m_Position;
    GameplayEffectData m_EffectData;
    // The interface returns these lists by reference, so they have to be members, even though they
    // stay empty. A list built inside the accessor would be gone before the caller read it.
    std::vector<std::string> m_None;
    std::vector<engine::SceneObject*> m_NoObjects;
};

// Every message of the ids a test listens to, in order.
struct Heard {
    // Ids and Payloads run in parallel: the payload at index i belongs to the id at index i. Add
    // is the one place that appends, and it always appends to both.
    std::vector<std::string> Ids;
    std::vector<MessageArg> Payloads;
    // A handler receives the sender and the payload but not the message id, so each id has a
    // handler of its own that supplies it.
    void Collected(const MessageArg& /*sender*/, const MessageArg& payload) {
        Add(MessageID::Pickup::Collected, payload);
    }
    void ToolTaken(const MessageArg& /*sender*/, const MessageArg& payload) {
        Add(MessageID::Player::InventoryItemTaken, payload);
    }
    void Add(const std::string& id, const MessageArg& payload) {
        Ids.push_back(id);
        Payloads.push_back(payload);
    }
};

class PickupsTest : public GameTest {
protected:
    // The order matters. The old roots are saved before they are replaced, and assets and settings
    // are emptied before the level loads, so that it is built from the fixture roots. Subscribing
    // comes last, which keeps messages sent during the level's start out of m_Heard.
    void SetUp() override {
        GameTest::SetUp();
        m_Roots = engine::Assets::Roots();
        std::vector<std::string> roots = m_Roots;
        roots.insert(roots.begin(), MERROWBY_FIXTURES_DIR "/pickups");
        engine::Assets::Clear();
        engine::Assets::SetRoots(roots);
        SettingsManager::Clear(); // its records point at templates of the assets just cleared
        StartLevel();
        Messages::Subscribe(MessageID::Pickup::Collected, &m_Heard, &Heard::Collected);
        Messages::Subscribe(MessageID::Player::InventoryItemTaken, &m_Heard, &Heard::ToolTaken);
    }
    // The base class tears the game down first, while the assets it was built from still exist.
    // Only then are the roots put back and the settings emptied, so the next test starts with no
    // records from the fixture templates.
    void TearDown() override {
        GameTest::TearDown();
        engine::Assets::Clear();
        engine::Assets::SetRoots(m_Roots);
        SettingsManager::Clear();
    }

    void StartLevel() {
        UserSettings::SetDifficulty(EDifficulty::DEBUG);
        engine::SceneManager::LoadScene("Merrowby");
        // The director is looked up again after each step, because it does not exist until the
        // scene is live. The null check lets the loop begin without one, and the step limit turns
        // a level that never starts into a failure instead of a hang.
        for (int i = 0; i < 100000 && !(m_Director && m_Director->IsGameRunning()); ++i) {
            Step();
            m_Director = engine::World::Instance().FindComponent<GameplayDirector>();
        }
        // A fatal failure during SetUp makes gtest skip the test body, so the tests can use
        // m_Director and m_Player without checking them again.
        ASSERT_TRUE(m_Director && m_Director->IsGameRunning());
        m_Player = m_Director->GetPlayer();
        ASSERT_NE(m_Player, nullptr);
        Step(5);
    }

    // A pickup of the item from a template, spawned at the point (none: where it is made, out of every test's way).
    template <class T = Pickup>
    T* Place(const std::string& templatePath, const std::string& itemID, const TestSpawnPoint* point) {
        const auto* item = SettingsManager::GetSettings<ItemSettings>(itemID);
        const auto* made = engine::Assets::Load<engine::Template>(templatePath);
        // ASSERT macros return nothing and so cannot be used in a function that returns a pointer.
        // The failure is recorded here, null is returned, and the caller's own ASSERT_NE ends the
        // test.
        EXPECT_TRUE(item && made) << itemID << " " << templatePath;
        if (!item || !made) return nullptr;
        engine::SceneObject* object = made->Instantiate(nullptr, engine::World::Instance().ActiveScene());
        T* pickup = object->GetComponent<T>();
        EXPECT_NE(pickup, nullptr) << templatePath;
        if (!pickup) return nullptr;
        // The item record goes in before the spawn, so the pickup already knows its item when it
        // is placed. A null point is passed on as it is.
        pickup->Initialize(item);
        pickup->Spawn(point, m_Director);
        return pickup;
    }
    // The level's own template of the item.
    Pickup* PlaceItem(const std::string& itemID, const TestSpawnPoint* point) {
        const auto* item = SettingsManager::GetSettings<ItemSettings>(itemID);
        EXPECT_TRUE(item && item->Template) << itemID;
        // The EXPECT above does not stop the function, so the same condition is tested again
        // before the template is dereferenced.
        return item && item->Template ? Place(item->Template->Path(), itemID, point) : nullptr;
    }
    // Adding 0.5 rounds to the nearest frame. At 60 frames a second 1.4 s is 84 frames, and plain
    // truncation could make it 83 if the division came out just below the whole number.
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }
    // Yaw 0 looks along +z and 180 along -z. The two frames let the game see the new pose before a
    // test checks anything.
    void Face(engine::Vector3 position, float yaw) {
        m_Player->GetTransform().SetPositionAndRotation(position, engine::Math::Euler(0.0f, yaw, 0.0f));
        Step(2);
    }
    // Finds the pool by comparing template pointers, which relies on Load giving the same object
    // for the same path. The result is null when the effect manager has no pool for the sparks.
    const EffectManager::EffectData* SparksPool() const {
        const auto* sparks = engine::Assets::Load<engine::Template>(SPARKS);
        for (const EffectManager::EffectData& pool : m_Director->GetEffectManager()->Effects()) {
            if (pool.Template == sparks) return &pool;
        }
        return nullptr;
    }

    std::vector<std::string> m_Roots;
    GameplayDirector* m_Director = nullptr;
    Player* m_Player = nullptr;
    Heard m_Heard;
};

TEST_F(PickupsTest, TakingAGiftFulfilsEveryWishForItAndSaysSo) {
    const std::vector<Wish>& wishes = m_Player->RemainingWishes();
    ASSERT_FALSE(wishes.empty()) << "a game of Merrowby wishes for gifts";
    const ItemSettings* wished = wishes.front().Item;
    // Counted before the take, because the player's list shrinks with it. With wishes A, B, A the
    // first is A and the count is 1, so exactly one wish must be left afterwards.
    size_t others = 0;
    for (const Wish& wish : wishes)
        others += wish.Item != wished;
    Pickup* gift = PlaceItem(wished->ID(), nullptr);
    ASSERT_NE(gift, nullptr);
    // Some gifts can't be taken without their tools, and the first wish may be for such a gift, so
    // the player is given whatever it requires.
    for (const std::string& tool : wished->RequiredItems)
        m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(tool));
    // Drops anything that handing over the tools announced, so the check below sees only the
    // messages of the take. Assigning in place keeps the object at the address the subscriptions
    // hold.
    m_Heard = {};

    ASSERT_TRUE(m_Player->TakeItem(gift));
    EXPECT_EQ(m_Player->WishesFulfilled(), 1);
    EXPECT_EQ(m_Player->RemainingWishes().size(), others) << "every wish for it, and only those";
    for (const Wish& wish : m_Player->RemainingWishes())
        EXPECT_NE(wish.Item->ID(), wished->ID());
    ASSERT_EQ(m_Heard.Ids, std::vector<std::string>{MessageID::Pickup::Collected});
    EXPECT_EQ(m_Heard.Payloads[0].As<Pickup>(), gift);
    EXPECT_TRUE(gift->IsFinished());
    EXPECT_FALSE(m_Player->TakeItem(gift)) << "a gift is taken once";
    EXPECT_EQ(m_Player->WishesFulfilled(), 1);
}

TEST_F(PickupsTest, ATakenToolGoesToTheInventoryAndSaysOnlyThat) {
    Pickup* hammer = PlaceItem("InventoryItem.Hammer", nullptr);
    ASSERT_NE(hammer, nullptr);
    size_t wishes = m_Player->RemainingWishes().size();

    ASSERT_TRUE(m_Player->TakeItem(hammer));
    ASSERT_EQ(m_Player->Inventory().size(), 1u);
    EXPECT_EQ(m_Player->Inventory()[0]->ID(), "InventoryItem.Hammer");
    // Comparing the whole list also proves that no Collected message was sent for the tool.
    EXPECT_EQ(m_Heard.Ids, std::vector<std::string>{MessageID::Player::InventoryItemTaken});
    EXPECT_EQ(m_Player->WishesFulfilled(), 0);
    EXPECT_EQ(m_Player->RemainingWishes().size(), wishes);

    // The camera needs the hammer: without it the camera stays, with it it is taken.
    Pickup* camera = PlaceItem("Item.Camera", nullptr);
    // The hammer taken above would let the camera go at once, so it is removed first. The refusal
    // must leave the camera unfinished, or the second try with the hammer could not succeed.
    m_Player->RemoveFromInventory("InventoryItem.Hammer");
    EXPECT_FALSE(m_Player->TakeItem(camera));
    EXPECT_FALSE(camera->IsFinished());
    m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>("InventoryItem.Hammer"));
    EXPECT_TRUE(m_Player->TakeItem(camera));
}

TEST_F(PickupsTest, ATakenPickupVanishesAtOnceOrAfterItsDelayWithItsEffect) {
    Pickup* instant = Place("templates/Instant.json", "Item.Teddy", nullptr);
    ASSERT_NE(instant, nullptr);
    ASSERT_TRUE(instant->Take(m_Player));
    EXPECT_FALSE(instant->GetObject()->ActiveSelf()) << "no delay: gone in the same frame";

    Pickup* delayed = Place("templates/Delayed.json", "Item.Doll", nullptr);
    ASSERT_NE(delayed, nullptr);
    // A known position makes the effect's place predictable: the pickup at y = 0 plus the
    // template's offset of 0.5 gives the (3, 0.5, -30) checked below.
    delayed->SetPosition({3.0f, 0.0f, -30.0f});
    auto* animator = delayed->GetObject()->GetComponent<engine::Animator>();
    const EffectManager::EffectData* sparks = SparksPool();
    ASSERT_TRUE(sparks);
    // Other effects may already be in use, so the test looks for one more than before and reads
    // the newest from the back of the list.
    size_t used = sparks->Used.size();
    // Silences the player first, so that a playing source after the take can only come from the
    // take.
    m_Player->Audio()->Stop();
    ASSERT_TRUE(delayed->Take(m_Player));
    EXPECT_TRUE(m_Player->Audio()->IsPlaying()) << "its sound plays on the taker";
    EXPECT_TRUE(animator->GetBool("activate"));
    ASSERT_EQ(sparks->Used.size(), used + 1) << "the take effect plays";
    EXPECT_EQ(sparks->Used.back()->Position(), engine::Vector3(3.0f, 0.5f, -30.0f)) << "at the template's offset";
    EXPECT_FALSE(delayed->Take(m_Player)) << "taken once";
    Wait(1.4f);
    EXPECT_TRUE(delayed->GetObject()->ActiveSelf()) << "still playing its take after 1.4 s of 1.5";
    // Brings the total to 1.6 s, just past the 1.5 s delay, so the two checks bracket the moment
    // the object disappears.
    Wait(0.2f);
    EXPECT_FALSE(delayed->GetObject()->ActiveSelf());
}

TEST_F(PickupsTest, APickupGlowsWhileThePlayerIsNearAndFacingIt) {
    const auto* sparks = engine::Assets::Load<engine::Template>(SPARKS);
    TestSpawnPoint point({0.0f, 0.0f, -20.0f}, sparks);
    Pickup* teddy = PlaceItem("Item.Teddy", &point);
    ASSERT_NE(teddy, nullptr);
    EXPECT_EQ(teddy->Position(), point.Position()) << "placed at its point";

    struct Case {
        float z;
        float yaw;
        bool glows;
        const char* what;
    };
    // With the gift at z = -20, a player at z = -34.9 is 14.9 m away and one at -35.3 is 15.3 m
    // away, on either side of the 15 m limit. The expected results alternate, so the glow has to
    // go out and come back as well as start.
    for (Case c : {Case{-28.0f, 0.0f, true, "8 m away, facing it"}, Case{-28.0f, 180.0f, false, "its back to it"},
                   Case{-28.0f, 80.0f, true, "nearly beside it"}, Case{-34.9f, 0.0f, true, "14.9 m away"},
                   Case{-35.3f, 0.0f, false, "past the pickups' 15 m"}}) {
        Face({0.0f, 0.0f, c.z}, c.yaw);
        // The glow is re-evaluated only at intervals. One whole interval plus a frame guarantees a
        // check after the player has moved.
        Wait(Pickup::EFFECT_CHECK_TIME + DT);
        EXPECT_EQ(teddy->IsHighlighted(), c.glows) << c.what;
    }
    // The last case left the glow off. Moving to 4 m turns it on again, since otherwise finding it
    // off after the take would prove nothing.
    Face({0.0f, 0.0f, -24.0f}, 0.0f);
    Wait(Pickup::EFFECT_CHECK_TIME + DT);
    ASSERT_TRUE(teddy->IsHighlighted());
    ASSERT_TRUE(m_Player->TakeItem(teddy));
    EXPECT_FALSE(teddy->IsHighlighted()) << "taking it ends its glow";
}

TEST_F(PickupsTest, TheWashingMachineRefusesUntilItsWashHasRun) {
    auto* washer = Place<PickupWashingMachine>("templates/Washer.json", "Item.Scarf", nullptr);
    ASSERT_NE(washer, nullptr);
    // The emote has to be found while its object is still inactive, as the next check but one
    // confirms.
    auto* emote = washer->GetObject()->GetComponentInChildren<engine::Billboard>("Emote", true);
    auto* audio = washer->GetObject()->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(emote->GetObject()->ActiveSelf()) << "no icon before the wash";
    // The lowest float marks a wash that has not started, which keeps it distinct from a timer
    // that has run down to zero.
    EXPECT_EQ(washer->Timer(), std::numeric_limits<float>::lowest());

    // The refused take has a side effect: it starts the wash. No frame is stepped before the timer
    // is read, so it still shows the full 30 s.
    EXPECT_FALSE(m_Player->TakeItem(washer)) << "the first try starts the wash";
    EXPECT_TRUE(washer->IsWashing());
    EXPECT_FLOAT_EQ(washer->Timer(), 30.0f);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(emote->GetObject()->ActiveSelf());
    EXPECT_EQ(emote->Image, engine::Assets::Load<engine::Sprite>("sprites/icons/emote_washing.png"));
    EXPECT_EQ(washer->Icon(), washer->FailedIcon()) << "listed as its own hint";

    Wait(29.0f);
    EXPECT_FALSE(washer->CanTake());
    EXPECT_FALSE(m_Player->TakeItem(washer)) << "tries during the wash fail and change nothing";
    // 30 s less the 29 s waited leaves 1 s. Had a try during the wash restarted it, the timer
    // would read 30 again.
    EXPECT_NEAR(washer->Timer(), 1.0f, 0.05f);
    Wait(1.1f);
    EXPECT_TRUE(washer->IsWashed());
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(emote->Image, engine::Assets::Load<engine::Sprite>("sprites/icons/emote_done.png"));
    EXPECT_TRUE(washer->CanTake());
    EXPECT_TRUE(m_Player->TakeItem(washer));
    EXPECT_EQ(m_Player->WishesFulfilled(), 1);
    EXPECT_FALSE(washer->CanTake()) << "taken";
}

TEST_F(PickupsTest, TheUnicornShowsItsFinalLookForASecondBeforeItIsGone) {
    auto* unicorn = Place<PickupUnicorn>("templates/Unicorn.json", "Item.Teddy", nullptr);
    ASSERT_NE(unicorn, nullptr);
    engine::SceneObject* pony = unicorn->GetObject()->FindDescendant("Pony");
    engine::SceneObject* horned = unicorn->GetObject()->FindDescendant("Unicorn");
    EXPECT_TRUE(pony->ActiveSelf());
    EXPECT_FALSE(horned->ActiveSelf()) << "spawned with its first look";
    size_t used = SparksPool()->Used.size();

    ASSERT_TRUE(unicorn->Take(m_Player));
    EXPECT_EQ(SparksPool()->Used.size(), used + 1);
    // No frame has been stepped since the take, so the first look must still be showing; the swap
    // comes with the Step below.
    EXPECT_TRUE(pony->ActiveSelf()) << "changes on the next frame";
    Step();
    EXPECT_FALSE(pony->ActiveSelf());
    EXPECT_TRUE(horned->ActiveSelf());
    Wait(0.9f);
    EXPECT_TRUE(unicorn->GetObject()->ActiveSelf());
    // The waits add up to 1.1 s plus one frame, which passes the one second that the final look is
    // shown.
    Wait(0.2f);
    EXPECT_FALSE(unicorn->GetObject()->ActiveSelf());
}

TEST_F(PickupsTest, AGiftTurnsItsBackToAPlayerWhoComesClose) {
    TestSpawnPoint point({0.0f, 0.0f, -30.0f});
    Pickup* shy = Place("templates/Turning.json", "Item.Teddy", &point);
    ASSERT_NE(shy, nullptr);
    // Set after the spawn, so that spawning can't overwrite it. The player stands at lower z, so
    // facing -z means facing the player.
    shy->GetTransform().SetForward({0.0f, 0.0f, -1.0f}); // toward the player's start
    Face({0.0f, 0.0f, -34.0f}, 0.0f);
    Wait(0.5f);
    EXPECT_NEAR(engine::Math::Angle(shy->Forward(), {0.0f, 0.0f, -1.0f}), 0.0f, 0.01f) << "4 m away: untouched";

    Face({0.0f, 0.0f, -32.0f}, 0.0f);
    Step();
    float turned = engine::Math::Angle(shy->Forward(), {0.0f, 0.0f, -1.0f});
    EXPECT_GT(turned, 0.0f);
    // The bound is 10 radians per second, in degrees, over four frames: about 38 degrees at 60
    // frames a second. Only three frames have passed, two in Face and one in Step, so there is a
    // frame to spare.
    EXPECT_LE(turned, 10.0f * engine::Math::RAD2DEG * DT * 4.0f) << "at most its turning speed";
    // A half turn is about 3.14 radians and takes roughly 0.31 s at that speed, so half a second
    // is enough to finish it.
    Wait(0.5f);
    EXPECT_NEAR(engine::Math::Angle(shy->Forward(), {0.0f, 0.0f, 1.0f}), 0.0f, 0.5f) << "faces away from the player";
}

TEST_F(PickupsTest, AShinyThingGlintsInViewAtMostOncePerCooldownAndNeverWhileDisabled) {
    const auto* made = engine::Assets::Load<engine::Template>("templates/Shining.json");
    ASSERT_NE(made, nullptr);
    auto* shiny =
        made->Instantiate(nullptr, engine::World::Instance().ActiveScene())->GetComponent<AnimatedShiningObject>();
    ASSERT_NE(shiny, nullptr);
    shiny->SetPosition({0.0f, 1.0f, -28.0f});
    // The player already looks at the object from 6 m when it is initialised, so the first counted
    // frame can glint.
    Face({0.0f, 0.0f, -34.0f}, 0.0f);
    shiny->Initialize(m_Director);
    ASSERT_TRUE(shiny->IsEnabled());
    auto* animator = shiny->GetObject()->GetComponentInChildren<engine::Animator>(true);

    // Count the frames with "on" over 10 s in view: the first frame and then every 4 s.
    auto glints = [&](float seconds) {
        int count = 0;
        for (int i = 0; i < int(seconds / DT + 0.5f); ++i) {
            Step();
            // Adds one for each frame in which the flag is set, so the sum equals the number of
            // glints only if the flag lasts a single frame per glint.
            count += animator->GetBool("on");
        }
        return count;
    };
    // Glints fall at the first frame, at 4 s and at 8 s; the next would be at 12 s, outside the
    // window.
    EXPECT_EQ(glints(10.0f), 3);
    Face({0.0f, 0.0f, -34.0f}, 180.0f);
    // Five seconds is longer than the 4 s cooldown, so a glint would have come due and only the
    // view can have held it back.
    EXPECT_EQ(glints(5.0f), 0) << "out of view";
    Face({0.0f, 0.0f, -34.0f}, 0.0f);
    shiny->SetIsEnabled(false);
    EXPECT_EQ(glints(5.0f), 0) << "disabled";
    shiny->SetIsEnabled(true);
    // The window is shorter than the cooldown, so one glint is the most that can occur, and
    // enabling must bring it.
    EXPECT_EQ(glints(1.0f), 1);
}

TEST_F(PickupsTest, EveryGiftAndToolLiesInTheLevelAsItsOwnModelUnderItsIcon) {
    std::vector<const ItemSettings*> items;
    SettingsManager::GetCategory<ItemSettings>("Item", items);
    SettingsManager::GetCategory<ItemSettings>("InventoryItem", items);
    // Guards against an empty or half-loaded list, with which the loop below would pass without
    // checking much.
    ASSERT_GT(items.size(), 40u);
    std::vector<Pickup*> taken;
    for (const ItemSettings* item : items) {
        SCOPED_TRACE(item->ID());
        Pickup* pickup = PlaceItem(item->ID(), nullptr);
        ASSERT_NE(pickup, nullptr);
        engine::SceneObject* model = pickup->GetObject()->FindChild("Model");
        ASSERT_NE(model, nullptr);
        std::vector<engine::MeshRenderer*> parts;
        model->GetComponentsInChildren(parts, true);
        EXPECT_GE(parts.size(), 2u) << "more than a box";
        for (const engine::MeshRenderer* part : parts) {
            ASSERT_NE(part->GetMesh(), nullptr);
            // A mesh can be non-null and still be the fallback, so the two are checked separately.
            EXPECT_FALSE(part->GetMesh()->IsFallback()) << part->GetObject()->Name();
            EXPECT_NE(part->GetMaterial(), nullptr) << part->GetObject()->Name();
        }
        auto* icon = pickup->GetObject()->GetComponentInChildren<engine::Billboard>("Icon", true);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Image, item->Icon());
        // Layer is an index while LayerMasks holds bit masks, hence the shift: layer 3 would be
        // mask 8.
        EXPECT_EQ(1u << pickup->GetObject()->Layer(), LayerMasks::Pickup);

        // Taken, it plays out its little jump and is gone.
        ASSERT_TRUE(pickup->Take(m_Player));
        EXPECT_TRUE(pickup->GetObject()->GetComponent<engine::Animator>()->GetBool("activate"));
        // The loop steps no frames, so all pickups are taken in the same frame and a single wait
        // afterwards covers every one of them.
        taken.push_back(pickup);
    }
    Step();
    for (Pickup* pickup : taken)
        EXPECT_TRUE(pickup->GetObject()->ActiveSelf()) << pickup->Settings()->ID();
    Wait(0.7f);
    for (Pickup* pickup : taken)
        EXPECT_FALSE(pickup->GetObject()->ActiveSelf()) << pickup->Settings()->ID();
}

} // namespace
