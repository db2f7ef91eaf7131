#include "engine/scene/TaskScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
struct SchedulerState {
    std::vector<std::shared_ptr<TaskState>> tasks;
    double scaledClock = 0.0;
    double realClock = 0.0;
    uint64_t frame = 1;
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}
// Timed waits end a hair early rather than a frame late when frame times do not add up exactly.
constexpr double TIME_SLACK = 1e-5;

void RunUntilWait(TaskState& state) {
    state.running = true;
    state.wait = EWait::None;
    state.current.resume();
    state.running = false;
    if (state.root.done()) state.ended = true;
}

} // namespace

void TaskScheduler::Release(TaskState& state) {
    if (state.root) {
        state.root.destroy(); // destroys the inline-awaited tasks with it
        state.root = nullptr;
        state.current = nullptr;
    }
    state.keepWaiting = nullptr;
    if (state.owner) {
        --state.owner->m_TaskCount;
        state.owner = nullptr;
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

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    promise_type& p = m_Handle.promise();
    p.state = caller.promise().state;
    p.continuation = caller;
    p.state->current = m_Handle;
    return m_Handle;
}

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.state->current = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

bool TaskHandle::Ended() const {
    return !m_State || m_State->ended;
}

void TaskHandle::Stop() {
    if (m_State) TaskScheduler::Stop(*m_State);
}

void WaitNextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskScheduler::BeginWait(h.promise().state, h, EWait::NextFrame);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState* state = h.promise().state;
    TaskScheduler::BeginWait(state, h, real ? EWait::RealSeconds : EWait::ScaledSeconds);
    state->until = (real ? TaskScheduler::RealClock() : TaskScheduler::ScaledClock()) + double(seconds);
}

void WaitCondition::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState* state = h.promise().state;
    TaskScheduler::BeginWait(state, h, EWait::Condition);
    state->keepWaiting = std::move(keepWaiting);
}

void WaitTask::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    TaskState* state = h.promise().state;
    TaskScheduler::BeginWait(state, h, EWait::Task);
    state->awaited = handle.m_State;
}

void TaskScheduler::BeginWait(TaskState* state, std::coroutine_handle<Task::promise_type> h, EWait wait) {
    state->current = h;
    state->wait = wait;
    state->waitFrame = S().frame;
}

double TaskScheduler::ScaledClock() {
    return S().scaledClock;
}
double TaskScheduler::RealClock() {
    return S().realClock;
}
uint64_t TaskScheduler::FrameNumber() {
    return S().frame;
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    if (!task.m_Handle) return {};
    if (owner && (!owner->GetObject() || !owner->GetObject()->ActiveInHierarchy())) {
        return {}; // a task cannot start on an inactive object: its handle reads ended
    }
    auto state = std::make_shared<TaskState>();
    state->owner = owner;
    state->root = task.m_Handle;
    state->current = task.m_Handle;
    task.m_Handle.promise().state = state.get();
    task.m_Handle = nullptr;
    if (owner) ++owner->m_TaskCount;
    S().tasks.push_back(state);
    RunUntilWait(*state);
    if (state->ended) Release(*state);
    return TaskHandle(state);
}

void TaskScheduler::Stop(TaskState& state) {
    if (state.ended) return;
    state.ended = true;
    if (state.awaited) Stop(*state.awaited);
    if (!state.running) Release(state); // a task that stops itself is released when it next waits
}

static bool WaitIsOver(TaskState& state, const SchedulerState& s) {
    if (s.frame <= state.waitFrame) return false;
    switch (state.wait) {
    case EWait::None:
        return false;
    case EWait::NextFrame:
        return true;
    case EWait::ScaledSeconds:
        return s.scaledClock + TIME_SLACK >= state.until;
    case EWait::RealSeconds:
        return s.realClock + TIME_SLACK >= state.until;
    case EWait::Condition:
        return !state.keepWaiting();
    case EWait::Task:
        return !state.awaited || state.awaited->ended;
    }
    return false;
}

void TaskScheduler::Resume(float scaledDelta, float realDelta) {
    SchedulerState& s = S();
    ++s.frame;
    s.scaledClock += double(scaledDelta);
    s.realClock += double(realDelta);
    // Tasks started during this pass are not resumed in it; they already ran up to their first wait.
    size_t count = s.tasks.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TaskState> state = s.tasks[i];
        if (state->ended || !WaitIsOver(*state, s)) continue;
        state->keepWaiting = nullptr;
        state->awaited = nullptr;
        RunUntilWait(*state);
    }
    for (auto& state : s.tasks) {
        if (state->ended) Release(*state);
    }
    s.tasks.erase(std::remove_if(s.tasks.begin(), s.tasks.end(), [](const auto& t) { return t->ended; }),
                  s.tasks.end());
}

void TaskScheduler::StopOwnedBy(const Component* owner) {
    // Copy: stopping may start or stop other tasks.
    std::vector<std::shared_ptr<TaskState>> owned;
    for (auto& state : S().tasks) {
        if (state->owner == owner && !state->ended) owned.push_back(state);
    }
    for (auto& state : owned)
        Stop(*state);
}

void TaskScheduler::StopAll() {
    std::vector<std::shared_ptr<TaskState>> all = S().tasks;
    for (auto& state : all)
        Stop(*state);
    S().tasks.clear();
}

size_t TaskScheduler::RunningCount() {
    size_t n = 0;
    for (auto& state : S().tasks)
        n += state->ended ? 0 : 1;
    return n;
}

} // namespace engine
