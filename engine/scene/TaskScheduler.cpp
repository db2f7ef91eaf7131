/*
 * Runs coroutines as cooperative tasks driven by the frame loop. Start runs a coroutine up to its
 * first wait; the wait records in a TaskState what to resume and when, and each Resume call
 * advances the clocks and continues the tasks whose wait is over. Coroutines that await each other
 * inline share one TaskState, whose Current is the innermost one. Ending and freeing are separate
 * steps, because a coroutine must be suspended when it is destroyed.
 */
#include "engine/scene/TaskScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
struct SchedulerState {
    std::vector<std::shared_ptr<TaskState>> Tasks;
    double ScaledClock = 0.0;
    double RealClock = 0.0;
    uint64_t Frame = 1;
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}
// Timed waits end a hair early rather than a frame late when frame times do not add up exactly.
constexpr double TIME_SLACK = 1e-5;

// One resume may pass through several inline coroutines before control returns here. Running is
// set meanwhile so that Stop only marks the task, and the root being done, not Current, decides
// that the task has ended.
void RunUntilWait(TaskState& state) {
    state.Running = true;
    state.Wait = EWait::None;
    state.Current.resume();
    state.Running = false;
    if (state.Root.done()) state.Ended = true;
}

} // namespace

// Can be called again on the same state: the handle and owner are cleared, so the coroutine is
// destroyed once and the owner's count drops once for the increment made in Start.
void TaskScheduler::Release(TaskState& state) {
    if (state.Root) {
        state.Root.destroy(); // destroys the inline-awaited tasks with it
        state.Root = nullptr;
        state.Current = nullptr;
    }
    state.KeepWaiting = nullptr;
    if (state.Owner) {
        --state.Owner->m_TaskCount;
        state.Owner = nullptr;
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = other.m_Handle;
        other.m_Handle = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (m_Handle) m_Handle.destroy();
}

// The inner coroutine adopts the caller's state and is returned as the next to run, so it starts
// at once, within the same frame and without nesting another resume call.
std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    promise_type& p = m_Handle.promise();
    p.State = caller.promise().State;
    p.Continuation = caller;
    p.State->Current = m_Handle;
    return m_Handle;
}

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.Continuation) {
        // The stored handle has lost its promise type; rebuilding it is valid because
        // Task::await_suspend set it from a handle of this same type.
        p.State->Current = std::coroutine_handle<promise_type>::from_address(p.Continuation.address());
        return p.Continuation;
    }
    // A root has no caller to continue, so control goes back to RunUntilWait.
    return std::noop_coroutine();
}

bool TaskHandle::Ended() const {
    return !m_State || m_State->Ended;
}

void TaskHandle::Stop() {
    if (m_State) TaskScheduler::Stop(*m_State);
}

void WaitNextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskScheduler::BeginWait(h.promise().State, h, EWait::NextFrame);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState* state = h.promise().State;
    TaskScheduler::BeginWait(state, h, Real ? EWait::RealSeconds : EWait::ScaledSeconds);
    // Stored as an absolute time on the chosen clock: 0.5 seconds begun at 10.0 gives 10.5.
    state->Until = (Real ? TaskScheduler::RealClock() : TaskScheduler::ScaledClock()) + double(Seconds);
}

void WaitCondition::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState* state = h.promise().State;
    TaskScheduler::BeginWait(state, h, EWait::Condition);
    state->KeepWaiting = std::move(KeepWaiting);
}

void WaitTask::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState* state = h.promise().State;
    TaskScheduler::BeginWait(state, h, EWait::Task);
    state->Awaited = Handle.m_State;
}

// Current may be an inner coroutine, so a later resume goes straight to it rather than to the
// root.
void TaskScheduler::BeginWait(TaskState* state, std::coroutine_handle<Task::promise_type> h, EWait wait) {
    state->Current = h;
    state->Wait = wait;
    state->WaitFrame = S().Frame;
}

double TaskScheduler::ScaledClock() {
    return S().ScaledClock;
}
double TaskScheduler::RealClock() {
    return S().RealClock;
}
uint64_t TaskScheduler::FrameNumber() {
    return S().Frame;
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    if (!task.m_Handle) return {};
    // Returning here destroys the unstarted coroutine through the Task parameter.
    if (owner && (!owner->GetObject() || !owner->GetObject()->ActiveInHierarchy())) {
        return {}; // a task cannot start on an inactive object: its handle reads ended
    }
    auto state = std::make_shared<TaskState>();
    state->Owner = owner;
    state->Root = task.m_Handle;
    state->Current = task.m_Handle;
    task.m_Handle.promise().State = state.get();
    // The state owns the coroutine from here on; leaving the handle set would let the Task
    // destructor destroy it as well.
    task.m_Handle = nullptr;
    if (owner) ++owner->m_TaskCount;
    // Listed before it runs, so StopOwnedBy and StopAll can reach it during its first stretch. If
    // it ends there, it is released at once and its entry stays until the next Resume.
    S().Tasks.push_back(state);
    RunUntilWait(*state);
    if (state->Ended) Release(*state);
    return TaskHandle(state);
}

void TaskScheduler::Stop(TaskState& state) {
    if (state.Ended) return;
    // Marked before following Awaited, so tasks that wait for each other do not recurse forever.
    state.Ended = true;
    if (state.Awaited) Stop(*state.Awaited);
    if (!state.Running) Release(state); // a task that stops itself is released when it next waits
}

static bool WaitIsOver(TaskState& state, const SchedulerState& s) {
    // A wait begun in frame 7 is first checked in frame 8, so even a wait of zero seconds lasts
    // until the next pass.
    if (s.Frame <= state.WaitFrame) return false;
    switch (state.Wait) {
    case EWait::None:
        return false;
    case EWait::NextFrame:
        return true;
    case EWait::ScaledSeconds:
        // With Until at 10.5, a clock of 10.499995 already counts as over.
        return s.ScaledClock + TIME_SLACK >= state.Until;
    case EWait::RealSeconds:
        return s.RealClock + TIME_SLACK >= state.Until;
    case EWait::Condition:
        return !state.KeepWaiting();
    case EWait::Task:
        return !state.Awaited || state.Awaited->Ended;
    }
    return false;
}

void TaskScheduler::Resume(float scaledDelta, float realDelta) {
    SchedulerState& s = S();
    ++s.Frame;
    s.ScaledClock += double(scaledDelta);
    s.RealClock += double(realDelta);
    // Tasks started during this pass are not resumed in it; they already ran up to their first wait.
    size_t count = s.Tasks.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state alive while its code runs, even if the list
        // reallocates because a task was started.
        std::shared_ptr<TaskState> state = s.Tasks[i];
        if (state->Ended || !WaitIsOver(*state, s)) continue;
        // Cleared before resuming, since the next wait fills the same fields. Dropping Awaited
        // also keeps a later Stop from reaching a task this one has finished waiting for.
        state->KeepWaiting = nullptr;
        state->Awaited = nullptr;
        RunUntilWait(*state);
    }
    // Frees tasks that finished or stopped themselves in this pass, now that they are suspended,
    // before their entries go.
    for (auto& state : s.Tasks) {
        if (state->Ended) Release(*state);
    }
    s.Tasks.erase(std::remove_if(s.Tasks.begin(), s.Tasks.end(), [](const auto& t) { return t->Ended; }),
                  s.Tasks.end());
}

// A null owner selects the tasks started without one.
void TaskScheduler::StopOwnedBy(const Component* owner) {
    // Copy: stopping may start or stop other tasks.
    std::vector<std::shared_ptr<TaskState>> owned;
    for (auto& state : S().Tasks) {
        if (state->Owner == owner && !state->Ended) owned.push_back(state);
    }
    for (auto& state : owned)
        Stop(*state);
}

void TaskScheduler::StopAll() {
    std::vector<std::shared_ptr<TaskState>> all = S().Tasks;
    for (auto& state : all)
        Stop(*state);
    // Handles kept elsewhere share the states, so they still read as ended after the list is
    // emptied.
    S().Tasks.clear();
}

size_t TaskScheduler::RunningCount() {
    size_t n = 0;
    // Ended tasks can stay listed until the next Resume, so the list's size would count too many.
    for (auto& state : S().Tasks)
        n += state->Ended ? 0 : 1;
    return n;
}

} // namespace engine
