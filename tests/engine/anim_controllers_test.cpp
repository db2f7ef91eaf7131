// The game's own animator controllers (assets/animators): each loads without a complaint and has the parameters
// the game's code sets by name, and a few play as their objects need.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Registry.h"
#include "support/WorldFixture.h"

using namespace engine;

// Stands in for the hiding mark's own component: counts the close event.
class MarkProbe : public Component {
public:
    int closed = 0;
    void OnMarkClosed() { ++closed; }
};
// Runs during static initialization, before a test starts. The string is the name under which a
// clip's event finds the method, so it must match the event name in the controller file.
static const bool s_MarkProbe = Registry::RegisterMethod<MarkProbe>("OnMarkClosed", &MarkProbe::OnMarkClosed);

namespace {

class ControllersTest : public WorldTest {
protected:
    // Saves the current asset roots before replacing them, so that TearDown can put them back for
    // later tests in the same process. The cache is cleared first, so each controller is loaded
    // from the game's own assets folder.
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({std::string(MERROWBY_SOURCE_DIR) + "/assets"});
        m_Scene = World::Instance().AddScene(World::Instance().NewScene("Controllers"));
        m_Scene->GoLive();
    }
    // The world goes down before the assets are cleared, because its animators point at
    // controllers that the asset cache hands out.
    void TearDown() override {
        WorldTest::TearDown();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }
    // Builds an object with the named children and then gives it the controller. A path holds at
    // most one slash and its parent must come earlier in the list: {"Model", "Model/Arm"} creates
    // Model under the object, then finds it and creates Arm under it.
    Animator* Make(const char* controller, std::initializer_list<const char*> children) {
        SceneObject* o = m_Scene->CreateObject("Thing");
        for (const char* path : children) {
            SceneObject* parent = o;
            std::string p(path);
            size_t slash = p.find('/');
            if (slash != std::string::npos) parent = o->FindChild(p.substr(0, slash));
            m_Scene->CreateObject(slash == std::string::npos ? p : p.substr(slash + 1), parent);
        }
        Animator* a = o->AddComponent<Animator>();
        a->SetController(Assets::Load<AnimatorController>(controller));
        return a;
    }
    std::vector<std::string> m_Roots;
    Scene* m_Scene = nullptr;
};

TEST_F(ControllersTest, EveryControllerLoadsCleanlyWithTheParametersTheGameSets) {
    using T = EAnimatorParameterType;
    // Each row is the full parameter list of its file, since the sizes are compared too. A
    // parameter added to a controller fails here until it is listed.
    struct Case {
        const char* file;
        std::vector<std::pair<const char*, T>> parameters;
    } cases[] = {
        {"Door.json", {{"open", T::Bool}, {"openBackward", T::Bool}}},
        {"Guard.json", {{"Speed", T::Float}, {"Alerted", T::Bool}, {"Attack", T::Trigger}}},
        {"Bystander.json", {{"Walk", T::Bool}, {"Idle", T::Bool}}},
        {"Activate.json", {{"activate", T::Bool}}},
        {"Interaction.json", {{"interaction", T::Bool}}},
        {"Glint.json", {{"on", T::Bool}}},
        {"HangingBody.json", {{"state", T::Int}}},
        {"HidingMark.json", {{"State", T::Int}}},
        {"HidingBox.json", {{"Idle", T::Bool}, {"Speed", T::Float}}},
        {"Pickup.json", {{"activate", T::Bool}}},
        {"VIPShaftDoors.json", {{"open", T::Bool}, {"refuse", T::Bool}}},
        {"Platform.json", {}},
    };
    // Adds 1 for each .json file directly in the folder, so a controller without a row in the
    // table fails the test.
    size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MERROWBY_SOURCE_DIR) + "/assets/animators"))
        files += entry.path().extension() == ".json";
    EXPECT_EQ(files, std::size(cases)) << "every controller is checked here";
    for (const Case& c : cases) {
        // A fresh capture for each file ties a complaint to the controller that caused it.
        // Lines().front() is evaluated only when the expectation fails, so an empty log is no
        // problem.
        LogCapture log;
        const AnimatorController* controller = Assets::Load<AnimatorController>(std::string("animators/") + c.file);
        ASSERT_NE(controller, nullptr) << c.file;
        EXPECT_TRUE(log.Lines().empty()) << c.file << ": " << log.Lines().front();
        ASSERT_EQ(controller->Parameters().size(), c.parameters.size()) << c.file;
        for (const auto& [name, type] : c.parameters) {
            // A missing parameter gives a negative index. The assertion leaves the test before
            // that index is cast to size_t and used.
            int index = controller->FindParameter(Animator::StringToHash(name));
            ASSERT_GE(index, 0) << c.file << ": " << name;
            EXPECT_EQ(controller->Parameters()[size_t(index)].Type, type) << c.file << ": " << name;
        }
    }
    LogCapture log;
    const Mesh* star = Assets::Load<Mesh>("meshes/Star.obj");
    ASSERT_NE(star, nullptr);
    // A non-null mesh is not proof enough, because a load can also give a fallback mesh.
    EXPECT_FALSE(star->IsFallback());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ControllersTest, DoorSwingsOpenBothWaysAndShut) {
    LogCapture log;
    Animator* door = Make("animators/Door.json", {"Hinge"});
    Transform& hinge = door->GetObject()->FindChild("Hinge")->GetTransform();
    // Brings the angle into the range -180 to 180, so both swing directions compare directly: 265
    // degrees becomes -95.
    auto yaw = [&] {
        float y = Math::EulerAngles(hinge.LocalRotation()).y;
        return y > 180.0f ? y - 360.0f : y;
    };
    Step(30);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f) << "a door starts shut and stays shut";
    struct Case {
        const char* parameter;
        float open;
    } cases[] = {{"open", 95.0f}, {"openBackward", -95.0f}};
    // Both cases use the same door, so the backward swing starts from the shut pose that the
    // forward case left.
    for (const Case& c : cases) {
        door->SetBool(c.parameter, true);
        Step(60);
        EXPECT_NEAR(yaw(), c.open, 0.5f) << c.parameter;
        EXPECT_TRUE(door->GetBool(c.parameter)) << "the game reads the bool to know the door is open";
        door->SetBool(c.parameter, false);
        // Closing gets 60 frames in all, as many as opening, with a look after the first 10 while
        // the door must still be on its way.
        Step(10);
        EXPECT_GT(std::fabs(yaw()), 1.0f) << c.parameter << ": it swings shut, not snaps";
        Step(50);
        EXPECT_NEAR(yaw(), 0.0f, 0.5f) << c.parameter;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ControllersTest, HidingMarkPopsUpAndReportsTheEndOfItsClose) {
    Animator* mark = Make("animators/HidingMark.json", {"Model"});
    MarkProbe* probe = mark->GetObject()->AddComponent<MarkProbe>();
    Transform& model = mark->GetObject()->FindChild("Model")->GetTransform();
    Step(2);
    EXPECT_EQ(model.LocalScale(), Vector3(0.0f));
    mark->SetInteger("State", 1);
    Step(30);
    EXPECT_NEAR(model.LocalScale().x, 1.0f, 1e-4f);
    // Opening must not send the event: a count here would mean it is not tied to the close alone.
    EXPECT_EQ(probe->closed, 0);
    mark->SetInteger("State", 0);
    Step(30);
    EXPECT_EQ(probe->closed, 1);
    EXPECT_EQ(model.LocalScale(), Vector3(0.0f));
    EXPECT_TRUE(mark->IsInState("Hidden"));
}

// Bumps the body the way the level's hanging body does: "state" 2 set during the frame (by the trigger callback),
// put back to the resting state after all frame updates.
class BumpProbe : public Component {
public:
    bool bump = false;
    void OnUpdate() override {
        if (bump) GetObject()->GetComponent<Animator>()->SetInteger("state", 2);
        bump = false;
    }
    // Runs in every frame, bumped or not, so the animator sees the value 2 in just one pass:
    // OnUpdate sets it, the animator reads it, and this puts it back to 0.
    void OnLateUpdate() override { GetObject()->GetComponent<Animator>()->SetInteger("state", 0); }
};

TEST_F(ControllersTest, HangingBodySwingsOnAOneFrameBumpAndSettles) {
    Animator* body = Make("animators/HangingBody.json", {});
    BumpProbe* probe = body->GetObject()->AddComponent<BumpProbe>();
    Step(5);
    probe->bump = true;
    Step(1);
    EXPECT_TRUE(body->IsInState("Bump")) << "animators run between the updates and the late updates";
    // The parameter is already 0 while the state is Bump, so the swing has to go on without its
    // condition holding.
    EXPECT_EQ(body->GetInteger("state"), 0);
    Step(20);
    EXPECT_TRUE(body->IsInState("Bump")) << "the swing plays out";
    Step(120);
    EXPECT_TRUE(body->IsInState("Still"));
}

} // namespace
