// Frame tasks stepped through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Shared by the owner's hooks and the task bodies, so a test can read where a task resumed
// relative to update and late update.
std::vector<std::string> g_Log;

class Owner : public Component {
public:
    void OnUpdate() override { g_Log.push_back("update"); }
    void OnLateUpdate() override { g_Log.push_back("late"); }
};

// name is taken by value so that it lives in the coroutine's frame; a reference to the caller's
// temporary would be gone by the time the body resumes after NextFrame.
Task Steps(std::string name) {
    g_Log.push_back(name + ".begin");
    co_await NextFrame();
    g_Log.push_back(name + ".end");
}

Task Inner() {
    g_Log.push_back("inner.begin");
    co_await WaitSeconds(1.0f);
    g_Log.push_back("inner.end");
}

Task Outer() {
    g_Log.push_back("outer.begin");
    co_await Inner();
    g_Log.push_back("outer.end");
}

// Writes through the pointer after the wait, so the caller's variable must outlive the task or the
// task must be stopped first.
Task TimedWait(float seconds, bool real, int* resumedAtFrame) {
    co_await (real ? WaitRealSeconds(seconds) : WaitSeconds(seconds));
    *resumedAtFrame = int(Time::FrameCount());
}

class TasksTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_Log.clear();
        Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Test"));
        scene->GoLive();
        m_Owner = scene->CreateObject("owner")->AddComponent<Owner>();
        Step(); // past the owner's start
        g_Log.clear();
    }
    Owner* m_Owner = nullptr;
};

TEST_F(TasksTest, StartRunsSynchronouslyToTheFirstWaitAndResumesBetweenUpdateAndLateUpdate) {
    TaskHandle h = m_Owner->StartTask(Steps("t"));
    EXPECT_EQ(g_Log, (std::vector<std::string>{"t.begin"}));
    EXPECT_FALSE(h.Ended());
    Step();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"t.begin", "update", "t.end", "late"}));
    EXPECT_TRUE(h.Ended());
}

TEST_F(TasksTest, TimedWaitsCountScaledOrRealTime) {
    // Frame count after the set-up frame is 1; each row steps frames of 0.1 s.
    struct Case {
        float seconds;
        bool real;
        float timeScale;
        int expectedFrame; // -1: still waiting after 20 frames
    } cases[] = {
        {0.5f, false, 1.0f, 6}, {0.5f, false, 0.0f, -1}, {0.5f, true, 0.0f, 6},
        {0.0f, false, 1.0f, 2}, {1.0f, true, 1.0f, 11},
    };
    for (const Case& c : cases) {
        // Back to frame 0, so that the set-up step makes it 1 in each row. Waiting 0.5 s in steps
        // of 0.1 s then takes five more frames and ends at 6; a wait of 0 s still costs one frame
        // and ends at 2.
        Time::Reset();
        Step(1, 0.1f);
        Time::SetTimeScale(c.timeScale);
        int resumed = -1;
        m_Owner->StartTask(TimedWait(c.seconds, c.real, &resumed));
        for (int i = 0; i < 20 && resumed < 0; ++i)
            Step(1, 0.1f);
        EXPECT_EQ(resumed, c.expectedFrame) << c.seconds << (c.real ? " real" : " scaled") << " scale " << c.timeScale;
        // With time scale 0 the scaled wait never ends, and its task still holds the address of
        // resumed; it is stopped before that variable goes out of scope.
        TaskScheduler::StopAll();
    }
}

TEST_F(TasksTest, ConditionWaitsAreCheckedOncePerFrameAndSkipWhenAlreadyMet) {
    int checks = 0;
    bool open = false;
    bool passed = false;
    // The captures belong to the closure, not to the coroutine's frame, so the lambda needs a
    // named variable that lives until the task has ended.
    auto task = [&]() -> Task {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        passed = true;
    };
    m_Owner->StartTask(task());
    EXPECT_EQ(checks, 1); // checked at once: not met, so it waits
    Step(3);
    EXPECT_EQ(checks, 4);
    open = true;
    Step();
    EXPECT_TRUE(passed);

    bool ran = false;
    auto already = [&]() -> Task {
        co_await WaitWhile([] { return false; });
        ran = true;
    };
    m_Owner->StartTask(already());
    EXPECT_TRUE(ran) << "a condition already met does not wait a frame";
}

TEST_F(TasksTest, StoppingATaskStopsTheTaskItAwaits) {
    TaskHandle outer = m_Owner->StartTask(Outer());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
    outer.Stop();
    EXPECT_TRUE(outer.Ended());
    // Two seconds at the default step, well beyond Inner's one-second wait, so a wait that
    // survived the stop would show.
    Step(120);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "inner.end"), 0);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "outer.end"), 0);

    // Waiting for a task started elsewhere: stopping the waiter stops that task too.
    TaskHandle other = m_Owner->StartTask(Inner());
    auto waiter = [](TaskHandle h) -> Task { co_await WaitFor(h); };
    TaskHandle w = m_Owner->StartTask(waiter(other));
    w.Stop();
    EXPECT_TRUE(other.Ended());
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

TEST_F(TasksTest, InlineAwaitedTaskContinuesItsCallerAndWaitForFollowsAnother) {
    TaskHandle outer = m_Owner->StartTask(Outer());
    // Inner's second is full at the sixtieth step; outer ends in that same frame, as awaiting
    // Inner inline adds no extra frame.
    Step(59);
    EXPECT_FALSE(outer.Ended());
    Step();
    EXPECT_TRUE(outer.Ended());
    EXPECT_EQ(g_Log.back(), "late");
    EXPECT_NE(std::find(g_Log.begin(), g_Log.end(), "outer.end"), g_Log.end());

    TaskHandle first = m_Owner->StartTask(Steps("a"));
    bool after = false;
    auto follower = [&](TaskHandle h) -> Task {
        co_await WaitFor(h);
        after = true;
    };
    m_Owner->StartTask(follower(first));
    Step();
    EXPECT_TRUE(first.Ended());
    Step();
    EXPECT_TRUE(after);
}

TEST_F(TasksTest, DeactivatingOrDestroyingTheOwnerStopsItsTasks) {
    TaskHandle a = m_Owner->StartTask(Steps("a"));
    TaskHandle b = m_Owner->StartTask(Inner());
    m_Owner->GetObject()->SetActive(false);
    EXPECT_TRUE(a.Ended());
    EXPECT_TRUE(b.Ended());
    m_Owner->GetObject()->SetActive(true);
    // Reactivating does not bring stopped tasks back; two frames would be enough for "a" to pass
    // its NextFrame.
    Step(2);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "a.end"), 0);

    TaskHandle c = m_Owner->StartTask(Inner());
    m_Owner->GetObject()->Destroy();
    // Destroy takes effect at the end of the frame, so the handle is read after a step;
    // deactivation above stops tasks at once.
    Step();
    EXPECT_TRUE(c.Ended());
    // A task cannot start on an inactive object; its handle reads ended.
    SceneObject* off = World::Instance().GetScene(0)->CreateObject("off");
    off->SetActive(false);
    Owner* idle = off->AddComponent<Owner>();
    EXPECT_TRUE(idle->StartTask(Steps("x")).Ended());
    EXPECT_TRUE(TaskHandle().Ended());
}

TEST_F(TasksTest, ATaskMayStopItselfAndDeactivateItsOwner) {
    TaskHandle self;
    auto task = [&]() -> Task {
        co_await NextFrame();
        // Deactivating the owner stops this very task while its body is running. The body goes on
        // to its next co_await, so "after" is logged, and is not resumed from there.
        m_Owner->GetObject()->SetActive(false);
        g_Log.push_back("after");
        co_await NextFrame();
        g_Log.push_back("never");
    };
    self = m_Owner->StartTask(task());
    Step(3);
    EXPECT_TRUE(self.Ended());
    EXPECT_NE(std::find(g_Log.begin(), g_Log.end(), "after"), g_Log.end());
    EXPECT_EQ(std::find(g_Log.begin(), g_Log.end(), "never"), g_Log.end());
}

} // namespace
