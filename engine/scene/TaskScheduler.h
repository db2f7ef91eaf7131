#pragma once
// Runs the frame tasks: starts them, resumes those whose wait is over once per frame, stops them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Task.h"

namespace engine {

struct TaskState {
    Component* Owner = nullptr;
    std::coroutine_handle<Task::promise_type> Root;
    std::coroutine_handle<Task::promise_type> Current; // the innermost coroutine, suspended at a wait
    EWait Wait = EWait::None;
    uint64_t WaitFrame = 0; // frame in which the wait began
    double Until = 0.0;     // clock value at which a timed wait ends
    std::function<bool()> KeepWaiting;
    std::shared_ptr<TaskState> Awaited;
    bool Running = false;
    bool Ended = false;
};

class TaskScheduler {
public:
    static TaskHandle Start(Component* owner, Task task);
    // Resumes every task whose wait is over; the clocks advance by this frame's scaled and real time.
    static void Resume(float scaledDelta, float realDelta);
    static void StopOwnedBy(const Component* owner);
    static void StopAll();
    static size_t RunningCount();

    // Used by the waits.
    static void BeginWait(TaskState* state, std::coroutine_handle<Task::promise_type> h, EWait wait);
    static double ScaledClock();
    static double RealClock();
    static uint64_t FrameNumber();
    static void Stop(TaskState& state);
    static void Release(TaskState& state);
};

} // namespace engine
