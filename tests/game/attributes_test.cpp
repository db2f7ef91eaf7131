// Attributes and boosts: timed changes stacking in time, expiring and being taken back, the boost list on the HUD
// showing and hiding its entries, with the game's own attribute records and a real agent and HUD stepped by the
// frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Agent.h"
#include "core/AttributeData.h"
#include "core/AttributeSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gui/Frontend.h"
#include "gui/HUDBoostItemControl.h"
#include "gui/HUDBoostsControl.h"
#include "player/Booster.h"
#include "player/IAttributeModifier.h"
#include "support/WorldFixture.h"

namespace {

const std::string SPEED = "Attribute.MovementSpeed";
constexpr float FRAME = 0.1f; // s, the longest frame the clock counts

// A boost machine's record in small: its changes, handed out as the same entries every time.
class TestBoost : public IAttributeModifier {
public:
    explicit TestBoost(std::vector<AttributeData> entries) : m_Entries(std::move(entries)) {}
    // Hands out addresses inside m_Entries, the same ones on each call. This is how a change
    // registered twice is told from an equal change of another boost: the same boost twice still
    // gives 0.2, two boosts of 0.2 give 0.4.
    void GetModifiers(std::vector<const AttributeData*>& list) const override {
        for (const AttributeData& entry : m_Entries)
            list.push_back(&entry);
    }

private:
    // Must not change while registered, since growing the vector would move the entries away from
    // the addresses already handed out.
    std::vector<AttributeData> m_Entries;
};

struct BoostListener {
    int added = 0;
    int removed = 0;
    const AttributeManager::ExpirableData* last = nullptr;
    void Added(const MessageArg&, const MessageArg& payload) {
        ++added;
        last = payload.As<AttributeManager::ExpirableData>();
    }
    void Removed(const MessageArg&, const MessageArg&) { ++removed; }
};

class AttributesTest : public WorldTest {
protected:
    // The old asset roots are saved before they are replaced, and assets and settings are cleared
    // so that records loaded earlier do not carry over. Messages are set up before the scene loads
    // and the HUD is initialized.
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = engine::Assets::Roots();
        engine::Assets::Clear();
        engine::Assets::SetRoots({MERROWBY_FIXTURES_DIR "/effects", MERROWBY_ASSETS_DIR, MERROWBY_BUILD_ASSETS_DIR});
        SettingsManager::Clear();
        Messages::Initialize();
        Messages::Subscribe(MessageID::Booster::Added, &m_Heard, &BoostListener::Added);
        Messages::Subscribe(MessageID::Booster::Removed, &m_Heard, &BoostListener::Removed);
        ASSERT_NE(engine::SceneManager::LoadScene("Boosts"), nullptr);
        m_Agent = engine::World::Instance().FindComponent<Agent>();
        m_Frontend = engine::World::Instance().FindComponent<Frontend>();
        m_HUD = engine::World::Instance().FindComponent<HUDBoostsControl>();
        ASSERT_TRUE(m_Agent && m_Frontend && m_HUD);
        m_Agent->Initialize(nullptr, nullptr);
        m_Agent->Spawn(nullptr); // initializing leaves an agent switched off until it is spawned
        m_Frontend->Initialize(nullptr);
    }
    void TearDown() override {
        // Null when an assertion stopped SetUp early. The frontend belongs to the world, so it is
        // shut down before the world goes; the saved roots are put back last for the tests that
        // follow.
        if (m_Frontend) m_Frontend->Deinitialize();
        WorldTest::TearDown();
        Messages::Deinitialize();
        SettingsManager::Clear();
        engine::Assets::Clear();
        engine::Assets::SetRoots(m_Roots);
    }
    // Counts in the longest frames, so 10 s takes 100 steps.
    void Wait(float seconds) { Step(int(seconds / FRAME + 0.5f), FRAME); }
    AttributeManager& Attributes() { return m_Agent->Attributes(); }
    // The sum of the speed changes in force, 0 without any.
    float Bonus() { return Attributes().MovementSpeed().Value(); }
    size_t Boosts() { return Attributes().Expirables().size(); }
    static std::string Label(const HUDBoostItemControl* item) {
        return item->GetObject()->GetComponentInChildren<engine::Text>(true)->GetText();
    }

    BoostListener m_Heard;
    Agent* m_Agent = nullptr;
    Frontend* m_Frontend = nullptr;
    HUDBoostsControl* m_HUD = nullptr;
    std::vector<std::string> m_Roots;
};

TEST_F(AttributesTest, Attributes_TheSameBoostTwiceStacksInTimeAndCountsOnce) {
    TestBoost fizz({{SPEED, 0.2f, 30.0f}});
    Attributes().Register(fizz);
    EXPECT_FLOAT_EQ(Bonus(), 0.2f);
    ASSERT_EQ(m_HUD->Items().size(), 1u);
    // Kept beyond the boost's end: the entry is hidden and not destroyed, so it can still be asked
    // at the end of the test.
    const HUDBoostItemControl* entry = m_HUD->Items().front();
    EXPECT_TRUE(entry->GetObject()->ActiveSelf());
    EXPECT_EQ(Label(entry), "30");
    EXPECT_EQ(entry->GetObject()->GetComponentInChildren<engine::Image>(true)->GetSprite(),
              SettingsManager::GetSettings<AttributeSettings>(SPEED)->Icon());
    EXPECT_NE(SettingsManager::GetSettings<AttributeSettings>(SPEED)->Icon(), nullptr);
    EXPECT_TRUE(m_Frontend->GetAudioSource()->IsPlaying()) << "the boost sound";

    Wait(10.0f);
    EXPECT_NEAR(Attributes().Expirables().front()->Expiration, 20.0f, 0.01f);
    EXPECT_EQ(Label(entry), "20");
    Attributes().Register(fizz);
    EXPECT_EQ(Boosts(), 1u);
    // Time adds up: 30 s less the 10 s waited leaves 20, and the second taking adds 30 to make 50.
    EXPECT_NEAR(Attributes().Expirables().front()->Expiration, 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(Bonus(), 0.2f) << "the same change is registered once";
    EXPECT_EQ(m_HUD->Items(), std::vector<HUDBoostItemControl*>{const_cast<HUDBoostItemControl*>(entry)});
    EXPECT_EQ(Label(entry), "50");
    // Extending a running boost is announced like a new one, yet the end comes as a single removal
    // below.
    EXPECT_EQ(m_Heard.added, 2);

    // Stops half a second before the end. The next wait passes the end and leaves about another
    // half second for the hide tween.
    Wait(49.5f);
    EXPECT_EQ(Boosts(), 1u);
    Wait(1.0f);
    EXPECT_EQ(Boosts(), 0u);
    EXPECT_FLOAT_EQ(Bonus(), 0.0f);
    EXPECT_EQ(m_Heard.removed, 1);
    EXPECT_TRUE(m_HUD->Items().empty());
    EXPECT_FALSE(entry->GetObject()->ActiveSelf()) << "hidden once its hide tween has played";
}

TEST_F(AttributesTest, Attributes_TwoStrengthsRunApartButShareOneHUDEntry) {
    TestBoost fizz({{SPEED, 0.2f, 30.0f}});
    TestBoost rocket({{SPEED, 0.35f, 10.0f}});
    Attributes().Register(fizz);
    Attributes().Register(rocket);
    // Running boosts are kept apart by strength, but the HUD goes by attribute alone: two boosts,
    // one entry.
    EXPECT_EQ(Boosts(), 2u);
    EXPECT_FLOAT_EQ(Bonus(), 0.55f);
    ASSERT_EQ(m_HUD->Items().size(), 1u);
    HUDBoostItemControl* entry = m_HUD->Items().front();
    // The entry follows the boost registered last, not the one with the most time left, so it
    // reads 10 while the first still has 30 s.
    EXPECT_EQ(entry->Data(), Attributes().Expirables().back().get()) << "the later boost";
    EXPECT_EQ(Label(entry), "10");

    // The shorter one ends: the entry goes although the other still runs.
    Wait(10.5f);
    EXPECT_EQ(Boosts(), 1u);
    EXPECT_FLOAT_EQ(Bonus(), 0.2f);
    EXPECT_TRUE(m_HUD->Items().empty());
    // Time for the hide tween, after which the object is switched off.
    Wait(1.0f);
    EXPECT_FALSE(entry->GetObject()->ActiveSelf());
}

// Two different changes of the same attribute and strength share one entry; however it ends, none of the changes
// it carries stays behind.
TEST_F(AttributesTest, Attributes_ASharedEntryTakesEveryChangeItCarriesWithIt) {
    enum class EEnd { Expiry, FirstUnregistered, SecondUnregistered };
    // The three cases run one after another on the same agent, so each must leave no boost and no
    // bonus for the next.
    for (EEnd end : {EEnd::Expiry, EEnd::FirstUnregistered, EEnd::SecondUnregistered}) {
        SCOPED_TRACE(int(end));
        TestBoost machine({{SPEED, 0.2f, 30.0f}});
        TestBoost other({{SPEED, 0.2f, 30.0f}});
        Attributes().Register(machine);
        Wait(10.0f);
        Attributes().Register(other);
        ASSERT_EQ(Boosts(), 1u);
        EXPECT_NEAR(Attributes().Expirables().front()->Expiration, 50.0f, 0.01f);
        // The time is shared but the strengths add up, 0.2 + 0.2, because these are two separate
        // changes.
        EXPECT_FLOAT_EQ(Bonus(), 0.4f);

        if (end == EEnd::FirstUnregistered) {
            // Taking back the change that opened the entry ends the entry, and the other boost's
            // change goes with it.
            Attributes().Unregister(machine);
            EXPECT_EQ(Boosts(), 0u);
        } else if (end == EEnd::SecondUnregistered) {
            // Taking back the change that joined later removes only its own 0.2. The entry stays
            // and keeps the time that change brought, 50 s in all.
            Attributes().Unregister(other);
            EXPECT_EQ(Boosts(), 1u);
            EXPECT_FLOAT_EQ(Bonus(), 0.2f);
            Wait(50.5f);
            EXPECT_EQ(Boosts(), 0u);
        } else {
            Wait(50.5f);
            EXPECT_EQ(Boosts(), 0u);
        }
        EXPECT_FLOAT_EQ(Bonus(), 0.0f);
        // Both are taken back once more after the end. This must change nothing; subtracting again
        // would push the bonus below 0.
        Attributes().Unregister(machine);
        Attributes().Unregister(other);
        EXPECT_FLOAT_EQ(Bonus(), 0.0f);
    }
}

TEST_F(AttributesTest, Attributes_LastingChangesStayUntilTakenBackAndUnknownAttributesAreSkipped) {
    // The first change names an attribute without a record; the second has a duration of 0, which
    // makes it lasting.
    TestBoost lasting({{"Attribute.Jump", 0.5f, 10.0f}, {SPEED, 0.1f, 0.0f}});
    engine::LogCapture log;
    Attributes().Register(lasting);
    // The unknown attribute costs one log line and does not stop the rest of the list from being
    // registered.
    EXPECT_EQ(log.Count("\"Attribute.Jump\""), 1u);
    EXPECT_FLOAT_EQ(Bonus(), 0.1f);
    // A lasting change counts in the bonus but is no expirable, so neither its start nor its end
    // is announced.
    EXPECT_EQ(Boosts(), 0u);
    EXPECT_EQ(m_Heard.added, 0);
    EXPECT_TRUE(m_HUD->Items().empty()) << "never shown on the HUD";

    Wait(60.0f);
    EXPECT_FLOAT_EQ(Bonus(), 0.1f);
    Attributes().Unregister(lasting);
    EXPECT_FLOAT_EQ(Bonus(), 0.0f);
    EXPECT_EQ(m_Heard.removed, 0);

    // A taken booster carries no changes of its own.
    Booster* booster = m_Agent->GetObject()->AddComponent<Booster>();
    booster->Take(*m_Agent);
    EXPECT_FLOAT_EQ(Bonus(), 0.0f);
    EXPECT_EQ(Boosts(), 0u);
}

TEST_F(AttributesTest, BoostList_AnEntryShownAgainWhileHidingStaysAndHidesNormallyLater) {
    // The strengths differ, so the second boost gets a run of its own and does not extend the
    // first.
    TestBoost first({{SPEED, 0.2f, 2.0f}});
    TestBoost second({{SPEED, 0.3f, 3.0f}});
    Attributes().Register(first);
    HUDBoostItemControl* entry = m_HUD->Items().front();
    const auto* body = entry->GetObject()->FindChild("Body")->GetComponent<engine::RectTransform>();
    Wait(0.1f);
    EXPECT_GT(body->Scale().x, 0.0f);
    EXPECT_LT(body->Scale().x, 1.0f) << "popping in";
    // Now 2.2 s in: the boost ended at 2 s and the hide tween is about 0.2 s old.
    Wait(2.1f);
    EXPECT_TRUE(entry->IsHiding());
    EXPECT_LT(body->Scale().x, 1.0f) << "shrinking";
    // The entry is free as soon as it starts to hide, before the tween has finished, so it can be
    // taken again in the middle of shrinking.
    EXPECT_EQ(m_HUD->FreeItems(), std::vector<HUDBoostItemControl*>{entry});

    Attributes().Register(second);
    EXPECT_EQ(m_HUD->Items(), std::vector<HUDBoostItemControl*>{entry}) << "the free entry is reused";
    EXPECT_FALSE(entry->IsHiding());
    // Long enough for the old hide tween to have finished. Had it not been stopped, it would have
    // shrunk the entry and switched it off by now.
    Wait(1.0f);
    EXPECT_TRUE(entry->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(body->Scale().x, 1.0f);
    // 3 s less the 1 s waited, padded to two digits.
    EXPECT_EQ(Label(entry), "02");

    // 3.1 s after the second boost started, so it has ended and the entry is hiding again; the
    // next 0.6 s outlast the tween.
    Wait(2.1f);
    EXPECT_TRUE(m_HUD->Items().empty());
    EXPECT_TRUE(entry->IsHiding());
    Wait(0.6f);
    EXPECT_FALSE(entry->GetObject()->ActiveSelf());
    EXPECT_FALSE(entry->IsHiding());
    EXPECT_EQ(m_HUD->FreeItems(), std::vector<HUDBoostItemControl*>{entry}) << "free for the next boost";
}

TEST(BoostListTest, BoostList_TimeLeftReadsInHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3725 s is 3600 + 2 * 60 + 5, and only the leading part goes unpadded unless seconds stand
    // alone. Fractions are dropped, 9.99 giving 09, but a value within a hair of the next second
    // counts as that second, so 59.9996 reads as a minute. Hours start again after 24: 90000 s is
    // 25 h and shows 1.
    for (Case c : {Case{3725.0f, "1 : 02 : 05"}, Case{125.0f, "2 : 05"}, Case{7.0f, "07"}, Case{0.4f, "00"},
                   Case{59.9996f, "1 : 00"}, Case{90000.0f, "1 : 00 : 00"}, Case{9.99f, "09"}}) {
        EXPECT_EQ(HUDBoostItemControl::GetExpirationText(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
