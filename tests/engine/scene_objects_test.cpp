// Objects, components and their hooks, stepped through the real frame loop.
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Each hook a Recorder receives is appended here in call order, so comparing the whole list
// catches a missing, extra or misplaced call. It is global and outlives each fixture, which is why
// SetUp empties it.
std::vector<std::string> g_Calls;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Component {
public:
    // Read at the moment of each call. Hooks that run inside AddComponent therefore log "r",
    // because a caller can set the name only once AddComponent has returned.
    std::string name = "r";
    std::function<void(Recorder&)> onUpdate;
    void OnAwake() override { g_Calls.push_back(name + ".awake"); }
    void OnEnable() override { g_Calls.push_back(name + ".enable"); }
    void OnDisable() override { g_Calls.push_back(name + ".disable"); }
    void OnStart() override { g_Calls.push_back(name + ".start"); }
    void OnUpdate() override {
        g_Calls.push_back(name + ".update");
        // Runs after the entry is logged, so whatever the callback sets off lands behind
        // "<name>.update". Calling an empty std::function would throw.
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { g_Calls.push_back(name + ".late"); }
    void OnDestroy() override { g_Calls.push_back(name + ".destroy"); }
};

class Marker : public Component {};
class OtherMarker : public Component {};

class SceneObjectsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_Calls.clear();
        m_Scene = World::Instance().AddScene(World::Instance().NewScene("Test"));
        m_Scene->GoLive();
    }
    // On an active object awake and enable are already logged as "r" when the name is set. On an
    // inactive one they come later and carry the given name.
    Recorder* Add(SceneObject* o, const std::string& name) {
        Recorder* r = o->AddComponent<Recorder>();
        r->name = name;
        return r;
    }
    Scene* m_Scene = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(SceneObjectsTest, Hooks_RunInTheFrameOrder) {
    SceneObject* o = m_Scene->CreateObject("A");
    // The hooks of AddComponent on a live object run with the name still unset.
    Recorder* r = o->AddComponent<Recorder>();
    EXPECT_EQ(g_Calls, (Calls{"r.awake", "r.enable"}));
    g_Calls.clear();
    r->name = "a";
    Step();
    // Start is held back until the first frame and then runs right before the first update; it is
    // not part of what AddComponent triggers.
    EXPECT_EQ(g_Calls, (Calls{"a.start", "a.update", "a.late"}));
    g_Calls.clear();
    o->SetActive(false);
    Step();
    o->SetActive(true);
    Step();
    EXPECT_EQ(g_Calls, (Calls{"a.disable", "a.enable", "a.update", "a.late"}));
}

TEST_F(SceneObjectsTest, Hooks_AwakeOnlyOnFirstActivationAndEnableFollowsParents) {
    SceneObject* parent = m_Scene->CreateObject("P");
    parent->SetActive(false);
    SceneObject* child = m_Scene->CreateObject("C", parent);
    Add(child, "c");
    EXPECT_TRUE(g_Calls.empty()) << "an object under an inactive parent gets no hooks";
    // No frame is stepped in this test, so the hooks come straight from the SetActive calls. The
    // first activation gives awake and enable, the later ones no second awake.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (Calls{"c.awake", "c.enable", "c.disable", "c.enable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(SceneObjectsTest, Hooks_DisabledComponentIsAwokenButNeitherEnabledNorUpdated) {
    SceneObject* o = m_Scene->CreateObject("A");
    o->SetActive(false);
    Recorder* r = Add(o, "a");
    r->SetEnabled(false);
    o->SetActive(true);
    Step();
    EXPECT_EQ(g_Calls, (Calls{"a.awake"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(g_Calls, (Calls{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(SceneObjectsTest, Hooks_DeactivatingDuringOwnUpdateIsSafeAndStopsTheRest) {
    SceneObject* o = m_Scene->CreateObject("A");
    Recorder* first = Add(o, "a1");
    Add(o, "a2");
    SceneObject* child = m_Scene->CreateObject("B", o);
    Add(child, "b");
    SceneObject* next = m_Scene->CreateObject("N");
    Add(next, "n");
    Step();
    g_Calls.clear();
    first->onUpdate = [](Recorder& r) { r.GetObject()->SetActive(false); };
    Step();
    // The disables come at once, in hierarchy order, between a1's update and n's. a2 and b were
    // still due in this frame, yet get neither update nor late update.
    EXPECT_EQ(g_Calls, (Calls{"a1.update", "a1.disable", "a2.disable", "b.disable", "n.update", "n.late"}));
}

TEST_F(SceneObjectsTest, Hooks_DestroyRunsAtTheEndOfTheFrameAndAtUnload) {
    SceneObject* a = m_Scene->CreateObject("A");
    Recorder* r = Add(a, "a");
    Add(m_Scene->CreateObject("B"), "b");
    Step();
    g_Calls.clear();
    // Destroy only queues the object: the callback returns into a component that still exists, and
    // the object still gets its late update in this frame.
    r->onUpdate = [](Recorder& self) { self.GetObject()->Destroy(); };
    Step();
    EXPECT_EQ(g_Calls, (Calls{"a.update", "b.update", "a.late", "b.late", "a.disable", "a.destroy"}));
    EXPECT_EQ(m_Scene->RootCount(), 1u);
    g_Calls.clear();
    World::Instance().UnloadScene(m_Scene);
    EXPECT_EQ(g_Calls, (Calls{"b.disable", "b.destroy"}));
}

// A component that tidies up its object's children when it goes: they go with it anyway, so the object being
// destroyed must not leave them queued for later (they would be destroyed twice).
class ChildTidier : public Component {
public:
    void OnDestroy() override {
        // The walk goes by index and relies on Destroy leaving the child list alone for now. If
        // children were removed at once, child 1 would move to index 0 while i went on to 1.
        for (size_t i = 0; i < GetObject()->ChildCount(); ++i)
            GetObject()->Child(i)->Destroy();
    }
};

TEST_F(SceneObjectsTest, Hooks_AChildDestroyedWhileItsParentGoesGoesOnce) {
    SceneObject* parent = m_Scene->CreateObject("Parent");
    parent->AddComponent<ChildTidier>();
    SceneObject* child = m_Scene->CreateObject("Child");
    child->SetParent(parent, false);
    Add(child, "c");
    Add(m_Scene->CreateObject("Other"), "o");
    Step();
    g_Calls.clear();
    // Child first, then the parent; and the parent alone, whose tidying queues the child during its own teardown.
    child->Destroy();
    parent->Destroy();
    Step();
    // Counted instead of comparing the whole log: the child is queued by its own Destroy and also
    // goes with its parent, and must still get one destroy call.
    EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "c.destroy"), 1);
    EXPECT_EQ(m_Scene->RootCount(), 1u);
    SceneObject* again = m_Scene->CreateObject("Again");
    again->AddComponent<ChildTidier>();
    m_Scene->CreateObject("Child")->SetParent(again, false);
    again->Destroy();
    // Two frames, since a child queued during the first frame's teardown would be taken up in the
    // second if the entry were left behind.
    Step(2);
    EXPECT_EQ(m_Scene->RootCount(), 1u);
    EXPECT_EQ(g_Calls.back(), "o.late");
}

TEST_F(SceneObjectsTest, Hooks_OnlyComponentsThatDeclareAHookListenWhileEnabled) {
    using EHook = Frame::EHook;
    SceneObject* o = m_Scene->CreateObject("A");
    o->AddComponent<Marker>();
    Recorder* r = Add(o, "a");
    EXPECT_EQ(Frame::ListenerCount(EHook::Update), 1u);
    EXPECT_EQ(Frame::ListenerCount(EHook::LateUpdate), 1u);
    EXPECT_EQ(Frame::ListenerCount(EHook::FixedUpdate), 0u) << "the recorder has no fixed update";
    r->SetEnabled(false);
    EXPECT_EQ(Frame::ListenerCount(EHook::Update), 0u);
    r->SetEnabled(true);
    // Enabled again but on an inactive object: a component listens only while both its own flag
    // and its object's activity allow it.
    o->SetActive(false);
    EXPECT_EQ(Frame::ListenerCount(EHook::Update), 0u);
    o->SetActive(true);
    o->Destroy();
    Step();
    EXPECT_EQ(Frame::ListenerCount(EHook::Update), 0u);
}

// Roots that have run two frames (one of them disabled after the first); during the next frame's updates one
// of them acts once.
struct DuringUpdateCase {
    const char* what;
    std::vector<const char*> roots;
    const char* disabled; // or none
    const char* actor;
    std::function<void(Scene&)> act;
    Calls thisFrame; // the frame in which it acts, late updates left out
    Calls nextFrame;
};

TEST_F(SceneObjectsTest, Hooks_ChangesDuringAnUpdateFollowTheFrameOrder) {
    auto root = [](Scene& s, const char* name) { return s.FindRoot(name); };
    auto recorder = [&](Scene& s, const char* name) { return root(s, name)->GetComponent<Recorder>(); };
    // Entries caused by act sit right behind the actor's update, because Recorder logs before it
    // calls back. In the second case b and c run, then c enables a: a's place in the frame has
    // passed, so its update comes next frame. A new component logs "r" until it is named, and its
    // start runs ahead of the next frame's updates.
    const DuringUpdateCase cases[] = {
        {"enabling a later one calls it in this frame",
         {"a", "b", "c"},
         "c",
         "a",
         [&](Scene& s) { recorder(s, "c")->SetEnabled(true); },
         {"a.update", "c.enable", "b.update", "c.update"},
         {"a.update", "b.update", "c.update"}},
        {"enabling an earlier one calls it from the next frame",
         {"a", "b", "c"},
         "a",
         "c",
         [&](Scene& s) { recorder(s, "a")->SetEnabled(true); },
         {"b.update", "c.update", "a.enable"},
         {"a.update", "b.update", "c.update"}},
        {"disabling and enabling a later one again calls it once",
         {"a", "b"},
         nullptr,
         "a",
         [&](Scene& s) {
             recorder(s, "b")->SetEnabled(false);
             recorder(s, "b")->SetEnabled(true);
         },
         {"a.update", "b.disable", "b.enable", "b.update"},
         {"a.update", "b.update"}},
        {"a new one starts and updates from the next frame",
         {"a", "b"},
         nullptr,
         "a",
         [&](Scene& s) { root(s, "b")->AddComponent<Recorder>()->name = "n"; },
         {"a.update", "r.awake", "r.enable", "b.update"},
         {"n.start", "a.update", "b.update", "n.update"}},
        {"moving a later object first calls it once, in its new place from the next frame",
         {"a", "b"},
         nullptr,
         "a",
         [&](Scene& s) { root(s, "b")->SetSiblingIndex(0); },
         {"a.update", "b.update"},
         {"b.update", "a.update"}},
        {"moving an object that already ran under a later one does not call it again",
         {"a", "b"},
         nullptr,
         "b",
         [&](Scene& s) { root(s, "a")->SetParent(root(s, "b")); },
         {"a.update", "b.update"},
         {"b.update", "a.update"}},
        {"a destroyed object updates until the frame ends",
         {"a", "b"},
         nullptr,
         "a",
         [&](Scene& s) { root(s, "b")->Destroy(); },
         {"a.update", "b.update", "b.disable", "b.destroy"},
         {"a.update"}},
        {"deactivating a later object skips it",
         {"a", "b"},
         nullptr,
         "a",
         [&](Scene& s) { root(s, "b")->SetActive(false); },
         {"a.update", "b.disable"},
         {"a.update"}},
    };
    auto withoutLateUpdates = [] {
        Calls kept;
        for (const std::string& call : g_Calls) {
            // Drops late updates by substring, which works because no root name in the cases
            // contains ".late". g_Calls itself is left as it is.
            if (call.find(".late") == std::string::npos) kept.push_back(call);
        }
        return kept;
    };
    for (const DuringUpdateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the previous case's scene, and before the first case the fixture's;
        // recorders left alive would go on logging into this case.
        World::Instance().UnloadAll();
        Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Case"));
        scene->GoLive();
        for (const char* name : c.roots)
            Add(scene->CreateObject(name), name);
        Step();
        // Disabled after a full frame, so its start is already spent: enabling it later logs
        // c.enable and c.update but no c.start.
        if (c.disabled) recorder(*scene, c.disabled)->SetEnabled(false);
        Step();
        bool acted = false;
        // The callback runs in both measured frames, so the flag keeps act to the first. It
        // captures locals by reference, which live through the two steps below.
        recorder(*scene, c.actor)->onUpdate = [&](Recorder&) {
            if (!acted) c.act(*scene);
            acted = true;
        };
        g_Calls.clear();
        Step();
        EXPECT_EQ(withoutLateUpdates(), c.thisFrame);
        g_Calls.clear();
        Step();
        EXPECT_EQ(withoutLateUpdates(), c.nextFrame);
    }
}

TEST_F(SceneObjectsTest, Hooks_UnloadingALevelDuringAnUpdateSkipsItsComponents) {
    SceneObject* keeper = m_Scene->CreateObject("Keeper");
    keeper->DontDestroyOnLoad();
    Recorder* k = Add(keeper, "k");
    Add(m_Scene->CreateObject("L"), "l");
    Step();
    // Unloads the scene while l is still waiting for its update in this frame. Its disable and
    // destroy then run inside k's update, and l.update never comes.
    k->onUpdate = [](Recorder&) { World::Instance().UnloadAll(); };
    g_Calls.clear();
    Step();
    EXPECT_EQ(g_Calls, (Calls{"k.update", "l.disable", "l.destroy", "k.late"}));
}

TEST_F(SceneObjectsTest, Queries_DepthFirstWithInactiveOnlyWhenAsked) {
    //  root(M) -> a(M, inactive) -> a1(M)
    //          -> b(M)           -> b1(M, named "x")
    SceneObject* root = m_Scene->CreateObject("root");
    SceneObject* a = m_Scene->CreateObject("a", root);
    SceneObject* a1 = m_Scene->CreateObject("a1", a);
    SceneObject* b = m_Scene->CreateObject("b", root);
    SceneObject* b1 = m_Scene->CreateObject("x", b);
    for (SceneObject* o : {root, a, a1, b, b1})
        o->AddComponent<Marker>();
    // Deactivated after the components are in place. a1 keeps its own active flag and still drops
    // out of the active-only results, as its parent is inactive.
    a->SetActive(false);

    std::vector<Marker*> active, all;
    root->GetComponentsInChildren(active, false);
    root->GetComponentsInChildren(all, true);
    auto owners = [](const std::vector<Marker*>& v) {
        std::vector<std::string> names;
        for (Marker* m : v)
            names.push_back(m->GetObject()->Name());
        return names;
    };
    EXPECT_EQ(owners(active), (Calls{"root", "b", "x"}));
    EXPECT_EQ(owners(all), (Calls{"root", "a", "a1", "b", "x"}));
    EXPECT_EQ(a->GetComponentInChildren<Marker>(false), nullptr);
    // Searches start with the object itself, so a is found before a1; with false, a's own
    // inactivity already rules out the whole branch.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->GetObject(), a);
    EXPECT_EQ(root->GetComponentInChildren<Marker>("x", false)->GetObject(), b1);
    EXPECT_EQ(root->GetComponentInChildren<Marker>("a1", false), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>("a1", true)->GetObject(), a1);
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true), nullptr);
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->GetObject(), b1);
    b1->AddComponent<OtherMarker>();
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->GetObject(), a1);
    EXPECT_EQ(root->FindChild("b/x"), b1);
    EXPECT_EQ(root->FindChild("b/y"), nullptr);
    EXPECT_EQ(root->FindDescendant("a1", false), nullptr);
    EXPECT_EQ(root->FindDescendant("a1", true), a1);
}

TEST_F(SceneObjectsTest, Queries_AllLoadedScenesIncludePersistentObjects) {
    SceneObject* kept = m_Scene->CreateObject("kept");
    kept->AddComponent<Marker>();
    kept->DontDestroyOnLoad();
    Scene* other = World::Instance().AddScene(World::Instance().NewScene("Other"));
    other->GoLive();
    other->CreateObject("o")->AddComponent<Marker>();
    std::vector<Marker*> found;
    World::Instance().FindComponents(found);
    EXPECT_EQ(found.size(), 2u);
    World::Instance().UnloadAll();
    // After the unload one Marker remains, so finding it shows that the persistent object was kept
    // and the other scene's component is gone.
    EXPECT_EQ(World::Instance().FindComponent<Marker>(), kept->GetComponent<Marker>());
    EXPECT_EQ(World::Instance().FindObject("kept"), kept);
}

TEST_F(SceneObjectsTest, Transform_ReparentingKeepsTheWorldPlacement) {
    SceneObject* parent = m_Scene->CreateObject("P");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* child = m_Scene->CreateObject("C");
    child->GetTransform().SetPosition({10, 0, 4});
    // True keeps the world placement and works out the local one. The offset from the parent is
    // (0, 0, 4); the scale of 2 halves it, and as a yaw of 90 turns -X to +Z, the local position
    // is (-2, 0, 0).
    child->SetParent(parent, true);
    EXPECT_NEAR(Math::Distance(child->GetTransform().Position(), {10, 0, 4}), 0.0f, 1e-4f);
    EXPECT_NEAR(Math::Distance(child->GetTransform().LocalPosition(), {-2, 0, 0}), 0.0f, 1e-4f);
    // Moving the parent moves the child, and the child's version tells mirrors about it.
    uint32_t version = child->GetTransform().Version();
    parent->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NE(child->GetTransform().Version(), version);
    EXPECT_NEAR(Math::Distance(child->GetTransform().Position(), {0, 0, 4}), 0.0f, 1e-4f);
    // The child kept its unturned world rotation when attached, which made its local yaw -90.
    // Under the parent's 90 that still faces +Z; once the parent turns to 180 below, 180 - 90 = 90
    // faces +X.
    EXPECT_NEAR(Math::Distance(child->GetTransform().Forward(), {0, 0, 1}), 0.0f, 1e-4f);
    parent->GetTransform().SetRotation(Math::Euler(0, 180, 0));
    EXPECT_NEAR(Math::Distance(child->GetTransform().Forward(), {1, 0, 0}), 0.0f, 1e-4f);
    parent->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    // False keeps the local numbers, so the old local position (-2, 0, 0) now reads as the world
    // position and the child jumps.
    child->SetParent(nullptr, false);
    EXPECT_NEAR(Math::Distance(child->GetTransform().Position(), {-2, 0, 0}), 0.0f, 1e-4f);
}

TEST(MathTest, ZeroSafeHelpers) {
    EXPECT_EQ(Math::Normalize({0, 0, 0}), Math::ZERO);
    EXPECT_EQ(Math::Angle(Vector3(0, 0, 0), Vector3(1, 0, 0)), 0.0f);
    Quaternion q = Math::Euler(10, 20, 30);
    EXPECT_EQ(Math::LookRotation({0, 0, 0}, Math::UP, q), q);
    EXPECT_NEAR(Math::Angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    // Yaw of 90 degrees turns forward (+Z) to the right (+X).
    EXPECT_NEAR(Math::Distance(Math::Euler(0, 90, 0) * Math::FORWARD, Math::RIGHT), 0.0f, 1e-5f);
    // Positive pitch looks down.
    EXPECT_LT((Math::Euler(30, 0, 0) * Math::FORWARD).y, 0.0f);
    // The rotations are compared, not the angles, because one rotation has several Euler forms:
    // 350 degrees of pitch may come back as -10.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 45, 0), Vector3(0, 270, 15)}) {
        Vector3 back = Math::EulerAngles(Math::Euler(e));
        EXPECT_NEAR(Math::Angle(Math::Euler(back), Math::Euler(e)), 0.0f, 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    // 0.7f is slightly below 0.7, but the product rounds to exactly 7 in single precision. Kept in
    // higher precision it would stay just under 7 and truncate to 6.
    EXPECT_EQ(int(0.7f * 10.0f), 7);
}

} // namespace
