#pragma once
// Frame tasks: C++20 coroutines owned by a component. Starting one runs it at once up to its first wait; the
// frame loop resumes it after all updates and before late updates. A task awaited with `co_await SubTask()` runs
// inline as part of its caller and stops with it.
//
//   Task Door::OpenSlowly() {
//       co_await WaitSeconds(0.5f);
//       co_await WaitUntil([this] { return m_Open; });
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct TaskState;

// What a stopped, finished or never started task's handle reads as: ended.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : m_State(std::move(state)) {}
    bool Ended() const;
    bool IsValid() const { return m_State != nullptr; }
    void Stop();

private:
    friend struct WaitTask;
    std::shared_ptr<TaskState> m_State;
};

class Task {
public:
    struct promise_type {
        TaskState* State = nullptr;           // the root task this coroutine runs in
        std::coroutine_handle<> Continuation; // the caller that awaits this one inline

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> handle) : m_Handle(handle) {}
    Task(Task&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
    Task& operator=(Task&& other) noexcept;
    ~Task();

    // Awaiting a task runs it inline.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
    void await_resume() noexcept {}

private:
    friend class TaskScheduler;
    std::coroutine_handle<promise_type> m_Handle;
};

// Waits. Each is checked once per frame, from the frame after the one it began in.
enum class EWait { None, NextFrame, ScaledSeconds, RealSeconds, Condition, Task };

struct WaitBase {
    bool await_ready() noexcept { return false; }
    void await_resume() noexcept {}
};
struct WaitNextFrame : WaitBase {
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept;
};
struct WaitForSeconds : WaitBase {
    float Seconds;
    bool Real;
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept;
};
struct WaitCondition {
    std::function<bool()> KeepWaiting;
    bool await_ready() { return !KeepWaiting(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept;
    void await_resume() noexcept {}
};
struct WaitTask {
    TaskHandle Handle;
    bool await_ready() const { return Handle.Ended(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept;
    void await_resume() noexcept {}
};

inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitForSeconds WaitSeconds(float seconds) {
    return {{}, seconds, false};
}
inline WaitForSeconds WaitRealSeconds(float seconds) {
    return {{}, seconds, true};
}
inline WaitCondition WaitWhile(std::function<bool()> condition) {
    return {std::move(condition)};
}
inline WaitCondition WaitUntil(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}
// Waits for a task started elsewhere; stopping the waiting task stops that one too.
inline WaitTask WaitFor(TaskHandle handle) {
    return {std::move(handle)};
}

} // namespace engine
