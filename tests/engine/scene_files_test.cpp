// Scene files, templates, bad input and asynchronous loading, on small fixture scenes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/WorldFixture.h"

using namespace engine;

// Exercises the way from JSON text to living objects: the reader, the builder that fills component
// fields, templates, and loading on a worker thread. Two small components declare fields of
// several kinds, and fixture scenes set them well or badly. Most tests capture the log, load a
// scene and then compare both the lines and the surviving objects, because a bad value should cost
// one line and not the whole scene. Scenes, asset roots and scene time are shared state, so the
// order of loads and steps within a test matters.
enum class ESwitchKind { Light, Heavy };
// The table is static because a span does not own its entries; a local array would be gone on
// return. Its names are also the ones listed in the "one of: Light, Heavy" message.
inline std::span<const EnumEntry> EnumTable(ESwitchKind) {
    static const EnumEntry table[] = {{"Light", 0}, {"Heavy", 1}};
    return table;
}

class TestLamp : public Component {
public:
    // Tests of bad input rely on this default: a rejected value must leave 2.0 in place.
    float Range = 2.0f;
    Color Tint;
    // Not listed in Fields, so scene data cannot set it; only OnAwake turns it true.
    bool awoken = false;
    void OnAwake() override { awoken = true; }
    // The quoted names are the keys a scene file must use. A key that matches none of them, such
    // as "Rnage", is reported as unknown.
    void Fields(FieldVisitor& v) override {
        Field(v, "Range", Range);
        Field(v, "Tint", Tint);
    }
};
REGISTER_COMPONENT(TestLamp);

class TestSwitch : public Component {
public:
    // Both pointers only refer to components owned elsewhere. Null is also what remains when a
    // reference in the file cannot be resolved.
    TestSwitch* Target = nullptr;
    TestLamp* Lamp = nullptr;
    ESwitchKind Kind = ESwitchKind::Light;
    std::vector<float> Delays;
    void Fields(FieldVisitor& v) override {
        Field(v, "Target", Target);
        Field(v, "Lamp", Lamp);
        Field(v, "Kind", Kind);
        Field(v, "Delays", Delays);
    }
};
REGISTER_COMPONENT(TestSwitch);

namespace {

class SceneFilesTest : public WorldTest {
protected:
    // The base fixture is set up first, then assets are pointed at the fixtures, so every scene
    // name below resolves there.
    void SetUp() override {
        WorldTest::SetUp();
        UseAssetsFrom(MERROWBY_FIXTURES_DIR);
    }
};

TEST_F(SceneFilesTest, GoodFileBuildsObjectsComponentsTemplatesAndReferences) {
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("Good");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    ASSERT_EQ(scene->RootCount(), 2u);
    EXPECT_EQ(scene->Root(1)->Layer(), 9);
    SceneObject* root = scene->FindRoot("scene");
    SceneObject* hall = root->FindChild("Hall");
    EXPECT_EQ(hall->Tag(), "Concrete");
    EXPECT_EQ(hall->Layer(), 10);
    EXPECT_NEAR(Math::Distance(hall->GetTransform().Position(), {1, 2, 3}), 0.0f, 1e-5f);

    TestLamp* lamp = hall->FindChild("Lamp")->GetComponent<TestLamp>();
    EXPECT_FALSE(lamp->GetObject()->ActiveSelf());
    EXPECT_FALSE(lamp->awoken) << "an inactive object is not awoken at load";
    EXPECT_FLOAT_EQ(lamp->Range, 4.5f);
    // A colour channel is stored from 0 to 1, so the byte 128 becomes 128/255, about 0.502.
    EXPECT_FLOAT_EQ(lamp->Tint.g, 128.0f / 255.0f);

    SceneObject* door = root->FindChild("TestDoor");
    ASSERT_NE(door, nullptr) << "an instance is named after its template";
    TestSwitch* doorSwitch = door->GetComponent<TestSwitch>();
    TestSwitch* rootSwitch = root->GetComponent<TestSwitch>();
    EXPECT_EQ(rootSwitch->Target, doorSwitch);
    EXPECT_EQ(rootSwitch->Lamp, lamp);
    EXPECT_EQ(rootSwitch->Kind, ESwitchKind::Heavy);
    // The instance's switch must find the lamp of its own Panel, while the root's switch, outside
    // the template, points at the lamp in the hall.
    EXPECT_EQ(doorSwitch->Lamp, door->FindChild("Panel")->GetComponent<TestLamp>()) << "resolved inside the template";
    EXPECT_EQ(doorSwitch->Kind, ESwitchKind::Light);
    EXPECT_EQ(doorSwitch->Delays, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(doorSwitch->Lamp->Range, 9.0f) << "override on a child";
    EXPECT_TRUE(doorSwitch->Lamp->awoken);

    // At run time a template instantiates under a parent and comes to life at once.
    SceneObject* more = Assets::Load<Template>("templates/TestDoor.json")->Instantiate(hall);
    EXPECT_EQ(more->Name(), "TestDoor");
    EXPECT_TRUE(more->FindChild("Panel")->GetComponent<TestLamp>()->awoken);
    // The earlier instance had its Range overridden to 9; this one still gets the template's 1, so
    // an override must not leak into the shared template.
    EXPECT_FLOAT_EQ(more->FindChild("Panel")->GetComponent<TestLamp>()->Range, 1.0f);
}

TEST_F(SceneFilesTest, BadInputGivesOneLineEachAndKeepsTheRest) {
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("Bad");
    ASSERT_NE(scene, nullptr);
    struct Expected {
        const char* part;
    } expected[] = {
        {"scenes/Bad.json: object \"Unknown\", component 0: unknown component type \"NoSuchComponent\""},
        {"object \"WrongType\", TestLamp, field \"Range\": expected a number, found a string"},
        {"object \"Dangling\", TestSwitch, field \"Target\": dangling reference to \"nobody\""},
        {"object \"NoTemplate\": missing template \"templates/Missing.json\""},
        {"object \"Typo\", TestLamp: unknown field \"Rnage\""},
        {"object \"BadEnum\", TestSwitch, field \"Kind\": unknown value \"Huge\" (one of: Light, Heavy)"},
        {"\"Typo\" has no component TestSwitch"},
    };
    // Counting exactly one match catches both a lost message and one that is repeated.
    for (const Expected& e : expected)
        EXPECT_EQ(log.Count(e.part), 1u) << e.part;
    EXPECT_EQ(scene->RootCount(), 7u) << "only the object without its template is missing";
    SceneObject* wrong = scene->FindRoot("WrongType");
    EXPECT_FLOAT_EQ(wrong->GetComponent<TestLamp>()->Range, 2.0f) << "a wrong value keeps the default";
    EXPECT_FLOAT_EQ(wrong->GetComponent<TestLamp>()->Tint.r, 1.0f);
    EXPECT_FLOAT_EQ(scene->FindRoot("Survivor")->GetComponent<TestLamp>()->Range, 3.0f);
    EXPECT_EQ(scene->FindRoot("Dangling")->GetComponent<TestSwitch>()->Target, nullptr);
}

TEST_F(SceneFilesTest, MalformedOrMissingSceneFailsWithTheFileAndPlace) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Malformed"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("scenes/Malformed.json: malformed data"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("line 1"), std::string::npos) << log.Lines()[0];
    // Cleared so that the next check can only be met by the line of the missing scene.
    log.Clear();
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Missing asset \"scenes/Nowhere.json\""));
    EXPECT_EQ(SceneManager::LoadScene("../secrets"), nullptr);
    // None of the three failed loads may leave a half-made scene in the world.
    EXPECT_EQ(World::Instance().SceneCount(), 0u);
}

// Columns count from 1 and point at the last character read: in {"x": 1e400} the number spans
// columns 7 to 11, so 11 is reported. Text that ends too early is placed one past its end, so
// seven characters give column 8.
TEST(DataDocumentTest, EveryErrorOfTheReaderIsOneLineWithTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* place;
    } cases[] = {
        {"{\"x\": 1e400}", "at line 1, column 11: number overflow parsing '1e400'"},
        {"{\n  \"a\": 1,\n  \"b\": [-1e400]\n}", "at line 3, column 14: number overflow parsing '-1e400'"},
        {"{\"x\": 1", "parse error at line 1, column 8"},
        {"{\"x\": \"\xff\"}", "parse error at line 1, column 8"},
        {"{} {}", "parse error at line 1, column 4"},
        {"", "parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(DataDocument::Parse(c.text, "levels/Broken.json", &error), nullptr);
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind("levels/Broken.json: malformed data: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(DataDocumentTest, DeeplyNestedDataParsesAndFreesWithoutRunningOutOfStack) {
    // Deep enough that a parser or destructor recursing once per level would be likely to exhaust
    // the stack.
    constexpr int DEPTH = 200000;
    std::string text = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    std::string error;
    std::unique_ptr<DataDocument> doc = DataDocument::Parse(text, "deep.json", &error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_EQ(doc->Root().At(0).At(0).Size(), 1u);
    // Freed here explicitly, so that destroying the deep tree is part of what is tested.
    doc.reset();
    // Cut short deep inside, the half-built document is freed as well.
    EXPECT_EQ(DataDocument::Parse(text.substr(0, DEPTH + 10), "deep.json", &error), nullptr);
    // The cut text has 200000 opening and 10 closing brackets, which leaves 199990 arrays open
    // when the input ends.
    EXPECT_NE(error.find("deep.json: malformed data"), std::string::npos) << error;
}

TEST_F(SceneFilesTest, ANumberTooLargeInASceneOrTemplateIsOneLineWithTheFileAndPlace) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("HugeNumber"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("scenes/HugeNumber.json: malformed data: at line 3"), std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("'1e400'"), std::string::npos) << log.Lines()[0];

    log.Clear();
    // Here the oversized number sits in a template, so only that template is lost and the scene
    // around it still loads.
    Scene* scene = SceneManager::LoadScene("HugeTemplate");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count("templates/HugeNumber.json: malformed data: at line 2"), 1u);
    EXPECT_NE(scene->FindRoot("Kept"), nullptr);
}

TEST_F(SceneFilesTest, ValuesOutOfTheRangeOfTheirFieldAreReportedAndKeepTheDefault) {
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("OutOfRange");
    ASSERT_NE(scene, nullptr);
    const char* expected[] = {
        "scenes/OutOfRange.json: object \"TooFar\", field \"position\": expected [x, y, z], found an array",
        "scenes/OutOfRange.json: object \"TooHigh\", field \"layer\": the integer is out of range",
        "scenes/OutOfRange.json: object \"TooBright\", TestLamp, field \"Range\": the number is out of range",
    };
    for (const char* line : expected)
        EXPECT_EQ(log.Count(line), 1u) << line;
    EXPECT_EQ(scene->FindRoot("TooFar")->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(scene->FindRoot("TooHigh")->Layer(), 0);
    // Range is a float, with a largest finite value near 3.4e38, so a number may be valid JSON and
    // still not fit the field.
    EXPECT_FLOAT_EQ(scene->FindRoot("TooBright")->GetComponent<TestLamp>()->Range, 2.0f);
}

TEST_F(SceneFilesTest, AWrongTypedNameOrTagIsReported) {
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("WrongName");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count("scenes/WrongName.json: object \"Object\", field \"name\": expected a string, found an "
                        "integer"),
              1u);
    EXPECT_EQ(log.Count("scenes/WrongName.json: object \"Object\", field \"tag\": expected a string, found an "
                        "integer"),
              1u);
    // Both faults are on the same object; the wrong name must not hide the wrong tag, and nothing
    // else may be logged.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(scene->Root(0)->Name(), "Object");
}

// Objects nested `depth` deep in one scene's objects, the innermost given by `innermost`.
std::string NestedObjects(int depth, const std::string& innermost) {
    // The result has depth + 1 levels: a depth of 2 gives N, N inside it, then the innermost
    // object.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"name\": \"N\", \"children\": [";
    text += innermost;
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// Counts the object itself and follows first children only, which is enough for the single chains
// built here. The object must not be null.
int Depth(const SceneObject* object) {
    int depth = 1;
    while (object->ChildCount() > 0) {
        object = object->Child(0);
        ++depth;
    }
    return depth;
}

// In the second case 60 outer objects hold a template that is 200 levels deep, 260 in all. The
// limit of 256 is thus reached inside the template, at its 196th level, and the line names the
// template's file instead of the scene's.
TEST_F(SceneFilesTest, ObjectsNestedTooDeepAreLeftOutWithOneLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* where; // the start of the line: the file and place where the limit is reached
    } cases[] = {
        {"ten thousand levels", NestedObjects(10000, "{\"name\": \"Bottom\"}"), "scenes/Deep.json: object \"N/N/N/"},
        {"through a template", NestedObjects(60, "{\"template\": \"templates/Deep.json\"}"),
         "templates/Deep.json: object \"Object/L1/L2/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::unique_ptr<DataDocument> doc = DataDocument::Parse(c.text, "scenes/Deep.json", &error);
        ASSERT_NE(doc, nullptr) << error;
        LogCapture log;
        SceneBuilder builder("scenes/Deep.json");
        std::unique_ptr<SceneObject> root = builder.Build(doc->Root(), "");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind(c.where, 0), 0u) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("nested deeper than 256 levels"), std::string::npos) << log.Lines()[0];
        // The tree is cut at the limit, not dropped: levels 1 to 256 are kept.
        EXPECT_EQ(Depth(root.get()), 256);
    }
    // A deep template alone is within the limit.
    LogCapture log;
    const Template* deep = Assets::Load<Template>("templates/Deep.json");
    ASSERT_NE(deep, nullptr);
    SceneObject* instance = deep->Instantiate();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Depth(instance), 200);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(SceneFilesTest, ControlCharactersFromAFileReachTheLogEscaped) {
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("Escapes"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // The expected text holds literal backslashes. Besides ESC and BEL it covers U+009B, a control
    // character that takes the two bytes C2 9B in UTF-8.
    EXPECT_NE(line.find("unknown key \"\\x1B[2J\\x1B]0;owned\\x07\\xC2\\x9B31m\""), std::string::npos) << line;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would fail
    // the comparison.
    for (char c : line)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

TEST_F(SceneFilesTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Good");
    std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync("Good", ELoadMode::Additive);
    // Activation is forbidden before the first Step, so the load cannot finish before the hold is
    // in place.
    load->SetAllowActivation(false);
    float last = 0.0f;
    // The file is read on a worker: frames go on meanwhile (headless frames take microseconds).
    for (int i = 0; i < 1000000 && load->Progress() < 0.9f; ++i) {
        Step();
        EXPECT_GE(load->Progress(), last);
        last = load->Progress();
    }
    // Extra frames show that the load really waits at 0.9 and was not just passing through.
    Step(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(World::Instance().SceneCount(), 1u) << "not activated yet";
    load->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(World::Instance().SceneCount(), 2u);
    EXPECT_EQ(SceneManager::ActiveScene(), World::Instance().GetScene(0)) << "an additive load keeps the active scene";

    // A replacing load unloads the others, keeps persistent objects and restarts scene time.
    SceneObject* kept = World::Instance().GetScene(0)->CreateObject("kept");
    kept->DontDestroyOnLoad();
    Step(30);
    // Scene time must be well past 0.1 first, or the check for a restart at the end would prove
    // nothing.
    EXPECT_GT(Time::SceneTime(), 0.4f);
    std::shared_ptr<AsyncLoad> replace = SceneManager::LoadSceneAsync("Good");
    for (int i = 0; i < 1000000 && !replace->IsDone(); ++i)
        Step();
    EXPECT_EQ(World::Instance().SceneCount(), 1u);
    EXPECT_EQ(SceneManager::ActiveScene(), replace->GetScene());
    // Comparing pointers shows that the same object outlived its scene, not that a copy was made.
    EXPECT_EQ(World::Instance().FindObject("kept"), kept);
    EXPECT_LT(Time::SceneTime(), 0.1f);
}

// Dots are judged by whole path segments: "a/..b/c" passes because "..b" is an ordinary name,
// while "a/../../b" is refused.
TEST(AssetsTest, PathGuardRefusesAbsoluteAndParentPaths) {
    struct Case {
        const char* path;
        bool valid;
    } cases[] = {
        {"scenes/Good.json", true}, {"Texts/en", true},   {"/etc/passwd", false},
        {"../assets/x", false},     {"a/../../b", false}, {"", false},
        {"C:/windows", false},      {"a\\b", false},      {"..", false},
        {"a/..b/c", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Assets::IsValidPath(c.path), c.valid) << c.path;
    LogCapture log;
    std::string bytes;
    // Reading must apply the same guard itself, so a caller that skips IsValidPath is still
    // refused.
    EXPECT_FALSE(Assets::ReadFile("../CMakeLists.txt", bytes));
    EXPECT_TRUE(log.Contains("Refused asset path \"../CMakeLists.txt\": \"..\" is not allowed"));
}

TEST(AssetsTest, TextLosesItsByteOrderMark) {
    std::string error;
    auto doc = DataDocument::Parse("\xEF\xBB\xBF{\"a\": 1}", "bom.json", &error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_EQ(doc->Root().Get("a").AsInt(), 1);
    // The roots are shared by all tests, so they are saved here and put back before the ASSERT,
    // which would leave the test early on failure.
    auto saved = Assets::Roots();
    Assets::SetRoots({MERROWBY_FIXTURES_DIR});
    const std::string* text = Assets::LoadText("texts/bom.txt");
    Assets::SetRoots(saved);
    ASSERT_NE(text, nullptr);
    // The text is read after the roots were changed back, so the loaded string has to outlive that
    // change.
    EXPECT_EQ(*text, "1 Ahoj\n");
}

} // namespace
