// The small shared helpers: ranges and list helpers with the shared generator, the nearest-hit pick, layer masks
// and tags, the scene helpers, composite formats and the device queries.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "core/AndroidUtils.h"
#include "core/CallbackUtils.h"
#include "core/FloatRange.h"
#include "core/IntRange.h"
#include "core/LayerMasks.h"
#include "core/ListUtils.h"
#include "core/RaycastUtils.h"
#include "core/SceneUtils.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"
#include "core/Tags.h"
#include "core/WishPriorityRange.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vector3;

// Drawing and testing treat the upper bound differently. IntRange(2, 5) can draw 2, 3 or 4, yet
// IsInRange(5) is true. FloatRange draws may reach both ends, and the priority range follows the
// integer rule.
TEST(RangesTest, Ranges_IntegerDrawsExcludeTheUpperBoundAndTestsIncludeBoth) {
    // A fixed seed makes the fifty rounds draw the same values on each run, so a failure can be
    // repeated.
    engine::Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(IntRange(1, 2).GetRandomValue(), 1);
        // Equal bounds leave nothing to draw once the upper one is excluded; the range then
        // answers with the bound itself.
        EXPECT_EQ(IntRange(3, 3).GetRandomValue(), 3);
        int v = IntRange(2, 5).GetRandomValue();
        EXPECT_TRUE(v >= 2 && v < 5) << v;
        EXPECT_EQ(WishPriorityRange(EWishPriority::Low, EWishPriority::Normal).GetRandomValue(), EWishPriority::Low);
        float f = FloatRange(0.5f, 0.75f).GetRandomValue();
        EXPECT_TRUE(f >= 0.5f && f <= 0.75f) << f;
    }
    EXPECT_TRUE(IntRange(2, 5).IsInRange(5));
    EXPECT_TRUE(IntRange(2, 5).IsInRange(2));
    EXPECT_FALSE(IntRange(2, 5).IsInRange(6));
    EXPECT_TRUE(FloatRange(1.0f, 2.0f).IsInRange(2.0f));
    EXPECT_FALSE(FloatRange(1.0f, 2.0f).IsInRange(2.01f));
    EXPECT_TRUE(WishPriorityRange(EWishPriority::Low, EWishPriority::High).IsInRange(EWishPriority::High));
    EXPECT_FALSE(WishPriorityRange(EWishPriority::Low, EWishPriority::High).IsInRange(EWishPriority::VeryHigh));
}

// The first half shows that no draw was made by comparing the next number with the first one after
// a fresh seed of 99. The second half repeats the swaps by hand from the same seed as Shuffle, so
// both the order of the draws and their bounds are part of the contract.
TEST(ListUtilsTest, ListUtils_ShuffleOfOneEntryDrawsNothingAndLongerListsSwapFromTheEnd) {
    std::vector<int> one{42};
    engine::Random::Seed(99);
    ListUtils::Shuffle(one);
    int next = engine::Random::Range(0, 1000);
    engine::Random::Seed(99);
    EXPECT_EQ(next, engine::Random::Range(0, 1000)) << "the generator was not touched";
    EXPECT_EQ(one, std::vector<int>{42});

    // Three entries: n = 3 swaps entry 2 with a draw from [0, 3), then n = 2 swaps entry 1 with a draw from [0, 2).
    engine::Random::Seed(5);
    // The draws need this order and these bounds, since each one advances the shared generator.
    // With k3 = 0 and k2 = 1, for example, a b c becomes c b a, and the second swap then leaves b
    // in place.
    int k3 = engine::Random::Range(0, 3);
    int k2 = engine::Random::Range(0, 2);
    std::vector<char> expected{'a', 'b', 'c'};
    std::swap(expected[size_t(k3)], expected[2]);
    std::swap(expected[size_t(k2)], expected[1]);
    std::vector<char> list{'a', 'b', 'c'};
    // Seeding again rewinds the generator, so that Shuffle receives the same two numbers as k3 and
    // k2.
    engine::Random::Seed(5);
    ListUtils::Shuffle(list);
    EXPECT_EQ(list, expected);
}

// A null list counts as empty, an index that does not exist is -1, and a missing element is the
// default of its type: nullptr for pointers, the zero vector for Vector3. The second half follows
// one pointer list through the adding helpers and then tries plain arrays.
TEST(ListUtilsTest, ListUtils_MissingAndEmptyListsAnswerWithNone) {
    const std::vector<int>* missing = nullptr;
    std::vector<int*> empty;
    EXPECT_EQ(ListUtils::SafeCount(missing), 0);
    EXPECT_TRUE(ListUtils::IsEmpty(missing));
    EXPECT_EQ(ListUtils::GetFirstOrDefault(empty), nullptr);
    // The second argument asks for the entry to be taken out as well; on an empty list there is
    // nothing to erase and the answer is still nullptr.
    EXPECT_EQ(ListUtils::GetFirstOrDefault(empty, true), nullptr);
    EXPECT_EQ(ListUtils::GetLast(empty), nullptr);
    EXPECT_EQ(ListUtils::GetLastIndex(empty), -1);
    EXPECT_EQ(ListUtils::GetRandomElementIndex(empty), -1);
    EXPECT_EQ(ListUtils::GetRandomElement(empty), nullptr);
    std::array<Vector3, 0> noPoints{};
    EXPECT_EQ(ListUtils::GetLast(noPoints), Vector3(0.0f));

    // The list grows step by step: the null is refused, &a goes in, the second &a is refused as a
    // duplicate, and the range adds only &b from between its nulls. That leaves {&a, &b}.
    int a = 1, b = 2;
    std::vector<int*> list;
    EXPECT_FALSE(ListUtils::AddNotNull(list, nullptr));
    EXPECT_TRUE(ListUtils::AddNotNull(list, &a));
    EXPECT_FALSE(ListUtils::AddUnique(list, &a));
    std::vector<int*> more{nullptr, &b, nullptr};
    ListUtils::AddRangeNotNull(list, more);
    EXPECT_EQ(list, (std::vector<int*>{&a, &b}));
    // With a single entry the random pick has one possible result, so no seed is needed here.
    EXPECT_EQ(ListUtils::GetRandomElementIndex(std::vector<int>{9}), 0);
    EXPECT_EQ(ListUtils::GetRandomElement(std::vector<int>{9}), 9);
    // Passing true removes the returned entry, so {&a, &b} gives &a and shrinks to {&b}.
    EXPECT_EQ(ListUtils::GetFirstOrDefault(list, true), &a);
    EXPECT_EQ(list, std::vector<int*>{&b});

    const Vector3 points[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(ListUtils::SafeCount(points), 3);
    EXPECT_EQ(ListUtils::GetLast(points), Vector3(3, 0, 0));
    EXPECT_TRUE(ListUtils::Contains(points, Vector3(2, 0, 0)));
    EXPECT_FALSE(ListUtils::Contains(points, Vector3(2, 1, 0)));
    // Without a predicate Count gives the full length, 3; with this one only x = 2 and x = 3 pass.
    EXPECT_EQ(ListUtils::Count(points, [](const Vector3& p) { return p.x > 1.5f; }), 2);
    EXPECT_EQ(ListUtils::Count(points), 3);
}

// Calling an empty std::function throws std::bad_function_call, so getting past the second call
// shows that it was skipped. The sum stays 2 + 3 = 5.
TEST(CallbackUtilsTest, CallbackUtils_SafeInvokeCallsOnlyWhatIsSet) {
    int sum = 0;
    std::function<void(int, int)> add = [&sum](int x, int y) { sum += x + y; };
    std::function<void(int, int)> none;
    CallbackUtils::SafeInvoke(add, 2, 3);
    CallbackUtils::SafeInvoke(none, 4, 5);
    EXPECT_EQ(sum, 5);
}

// The x of the point serves as a label, telling apart hits that share the same distance. The
// collider stays null because the pick is judged by distance alone.
engine::RaycastHit HitAt(float distance, float x) {
    return {nullptr, Vector3(x, 0, 0), Vector3(0, 1, 0), distance};
}

TEST(RaycastUtilsTest, RaycastUtils_FirstHitIsTheNearestAndTheLaterOfEqualOnes) {
    const engine::RaycastHit hits[] = {HitAt(3, 1), HitAt(1, 2), HitAt(2, 3), HitAt(1, 4), HitAt(0.5f, 5)};
    struct Case {
        int count;
        float expectedX; // 0: the empty hit
    };
    // The first four distances are 3, 1, 2, 1, so a count of 4 has a tie at 1 that goes to the
    // later hit, x = 4. A count of 5 adds the hit at 0.5, which wins. Counts of 0 and -1 give the
    // empty hit, and 99 is held to the five entries of the array.
    for (Case c : {Case{5, 5}, Case{4, 4}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-1, 0}, Case{99, 5}}) {
        SCOPED_TRACE(c.count);
        engine::RaycastHit first = RaycastUtils::GetFirstHitInfo(hits, c.count);
        EXPECT_EQ(first.Point.x, c.expectedX);
        // No entry in the array has x = 0, so this value can stand for the empty hit without being
        // mistaken for a real one.
        if (c.expectedX == 0) {
            EXPECT_EQ(first.Distance, 0.0f);
        }
    }
}

// Gives each test a live, empty scene named Level and points the asset loader at
// MERROWBY_ASSETS_DIR. The asset roots are shared by the whole process, so they are saved before
// the change and put back afterwards.
class SceneHelpersTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Must come before SetRoots, or TearDown would restore the test's own roots.
        m_Roots = engine::Assets::Roots();
        engine::Assets::Clear();
        engine::Assets::SetRoots({MERROWBY_ASSETS_DIR});
        m_Scene = engine::World::Instance().AddScene(engine::World::Instance().NewScene("Level"));
        m_Scene->GoLive();
    }
    void TearDown() override {
        // The base class tears down first, while assets that the scene's components may refer to,
        // such as a playing clip, are still loaded.
        WorldTest::TearDown();
        engine::Assets::Clear();
        engine::Assets::SetRoots(m_Roots);
    }
    engine::Scene* m_Scene = nullptr;
    std::vector<std::string> m_Roots;
};

// The farther crate is created first, so the right answer cannot come from creation order alone.
// The ray runs along z from the origin through both crates.
TEST_F(SceneHelpersTest, RaycastUtils_SharedBufferTakesARealQuery) {
    for (float z : {6.0f, 3.0f}) {
        engine::SceneObject* crate = m_Scene->CreateObject("Crate at " + std::to_string(int(z)));
        crate->GetTransform().SetPosition({0, 0, z});
        crate->AddComponent<engine::BoxCollider>();
    }
    // The buffer is shared between callers, so only the first `count` entries belong to this
    // query; the pick has to be given that count.
    int count = engine::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f, RaycastUtils::RaycastHits.data(),
                                            RaycastUtils::MAX_HITS);
    ASSERT_EQ(count, 2);
    engine::RaycastHit first = RaycastUtils::GetFirstHitInfo(RaycastUtils::RaycastHits, count);
    ASSERT_NE(first.Collider, nullptr);
    EXPECT_EQ(first.Collider->GetObject()->Name(), "Crate at 3");
    // The distance is measured to the near face, not the centre: a crate at z = 3 that reaches 0.5
    // to each side is hit at 2.5.
    EXPECT_NEAR(first.Distance, 2.5f, 1e-4f);
}

// The masks are constants in code, while Layers::Mask looks the layers up by name. Comparing the
// two catches a layer that was renamed or moved on one side only.
TEST(LayerMasksTest, LayerMasks_MatchTheLevelsLayerNames) {
    struct Case {
        uint32_t mask;
        const char* layer;
    };
    const Case cases[] = {{LayerMasks::Default, "Default"},
                          {LayerMasks::Enemy, "Enemy"},
                          {LayerMasks::Player, "Player"},
                          {LayerMasks::Interaction, "Interaction"},
                          {LayerMasks::Pickup, "Pickup"},
                          {LayerMasks::Decoy, "Decoy"},
                          {LayerMasks::PostProcessing, "PostProcessing"},
                          {LayerMasks::Weapon, "Weapon"},
                          {LayerMasks::Breakable, "Breakable"},
                          {LayerMasks::Fragment, "Fragment"},
                          {LayerMasks::FPV, "FPV"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.mask, engine::Layers::Mask({c.layer})) << c.layer;
    // The combined masks are pinned as plain numbers, so adding or dropping a layer in either set
    // has to be repeated here. The two differ by 256: one has bit 9 where the other has bit 8.
    EXPECT_EQ(LayerMasks::TargetOfEnemyProjectiles, 34305u);
    EXPECT_EQ(LayerMasks::TargetOfPlayersProjectiles, 34049u);
}

// The helpers accept null for the component, the clip or the button and then do nothing or answer
// false or nullptr; each group below checks that beside the normal case.
TEST_F(SceneHelpersTest, SceneUtils_TagsNamedWidgetsFlatVectorsSoundsAndButtons) {
    struct Case {
        std::string_view tag;
        bool player, enemy, hidingPlace;
    };
    for (Case c : {Case{Tags::Player, true, false, false}, Case{Tags::Enemy, false, true, false},
                   Case{Tags::HidingPlace, false, false, true}, Case{"Untagged", false, false, false}}) {
        engine::SceneObject* o = m_Scene->CreateObject("Tagged");
        o->SetTag(std::string(c.tag));
        auto* collider = o->AddComponent<engine::BoxCollider>();
        EXPECT_EQ(SceneUtils::IsPlayer(collider), c.player) << c.tag;
        EXPECT_EQ(SceneUtils::IsEnemy(collider), c.enemy) << c.tag;
        EXPECT_EQ(SceneUtils::IsHidingPlace(collider), c.hidingPlace) << c.tag;
    }
    EXPECT_FALSE(SceneUtils::IsPlayer(nullptr));

    // Named widgets, the inactive ones only when asked.
    engine::SceneObject* view = m_Scene->CreateObject("View");
    auto* owner = view->AddComponent<engine::Image>();
    engine::SceneObject* panel = m_Scene->CreateObject("Panel", view);
    engine::SceneObject* icon = m_Scene->CreateObject("Icon", panel);
    auto* iconImage = icon->AddComponent<engine::Image>();
    // Only the panel is switched off. The icon keeps its own flag but is inactive through its
    // parent, so the search must judge the whole hierarchy.
    panel->SetActive(false);
    EXPECT_EQ(SceneUtils::GetComponentInChildren<engine::Image>(owner, "Icon", true), iconImage);
    EXPECT_EQ(SceneUtils::GetComponentInChildren<engine::Image>(owner, "Icon", false), nullptr);
    EXPECT_EQ(SceneUtils::GetComponentInChildren<engine::Image>(owner, "Panel", true), nullptr) << "no image there";
    EXPECT_EQ(SceneUtils::GetComponentInChildren<engine::Image>(nullptr, "Icon", true), nullptr);

    // Flattening sets the height y to 0 and keeps x and z; it does not move z into y.
    EXPECT_EQ(SceneUtils::To2D({1.5f, 7.0f, -2.0f}), Vector3(1.5f, 0.0f, -2.0f));

    const auto* clip = engine::Assets::Load<engine::AudioClip>("sounds/ui/click.wav");
    ASSERT_NE(clip, nullptr);
    auto* source = m_Scene->CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    // The two calls with a null come before the real one, because IsPlaying can only show that
    // they did nothing while the source is still silent.
    SceneUtils::TryPlayOneShot(source, nullptr);
    SceneUtils::TryPlayOneShot(nullptr, clip);
    EXPECT_FALSE(source->IsPlaying());
    SceneUtils::TryPlayOneShot(source, clip);
    EXPECT_TRUE(source->IsPlaying());

    int clicks = 0;
    auto* button = m_Scene->CreateObject("Button")->AddComponent<engine::Button>();
    SceneUtils::AddClickListener(nullptr, [&clicks] { ++clicks; });
    SceneUtils::AddClickListener(button, [&clicks] { ++clicks; });
    engine::PointerEventData click;
    // The click goes straight to the button's handler, so no canvas, layout or raycast is needed.
    button->OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
    SceneUtils::RemoveAllListeners(nullptr);
    SceneUtils::RemoveAllListeners(button);
    button->OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
}

// {n:0} rounds to a whole number and {n:00} also pads to two digits. Halves round away from zero:
// 2.5 gives 3 and -2.5 gives -3. Doubled braces become single ones. A placeholder with no matching
// argument or with an unsupported format such as N2 stays in the text as written. A float is cut
// to 7 significant digits, while a double keeps its full form, as 0.1 + 0.2 shows.
TEST(StringUtilsTest, StringUtils_FormatWithFollowsTheCompositeFormats) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    const Case cases[] = {
        {"1 : 02 : 05", StringUtils::FormatWith("{0} : {1:00} : {2:00}", 1, 2, 5)},
        {"07", StringUtils::FormatWith("{0:00}", 7)},
        {"123", StringUtils::FormatWith("{0:00}", 123)},
        {"SPEED +25%", StringUtils::FormatWith("{0} +{1:0}%", "SPEED", 0.25f * 100.0f)},
        {"3 / 2.5", StringUtils::FormatWith("{0:0} / {1}", 2.5f, 2.5f)},
        {"-3 m", StringUtils::FormatWith("{0:0} m", -2.5)},
        {"04 %", StringUtils::FormatWith("{0:00} %", 3.5f)},
        {"0.1 1000000 0.30000000000000004", StringUtils::FormatWith("{0} {1} {2}", 0.1f, 1e6f, 0.1 + 0.2)},
        // Floats show at most 7 significant digits, in their shortest plain form.
        {"0.3333333 1234568 70%", StringUtils::FormatWith("{0} {1} {2}%", 1.0f / 3.0f, 1234567.9f, 0.7f * 100.0f)},
        {"-0.25 0 100000000 0.000001234568",
         StringUtils::FormatWith("{0} {1} {2} {3}", -0.25f, -0.0f, 1e8f, 1.2345678e-6f)},
        {"9.999999 3 inf",
         StringUtils::FormatWith("{0} {1} {2}", 9.999999f, 2.9999998f, std::numeric_limits<float>::infinity())},
        {"Teddy.Bear x2", StringUtils::FormatWith("{0}.{1} x{2}", std::string("Teddy"), "Bear", 2)},
        {"True False", StringUtils::FormatWith("{0} {1}", true, false)},
        {"{0} and {1}", StringUtils::FormatWith("{{0}} and {{1}}", 5)},
        {"a {2} b", StringUtils::FormatWith("{0} {2} {1}", "a", "b")},
        {"{x} {0:N2} {-1} { } 5", StringUtils::FormatWith("{x} {0:N2} {-1} { } {0}", 5)},
        {"open { 5 and }", StringUtils::FormatWith("open { {0} and }", 5)},
        {"unclosed {0", StringUtils::FormatWith("unclosed {0", 1)},
        {"", StringUtils::FormatWith("", 1)},
        {"no args {0}", StringUtils::FormatWith("no args {0}")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// One fixed offset between cases would not do: in Unicode Cyrillic а lies 32 above its capital, ё
// lies 80 above, and ř directly follows Ř. A byte that is not valid UTF-8 must pass through
// unchanged without stopping the rest from being converted.
TEST(StringUtilsTest, StringUtils_UpperCaseCoversTheGamesLanguages) {
    struct Case {
        std::string text;
        std::string upper;
    };
    // The ÷ sign is a trap: it lies among the lower-case Latin letters, 32 above ×, so a blanket
    // shift of that block would change it.
    const Case cases[] = {
        {"Speed +25%", "SPEED +25%"},
        {"Rychlost čáp řeší žížaly ůň ďťě", "RYCHLOST ČÁP ŘEŠÍ ŽÍŽALY ŮŇ ĎŤĚ"},
        {"Velocidade ação ç ã õ é", "VELOCIDADE AÇÃO Ç Ã Õ É"},
        {"Скорость ёлка", "СКОРОСТЬ ЁЛКА"},
        {"Швидкість ґанок їжак єнот", "ШВИДКІСТЬ ҐАНОК ЇЖАК ЄНОТ"},
        {"ALREADY 123 ÷ €", "ALREADY 123 ÷ €"},
        {std::string("bad \xFF byte"), std::string("BAD \xFF BYTE")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::ToUpper(c.text), c.upper);
}

// The input holds a backslash and the letter n as two characters, which become a line feed
// followed by a carriage return, in that order. Other backslashes stay, including one at the very
// end with nothing after it.
TEST(StringUtilsTest, StringUtils_LineBreaksAndEmptyTexts) {
    EXPECT_EQ(StringUtils::FixLineBreaks("Two\\nlines"), "Two\n\rlines");
    EXPECT_EQ(StringUtils::FixLineBreaks("No break \\ here\\"), "No break \\ here\\");
    EXPECT_EQ(StringUtils::FixLineBreaks(""), "");
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(""));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty("x"));
    EXPECT_TRUE(StringUtils::HasValue("x"));
    EXPECT_FALSE(StringUtils::HasValue(""));
}

// A level of 0 means that none could be read. In these cases the number after the dash counts only
// when a space comes later: "API-33 (" gives 33, but "API-34" at the end of the text gives 0, and
// so does "18-amd64". A space before the number is accepted, as in "X- 7 ".
TEST(DeviceQueriesTest, DeviceQueries_ApiLevelFromTheSystemDescriptionAndLowMemory) {
    struct Case {
        const char* description;
        int level;
    };
    for (Case c : {Case{"Android OS 13 / API-33 (TP1A/123)", 33}, Case{"Android OS 5.1 / API-22 ", 22},
                   Case{"Android OS 14 / API-34", 0}, Case{"API-abc", 0}, Case{"Linux 6.1.0", 0},
                   Case{"Linux 6.1.0-18-amd64", 0}, Case{"X- 7 ", 7}}) {
        EXPECT_EQ(AndroidUtils::ParseAPILevel(c.description), c.level) << c.description;
    }
    // The desktop has no platform level: the description decides, once.
    int level = AndroidUtils::GetAPILevel();
    EXPECT_EQ(level, AndroidUtils::ParseAPILevel(engine::Device::OperatingSystem()));
    EXPECT_EQ(AndroidUtils::GetAPILevel(), level);

    // The limit is exclusive: 1999 MB counts as low memory and 2000 MB does not. The device query
    // must apply the same limit to the memory the device reports.
    EXPECT_TRUE(SystemUtils::IsLowMemory(1999));
    EXPECT_FALSE(SystemUtils::IsLowMemory(2000));
    EXPECT_EQ(SystemUtils::IsLowMemoryDevice(), engine::Device::SystemMemoryMB() < 2000);
}

} // namespace
