// Animator controllers on real scene objects, stepped headless through the frame loop: transitions and cross-fades,
// trigger consumption, exit times, events at their times, the reset on re-activation, playing a named state,
// field tracks on the game's own components and bad controller files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

// A lamp whose colour and glow the door's clip drives through its scene-data fields.
class AnimTestLamp : public Component {
public:
    Color Tint{0.5f, 0.5f, 0.5f, 1.0f};
    float Glow = -1.0f;
    void Fields(FieldVisitor& v) override {
        Field(v, "Tint", Tint);
        Field(v, "Glow", Glow);
    }
};
REGISTER_COMPONENT(AnimTestLamp);

// Counts the animation events that reach the door.
class AnimEventProbe : public Component {
public:
    int halfOpen = 0, opened = 0, ticks = 0;
    float halfOpenAt = -1.0f; // the animator's normalized time when it arrived
    void OnHalfOpen() {
        ++halfOpen;
        halfOpenAt = GetObject()->GetComponent<Animator>()->NormalizedTime();
    }
    void OnOpened() { ++opened; }
    void OnTick() { ++ticks; }
};
REGISTER_COMPONENT(AnimEventProbe);
static const bool s_ProbeMethods =
    Registry::RegisterMethod<AnimEventProbe>("OnHalfOpen", &AnimEventProbe::OnHalfOpen) &&
    Registry::RegisterMethod<AnimEventProbe>("OnOpened", &AnimEventProbe::OnOpened) &&
    Registry::RegisterMethod<AnimEventProbe>("OnTick", &AnimEventProbe::OnTick);

namespace {

constexpr float STEP = 0.0625f; // s; exact in binary, so event frames are exact

class AnimatorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/anim"});
        m_Scene = World::Instance().AddScene(World::Instance().NewScene("Anim"));
        m_Scene->GoLive();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }

    // Door / Leaf / Lamp and Door / Sign, with the probe before the animator.
    Animator* MakeDoor() {
        m_Door = m_Scene->CreateObject("Door");
        m_Leaf = m_Scene->CreateObject("Leaf", m_Door);
        m_Lamp = m_Scene->CreateObject("Lamp", m_Leaf)->AddComponent<AnimTestLamp>();
        m_Sign = m_Scene->CreateObject("Sign", m_Door);
        m_Probe = m_Door->AddComponent<AnimEventProbe>();
        Animator* animator = m_Door->AddComponent<Animator>();
        animator->SetController(Assets::Load<AnimatorController>("animators/Door.json"));
        return animator;
    }
    Animator* MakeMachine() {
        m_Door = m_Scene->CreateObject("Machine");
        m_Probe = m_Door->AddComponent<AnimEventProbe>();
        Animator* animator = m_Door->AddComponent<Animator>();
        animator->SetController(Assets::Load<AnimatorController>("animators/Machine.json"));
        return animator;
    }
    float LeafYaw() const {
        float y = Math::EulerAngles(m_Leaf->GetTransform().LocalRotation()).y;
        return y > 180.0f ? y - 360.0f : y;
    }
    void Frames(int n) { Step(n, STEP); }

    std::vector<std::string> m_Roots;
    Scene* m_Scene = nullptr;
    SceneObject* m_Door = nullptr;
    SceneObject* m_Leaf = nullptr;
    SceneObject* m_Sign = nullptr;
    AnimTestLamp* m_Lamp = nullptr;
    AnimEventProbe* m_Probe = nullptr;
};

TEST_F(AnimatorTest, HashIsStableFnv1aAndNeverZero) {
    // Published FNV-1a test vectors: the hash must not change between runs or builds.
    EXPECT_EQ(Animator::StringToHash(""), int(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), int(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), int(0xbf9cf968u));
    static_assert(Animator::StringToHash("open") != 0, "usable in constant expressions");
    EXPECT_NE(Animator::StringToHash("open"), Animator::StringToHash("Open"));
}

TEST_F(AnimatorTest, ListsParametersWithTypesAndDefaultsAndSetsThemByNameOrHash) {
    LogCapture log;
    Animator* a = MakeDoor();
    ASSERT_EQ(a->Parameters().size(), 4u);
    struct Expected {
        const char* name;
        EAnimatorParameterType type;
        float f;
        int i;
        bool b;
    } expected[] = {{"open", EAnimatorParameterType::Bool, 0, 0, false},
                    {"Speed", EAnimatorParameterType::Float, 0.5f, 0, false},
                    {"State", EAnimatorParameterType::Int, 0, 2, false},
                    {"Knock", EAnimatorParameterType::Trigger, 0, 0, false}};
    for (size_t i = 0; i < 4; ++i) {
        const AnimatorParameter& p = a->Parameters()[i];
        EXPECT_EQ(p.Name, expected[i].name);
        EXPECT_EQ(p.NameHash, Animator::StringToHash(expected[i].name));
        EXPECT_EQ(p.Type, expected[i].type);
        EXPECT_EQ(p.DefaultFloat, expected[i].f);
        EXPECT_EQ(p.DefaultInt, expected[i].i);
        EXPECT_EQ(p.DefaultBool, expected[i].b);
    }
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("State")), 2);
    a->SetFloat(Animator::StringToHash("Speed"), 3.0f);
    a->SetInteger("State", 7);
    a->SetBool("open", true);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(a->GetInteger("State"), 7);
    EXPECT_TRUE(a->GetBool(Animator::StringToHash("open")));
    EXPECT_TRUE(a->HasParameter("Knock"));
    EXPECT_FALSE(a->HasParameter("knock"));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    // A missing name or a wrong type changes nothing and is reported once per name.
    for (int i = 0; i < 3; ++i)
        a->SetBool("Missing", true);
    a->SetFloat("open", 1.0f);
    EXPECT_FALSE(a->GetBool("Missing"));
    EXPECT_FALSE(a->GetBool(Animator::StringToHash("Missing")));
    EXPECT_TRUE(a->GetBool("open"));
    EXPECT_EQ(log.Count("Animator on \"Door\" (animators/Door.json): no parameter \"Missing\" to set"), 1u);
    EXPECT_EQ(log.Count("no parameter"), 1u);
    a->SetInteger(12345, 1);
    EXPECT_EQ(log.Count("no parameter with hash 12345 to set"), 1u);
    EXPECT_EQ(log.Count("parameter \"open\" is a bool, not a float"), 1u);
}

TEST_F(AnimatorTest, BoolStartsCrossFadeThenExitTimeAndEventsFireAtTheirTimes) {
    Animator* a = MakeDoor();
    Frames(2);
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_TRUE(m_Sign->ActiveSelf()) << "the closed clip leaves the sign alone";

    a->SetBool("open", true);
    Frames(1); // the transition starts; the opening state is at its start
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->NextStateHash(), Animator::StringToHash("Opening"));
    EXPECT_NEAR(LeafYaw(), 0.0f, 1e-3f);
    EXPECT_FALSE(m_Sign->ActiveSelf()) << "a switch takes the incoming state's value at once";
    Frames(1); // a quarter of the fade: 0 blended with 5.625 degrees
    EXPECT_NEAR(LeafYaw(), 5.625f * 0.25f, 1e-2f);
    Frames(3); // the fade ends after 0.25 s
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->IsInState("Opening"));
    EXPECT_NEAR(LeafYaw(), 22.5f, 1e-2f);
    EXPECT_EQ(m_Probe->halfOpen, 0);

    Frames(3); // 0.4375 s into the opening
    EXPECT_EQ(m_Probe->halfOpen, 0);
    EXPECT_FALSE(m_Sign->ActiveSelf());
    EXPECT_FLOAT_EQ(m_Lamp->Glow, 0.0f);
    Frames(1); // 0.5 s: the event, the sign and the glow step
    EXPECT_EQ(m_Probe->halfOpen, 1);
    EXPECT_FLOAT_EQ(m_Probe->halfOpenAt, 0.5f);
    EXPECT_TRUE(m_Sign->ActiveSelf());
    EXPECT_FLOAT_EQ(m_Lamp->Glow, 2.0f);
    EXPECT_NEAR(m_Lamp->Tint.r, 0.5f, 1e-5f);

    Frames(8); // 1 s: the last event, then the exit time moves on to the open pose
    EXPECT_EQ(m_Probe->opened, 1);
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_NEAR(LeafYaw(), 90.0f, 1e-2f);
    Frames(10);
    EXPECT_EQ(m_Probe->halfOpen, 1);
    EXPECT_EQ(m_Probe->opened, 1) << "a clip that does not loop fires its events once";

    a->SetBool("open", false);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_NEAR(LeafYaw(), 0.0f, 1e-3f);
}

// The closed pose, once in place, leaves the leaf alone (nothing that mirrors it sees a move), yet puts it back
// whenever something else turns it, and lets go of it as soon as the door opens.
TEST_F(AnimatorTest, AStillPoseLeavesItsTransformsAloneUntilSomethingElseMovesThem) {
    Animator* a = MakeDoor();
    Frames(3);
    ASSERT_TRUE(a->IsInState("Closed"));
    Transform& leaf = m_Leaf->GetTransform();
    uint32_t version = leaf.Version();
    Frames(10);
    EXPECT_EQ(leaf.Version(), version) << "a pose in place is not written again";
    leaf.SetLocalRotation(Math::Euler(Vector3(0, 45, 0)));
    Frames(1);
    EXPECT_NEAR(LeafYaw(), 0.0f, 1e-3f) << "the pose puts a turned leaf back";
    leaf.SetLocalPosition(Vector3(0, 0, 2));
    Frames(1);
    EXPECT_FLOAT_EQ(leaf.LocalPosition().z, 2.0f) << "a pose of the rotation alone keeps the leaf's position";
    EXPECT_NEAR(LeafYaw(), 0.0f, 1e-3f);
    a->SetBool("open", true);
    Frames(2);
    EXPECT_NEAR(LeafYaw(), 5.625f * 0.25f, 1e-2f) << "the cross-fade starts from the held pose";
}

// Headless nothing draws: a part that holds only meshes (a guard's body) keeps its rest pose through the loops,
// while a move that ends somewhere (the alert's start) and a part the game reads (one with a component of its own)
// are posed as before, and the state machine runs on regardless.
TEST_F(AnimatorTest, HeadlessPosesOnlyThePartsThatDoMoreThanDrawWhileItLoops) {
    SceneObject* guard = m_Scene->CreateObject("Guard");
    SceneObject* body = m_Scene->CreateObject("Body", guard);
    m_Scene->CreateObject("Torso", body)->AddComponent<MeshRenderer>();
    SceneObject* head = m_Scene->CreateObject("Head", guard);
    head->AddComponent<MeshRenderer>();
    m_Scene->CreateObject("Eye", head)->AddComponent<MeshRenderer>();
    Animator* a = guard->AddComponent<Animator>();
    a->SetController(Assets::Load<AnimatorController>("animators/Guard.json"));
    auto yaw = [](const SceneObject* o) {
        float y = Math::EulerAngles(o->GetTransform().LocalRotation()).y;
        return y > 180.0f ? y - 360.0f : y;
    };

    Frames(8); // half a second into the idle loop
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(body->GetTransform().LocalPosition(), Math::ZERO) << "a part that only draws keeps its rest pose";
    EXPECT_NEAR(yaw(head), 0.0f, 1e-4f);

    a->SetTrigger("Alert");
    Frames(4); // the cross-fade into the alert, then 0.125 s of its growing head
    EXPECT_TRUE(a->IsInState("Alert"));
    EXPECT_GT(head->GetTransform().LocalScale().x, 1.05f) << "a move that ends somewhere is made";
    Frames(24); // back in the idle loop, the body where the way back left it
    ASSERT_TRUE(a->IsInState("Idle"));
    ASSERT_FALSE(a->IsInTransition());
    Vector3 left = body->GetTransform().LocalPosition();

    head->AddComponent<AnimTestLamp>(); // now the head holds something besides its meshes
    Frames(1);
    float before = yaw(head);
    Frames(4);
    EXPECT_GT(std::abs(yaw(head) - before), 1.0f) << "a part with more than meshes is posed in a loop too";
    EXPECT_EQ(body->GetTransform().LocalPosition(), left);

    a->SetBool("Walk", true);
    Frames(8);
    EXPECT_TRUE(a->IsInState("Walk")) << "transitions run without poses";
    EXPECT_EQ(body->GetTransform().LocalPosition(), left);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator* a = MakeMachine();
    a->SetTrigger("Hit");
    Frames(20); // no transition out of Idle uses the trigger
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->IsTriggerSet("Hit"));

    a->SetFloat("Speed", 1.0f);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Busy"));
    EXPECT_TRUE(a->IsTriggerSet("Hit"));
    Frames(1); // Busy leaves on the trigger and uses it up
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FALSE(a->IsTriggerSet("Hit"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("Busy"));
    Frames(5);
    EXPECT_TRUE(a->IsInState("Busy")) << "without a new trigger the machine stays busy";

    a->SetTrigger("Hit");
    a->ResetTrigger("Hit");
    Frames(2);
    EXPECT_TRUE(a->IsInState("Busy"));
}

TEST_F(AnimatorTest, LoopingStateReachesAFractionalExitTimeOncePerPassAndFiresEventsEachLoop) {
    Animator* a = MakeMachine();
    Frames(11); // 0.6875 of the first pass: past the exit time of 0.5
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(m_Probe->ticks, 1);
    a->SetInteger("state", 1);
    Frames(12); // 1.4375: the exit time of the second pass is not reached yet
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(m_Probe->ticks, 2);
    Frames(1); // 1.5
    EXPECT_TRUE(a->IsInState("Done"));
    Frames(40);
    EXPECT_EQ(m_Probe->ticks, 2) << "the done state plays no clip";

    // Any-state transitions win, and an int condition holds only while it is true.
    a->SetInteger("state", 2);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Bumped"));
    Frames(20);
    EXPECT_TRUE(a->IsInState("Bumped")) << "an any-state transition never restarts its own target";
    a->SetInteger("state", 0);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle")) << "an empty state counts as one second, so its exit time was reached";
}

TEST_F(AnimatorTest, ReactivationPutsParametersAndStateBackToTheirDefaults) {
    Animator* a = MakeDoor();
    a->SetBool("open", true);
    a->SetFloat("Speed", 4.0f);
    a->SetInteger("State", 9);
    a->SetTrigger("Knock");
    Frames(12);
    ASSERT_TRUE(a->IsInState("Opening"));

    struct Case {
        const char* how;
        std::function<void(bool)> toggle;
    } cases[] = {{"object", [&](bool on) { m_Door->SetActive(on); }},
                 {"component", [&](bool on) { a->SetEnabled(on); }}};
    for (const Case& c : cases) {
        a->SetBool("open", true);
        a->SetInteger("State", 9);
        c.toggle(false);
        float yaw = LeafYaw();
        Frames(3);
        EXPECT_EQ(LeafYaw(), yaw) << c.how << ": a stopped animator leaves the pose alone";
        c.toggle(true);
        EXPECT_FALSE(a->GetBool("open")) << c.how;
        EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f) << c.how;
        EXPECT_EQ(a->GetInteger("State"), 2) << c.how;
        EXPECT_FALSE(a->IsTriggerSet("Knock")) << c.how;
        EXPECT_TRUE(a->IsInState("Closed")) << c.how;
        Frames(1);
        EXPECT_NEAR(LeafYaw(), 0.0f, 1e-3f) << c.how;
    }
}

TEST_F(AnimatorTest, PlayJumpsToANamedStateFromItsStartOrAFraction) {
    Animator* a = MakeDoor();
    Frames(1);
    a->Play("Peek"); // the opening clip at double speed, no transition into it
    EXPECT_TRUE(a->IsInState("Peek"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);
    Frames(4); // 0.25 s at speed 2
    EXPECT_EQ(m_Probe->halfOpen, 1);
    EXPECT_NEAR(LeafYaw(), 45.0f, 1e-2f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f);

    a->Play(Animator::StringToHash("Peek")); // again from the start: the event fires again
    Frames(4);
    EXPECT_EQ(m_Probe->halfOpen, 2);

    a->Play("Opening", 0.75f);
    Frames(1);
    EXPECT_NEAR(LeafYaw(), 0.8125f * 90.0f, 1e-2f);
    EXPECT_EQ(m_Probe->halfOpen, 2) << "starting past an event skips it";

    LogCapture log;
    a->Play("Attic");
    a->Play("Attic");
    EXPECT_TRUE(a->IsInState("Opening"));
    EXPECT_EQ(log.Count("to play"), 1u);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndUnscaledAnimatorsRunWhileThePauseHoldsTheGame) {
    struct Case {
        const char* what;
        float speed;
        bool unscaled;
        float timeScale;
        float yaw; // after 0.25 s of real time
    } cases[] = {
        {"normal", 1.0f, false, 1.0f, 22.5f},
        {"double speed", 2.0f, false, 1.0f, 45.0f},
        {"paused game", 1.0f, false, 0.0f, 0.0f},
        {"menu animator while paused", 1.0f, true, 0.0f, 22.5f},
        {"negative speed stops", -1.0f, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Animator* a = MakeDoor();
        a->SetSpeed(c.speed);
        a->SetUsesUnscaledTime(c.unscaled);
        a->Play("Opening");
        Time::SetTimeScale(c.timeScale);
        Frames(4);
        Time::SetTimeScale(1.0f);
        EXPECT_NEAR(LeafYaw(), c.yaw, 1e-2f) << c.what;
        m_Door->Destroy();
        Frames(1);
    }
}

TEST_F(AnimatorTest, EventThatDeactivatesItsObjectStopsTheAnimatorCleanly) {
    Animator* a = MakeDoor();
    static SceneObject* s_Door = nullptr;
    s_Door = m_Door;
    class Closer : public Component {
    public:
        void OnHalfOpen() { s_Door->SetActive(false); }
    };
    static const bool s_Registered = Registry::RegisterMethod<Closer>("OnHalfOpen", &Closer::OnHalfOpen);
    (void)s_Registered;
    m_Door->AddComponent<Closer>();
    a->Play("Opening");
    Frames(8);
    EXPECT_FALSE(m_Door->ActiveSelf());
    EXPECT_EQ(m_Probe->halfOpen, 1);
    Frames(20);
    EXPECT_EQ(m_Probe->opened, 0);
    m_Door->SetActive(true);
    EXPECT_TRUE(a->IsInState("Closed"));
}

TEST_F(AnimatorTest, AnimatedChildDestroyedOrRenamedIsFoundAgainOrLeftAlone) {
    Animator* a = MakeDoor();
    a->Play("Opening");
    Frames(2);
    m_Leaf->FindChild("Lamp")->Destroy();
    Frames(3); // the lamp is gone: its tracks drive nothing, the rest still moves
    EXPECT_NEAR(LeafYaw(), 5.0f * STEP * 90.0f, 1e-2f);

    SceneObject* other = m_Scene->CreateObject("Leaf2", m_Door);
    m_Leaf->SetName("Old");
    other->SetName("Leaf");
    Frames(1);
    float yaw = Math::EulerAngles(other->GetTransform().LocalRotation()).y;
    EXPECT_NEAR(yaw, 6.0f * STEP * 90.0f, 1e-2f) << "the renamed child takes over the track";
}

TEST_F(AnimatorTest, SceneDataNamesTheControllerAndAMissingOneLeavesTheObjectStill) {
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("AnimatedDoor", ELoadMode::Additive);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count("Missing asset \"animators/Nowhere.json\""), 1u);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Lines().back();
    Animator* door = scene->FindRoot("Door")->GetComponent<Animator>();
    Animator* lost = scene->FindRoot("Lost")->GetComponent<Animator>();
    ASSERT_NE(door->Controller(), nullptr);
    EXPECT_EQ(lost->Controller(), nullptr);
    EXPECT_TRUE(lost->Parameters().empty());
    lost->SetBool("open", true);
    lost->Play("Open");
    EXPECT_FALSE(lost->GetBool("open"));
    EXPECT_EQ(lost->CurrentStateHash(), 0);

    door->SetBool("open", true);
    Step(30, STEP);
    EXPECT_TRUE(door->IsInState("Open"));
    EXPECT_EQ(scene->FindRoot("Door")->GetComponent<AnimEventProbe>()->opened, 1);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Lines().back();
}

TEST_F(AnimatorTest, BrokenControllerReportsEachFaultWithFileAndPlaceAndKeepsWhatIsSound) {
    LogCapture log;
    const AnimatorController* c = Assets::Load<AnimatorController>("animators/Broken.json");
    ASSERT_NE(c, nullptr);
    const char* expected[] = {
        "animators/Broken.json: parameters[0]: unknown type \"boolean\"",
        "animators/Broken.json: parameters[1]: the default of \"Speed\" does not fit its type float",
        "animators/Broken.json: parameters[2]: a second parameter named \"Speed\"",
        "animators/Broken.json: clips.Open.tracks[0]: unknown property \"wobble\"",
        "animators/Broken.json: clips.Open.tracks[1].keys[0]: a key is [time in seconds, value of the position]",
        "animators/Broken.json: clips.Open.tracks[1]: a track needs at least one key",
        "animators/Broken.json: states[0]: unknown clip \"Nowhere\": the state plays nothing",
        "animators/Broken.json: states[1]: needs a \"name\"",
        "animators/Broken.json: states[2]: \"speed\" must be a number from 0 on",
        "animators/Broken.json: transitions[0].when[0]: unknown parameter \"opn\"",
        "animators/Broken.json: transitions[1]: unknown state \"Attic\": transition dropped",
        "animators/Broken.json: transitions[2].when[0]: mode \"if\" does not fit the parameter \"Speed\"",
        "animators/Broken.json: transitions[3]: a transition needs conditions or an exit time",
    };
    for (const char* line : expected)
        EXPECT_EQ(log.Count(line), 1u) << line;
    ASSERT_EQ(c->States().size(), 2u);
    EXPECT_EQ(c->Parameters().size(), 1u);
    ASSERT_EQ(c->Transitions().size(), 1u) << "only the sound transition is kept";
    EXPECT_EQ(c->Transitions()[0].Conditions[0].Mode, EConditionMode::Less);

    const char* unusable[] = {"{ \"states\": [] }", "[1, 2]", "{ \"states\": "};
    for (const char* text : unusable) {
        LogCapture bad;
        EXPECT_EQ(AnimatorController::Parse(text, "animators/Bad.json"), nullptr) << text;
        EXPECT_EQ(bad.Lines().size(), 1u) << text;
    }
}

} // namespace
